// The option requests as the server receives them: key orders, unset fields
// as null, and the principal in units of 10,000 turned into its amount.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/bean/option_requests.h"

namespace {

using Json::ordered_json;

// Fills the option requests and compares their dumped JSON with the expected text, which fixes the
// key order, the defaults and the form of unset fields. A field nobody set is written either as
// null or as its default, depending on the field. The second test covers principalEnOf, the helper
// that a caller must run itself to fill principalEn, since toJson does not derive it from
// principal.
TEST(OptionRequests, WriteTheirKeysInOrderWithUnsetFieldsAsNull) {
  RepTradeOption positions;
  positions.status = QStringLiteral("2");
  positions.userid = 10001;

  ReqQueryOrderList orders;
  orders.userid = 10001;
  orders.startTime = QStringLiteral("2026-11-01");
  orders.endTime = QStringLiteral("2026-12-14");
  orders.status = QStringLiteral("3");
  orders.orderType = QStringLiteral("1");
  orders.pageNum = 2;
  orders.pageSize = 20;

  ReqEnquiryList enquiries;
  enquiries.userid = 10001;
  enquiries.startTime = QStringLiteral("2026-11-01");
  enquiries.endTime = QStringLiteral("2026-12-14");
  enquiries.status = 0;
  // Setting an empty text is not the same as leaving the field unset: here codeOrName is written
  // as "", while singleRow leaves it as null.
  enquiries.codeOrName = QString();

  // optionStyle, optionCate and remark are left alone and appear as "2", "1" and "". The
  // default-built ReqEnquiry among the cases shows the same values.
  ReqEnquiry enquiry;
  enquiry.userid = 10001;
  enquiry.commodityId = QStringLiteral("100042");
  enquiry.principal = QStringLiteral("100");
  enquiry.structs = QStringLiteral("100%/103%");
  enquiry.timeLimit = QStringLiteral("1M/5M");
  enquiry.exerciseDate = QStringLiteral("5");

  ReqEnquiryApply opening;
  // orderType and priceType stay unset and are written as 1. The exercise below changes both to 2.
  opening.userid = 10001;
  opening.principal = QStringLiteral("1.5");
  opening.orderPrice = QStringLiteral("12.5");
  opening.frozenFee = QStringLiteral("975.0");
  opening.inquiryItemUid = 60002;
  opening.commodityId = 100042;
  opening.cny = QStringLiteral("HKD");
  opening.optionRate = QStringLiteral("6.50%");
  // Needs principal to be set first, as it works on the text passed in: "1.5" gives "15000". The
  // result is optional and goes into the field as it is, so a principal that cannot be read would
  // leave principalEn null.
  opening.principalEn = ReqEnquiryApply::principalEnOf(opening.principal);

  ReqEnquiryApply exercise;
  exercise.userid = 10001;
  exercise.orderType = ReqEnquiryApply::kExercise;
  exercise.priceType = ReqEnquiryApply::kByTimeWindow;
  exercise.orderTime = QStringLiteral("09:30-10:30");
  // Sets principal but not principalEn, and the expected text has null there: the writer does not
  // fill in the amount.
  exercise.principal = QStringLiteral("50");
  exercise.id = 3002;
  exercise.cny = QStringLiteral("CNY");
  exercise.ykMoney = QStringLiteral("1200.00");

  ReqModifyOrder modify;
  modify.id = 7001;
  modify.principal = QStringLiteral("80");
  modify.orderPrice = QStringLiteral("13");

  AddOptionFile files;
  files.id = 3001;
  // The second value, the object id, is written under the key url.
  files.file = {AddOptionFileReq{QStringLiteral("signed.pdf"), QStringLiteral("0a1b")}};

  // Comparing text and not parsed JSON makes order and kind count: 7001 and "7001" differ, and so
  // do a missing key and a null one.
  const std::pair<ordered_json, const char*> cases[] = {
      {positions.toJson(), R"({"status":"2","contractno":"","codeOrName":"","userid":10001})"},
      {orders.toJson(),
       R"({"userid":10001,"orderNo":"","codeOrName":"","startTime":"2026-11-01","endTime":"2026-12-14",)"
       R"("status":"3","orderType":"1","pageNum":2,"pageSize":20})"},
      {enquiries.toJson(),
       R"({"userid":10001,"id":null,"startTime":"2026-11-01","endTime":"2026-12-14","status":0,"codeOrName":"",)"
       R"("pageSize":null,"pageNum":null})"},
      // A reload of one row: the user and the row, nulls for the rest.
      {ReqEnquiryList::singleRow(10001, 9003).toJson(),
       R"({"userid":10001,"id":9003,"startTime":null,"endTime":null,"status":null,"codeOrName":null,)"
       R"("pageSize":null,"pageNum":null})"},
      {ReqEnquiryListItem{60001}.toJson(), R"({"uids":60001})"},
      {enquiry.toJson(),
       R"({"userid":10001,"commodityId":"100042","principal":"100","structs":"100%/103%","timeLimit":"1M/5M",)"
       R"("optionStyle":"2","optionCate":"1","exerciseDate":"5","remark":""})"},
      {ReqEnquiry{}.toJson(),
       R"({"userid":0,"commodityId":"0","principal":"","structs":"","timeLimit":"","optionStyle":"2",)"
       R"("optionCate":"1","exerciseDate":"","remark":""})"},
      {opening.toJson(),
       R"({"userid":10001,"orderTime":null,"principal":"1.5","orderType":1,"orderPrice":"12.5","priceType":1,)"
       R"("frozenFee":"975.0","inquiryItemUid":60002,"commodityId":100042,"id":null,"cny":"HKD",)"
       R"("optionRate":"6.50%","principalEn":"15000","ykMoney":null})"},
      {exercise.toJson(),
       R"({"userid":10001,"orderTime":"09:30-10:30","principal":"50","orderType":2,"orderPrice":null,)"
       R"("priceType":2,"frozenFee":null,"inquiryItemUid":null,"commodityId":null,"id":3002,"cny":"CNY",)"
       R"("optionRate":null,"principalEn":null,"ykMoney":"1200.00"})"},
      {modify.toJson(),
       R"({"id":7001,"principal":"80","orderPrice":"13","priceType":1,"orderTime":null,"frozenFee":null,)"
       R"("exerciseIncome":null})"},
      {ReqOperateOrder{7001}.toJson(), R"({"id":7001})"},
      {files.toJson(), R"({"file":[{"fileName":"signed.pdf","url":"0a1b"}],"id":3001})"},
  };
  for (const auto& [written, expected] : cases) EXPECT_EQ(written.dump(), expected);
}

TEST(OptionRequests, PrincipalEnIsThePrincipalTimesTenThousand) {
  // The amount is the principal with its decimal point moved four places to the right, without
  // needless zeros at either end: "0.12345" gives "1234.5" and "007" gives "70000". Outer spaces
  // are ignored, and a digit may be missing on one side of the point but not on both. An exponent,
  // a second point or a digit outside ASCII gives no amount, and minus zero loses its sign.
  const std::pair<const char*, std::optional<const char*>> cases[] = {
      {"1.5", "15000"},      // not "1.50000"
      {"2", "20000"},
      {"100", "1000000"},
      {"0.1", "1000"},       // exact, where 0.1 * 10000 as a double is not
      {"0.12345", "1234.5"},
      {"0.00001", "0.1"},
      {".5", "5000"},
      {"3.", "30000"},
      {" 12.25 ", "122500"},
      {"007", "70000"},
      {"0", "0"},
      {"-0", "0"},
      {"-1.5", "-15000"},
      {"", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e3", std::nullopt},
      {"十", std::nullopt},
  };
  for (const auto& [principal, expected] : cases) {
    // fromUtf8 is needed for the row with a Chinese numeral, which must reach the helper as one
    // character.
    const std::optional<QString> amount = ReqEnquiryApply::principalEnOf(QString::fromUtf8(principal));
    if (expected) {
      ASSERT_TRUE(amount.has_value()) << principal;
      EXPECT_EQ(*amount, QString::fromUtf8(*expected)) << principal;
    } else {
      // The message is built only when the check fails, which is just when amount holds a value,
      // so reading it there is sound.
      EXPECT_FALSE(amount.has_value()) << principal << " gave " << amount->toStdString();
    }
  }
}

}  // namespace
