// The option reply records: defaults, the keys that must be present, the
// kinds that fail, and what each writer leaves out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/bean/enquiry_list.h"
#include "services/bean/resp_upload_picture.h"
#include "services/bean/trade_option_model.h"
#include "services/bean/underlying_list_item.h"
#include "support/test_json.h"

namespace {

using Json::ordered_json;
using testing_support::j;

// Reads the option reply records from small JSON texts, checks the defaults, then writes them and
// compares key lists or whole texts. The failure tests take a base that reads well, use with() to
// drop or replace one key, and expect the read to fail, so the base must stay valid for them to
// prove anything. Reading and writing are not mirror images here: several records read keys that
// their writer leaves out.
std::string keysOf(const ordered_json& object) {
  std::string keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys += (keys.empty() ? "" : ",") + it.key();
  return keys;
}

// Takes base by value, so the caller's object stays as it was and can serve the next case. A null
// pointer erases the key; other text is parsed as JSON, so "1.5" sets a number and R"("1")" sets a
// string. A key that base lacks is added.
ordered_json with(ordered_json base, const std::string& key, const char* value) {
  if (value == nullptr)
    base.erase(key);
  else
    base[key] = j(value);
  return base;
}

// TradeOptionModel

TEST(TradeOptionModel, TakesItsDefaultsWhenOnlyThePricesAreGiven) {
  // openPrice is given as the integer 3 and must read as the double 3.0.
  auto position = TradeOptionModel::fromJson(j(R"({"openPrice":3,"price":1.25})"));
  ASSERT_TRUE(position.ok()) << position.error().toString().toStdString();
  EXPECT_EQ(position->openPrice, 3.0);
  EXPECT_EQ(position->price, 1.25);
  EXPECT_EQ(position->principal, QStringLiteral("0"));
  EXPECT_EQ(position->feeRate, QStringLiteral("0%"));
  EXPECT_EQ(position->id, 0);
  EXPECT_EQ(position->status, 0);
  // Qt compares a null and an empty QString as equal, so this check accepts either.
  EXPECT_EQ(position->struct_, QString());
  EXPECT_TRUE(position->optionexerciseList.isEmpty());
  // Without checkOptionexerciseList: an exercise with every default.
  EXPECT_EQ(position->checkOptionexerciseList.id, 0);
  EXPECT_EQ(position->checkOptionexerciseList.exerciseStyle, QString());
  EXPECT_EQ(position->checkOptionexerciseList.exerciseClearSum, QString());

  // Null counts as absent for the defaults.
  auto nulls = TradeOptionModel::fromJson(j(R"({"openPrice":3,"price":1,"principal":null,"feeRate":null,"id":null})"));
  ASSERT_TRUE(nulls.ok());
  EXPECT_EQ(nulls->principal, QStringLiteral("0"));
  EXPECT_EQ(nulls->feeRate, QStringLiteral("0%"));
}

TEST(TradeOptionModel, FailsWithoutAPriceOrOnAKeyOfAnotherKind) {
  const ordered_json base = j(R"({"openPrice":3,"price":1.5})");
  // The two prices have no default, so null fails for openPrice as a missing key does. The last
  // two cases put the wrong kind inside a nested exercise, which must fail the position around it.
  const std::pair<const char*, const char*> cases[] = {
      {"openPrice", nullptr}, {"price", nullptr},   {"openPrice", "null"},   {"openPrice", R"("3")"},
      {"id", R"("1")"},       {"id", "1.5"},        {"principal", "100"},    {"struct", "100"},
      {"status", R"("2")"},   {"optionexerciseList", "{}"},                  {"checkOptionexerciseList", "[]"},
      {"optionexerciseList", R"([{"id":"x"}])"},    {"checkOptionexerciseList", R"({"exerciseDate":5})"},
  };
  // The message tests value first, because streaming a null char pointer is not allowed.
  for (const auto& [key, value] : cases)
    EXPECT_FALSE(TradeOptionModel::fromJson(with(base, key, value)).ok()) << key << " = " << (value ? value : "absent");
}

TEST(TradeOptionModel, ReadsItsExercisesAndTheKeyStruct) {
  // struct is a C++ keyword, so the JSON key "struct" is held in the member struct_.
  auto position = TradeOptionModel::fromJson(j(
      R"({"id":3001,"openPrice":10,"price":10.5,"struct":"105%","innerCode":"00042_XHKG",)"
      R"("optionexerciseList":[{"id":1,"exerciseDate":"2026-11-01"},{"id":2}],)"
      R"("checkOptionexerciseList":{"id":2,"nominalPrincipal":"50","exercisePrice":"10.5"}})"));
  ASSERT_TRUE(position.ok()) << position.error().toString().toStdString();
  EXPECT_EQ(position->struct_, QStringLiteral("105%"));
  EXPECT_EQ(position->innerCode, QStringLiteral("00042_XHKG"));
  ASSERT_EQ(position->optionexerciseList.size(), 2);
  EXPECT_EQ(position->optionexerciseList[0].exerciseDate, QStringLiteral("2026-11-01"));
  // The second exercise has no date and reads with an empty one; a missing date fails neither the
  // exercise nor the position.
  EXPECT_EQ(position->optionexerciseList[1].exerciseDate, QString());
  // Despite its name this key holds a single object. Its id 2 is also that of the second list
  // entry, but it is read from its own JSON with its own fields.
  EXPECT_EQ(position->checkOptionexerciseList.id, 2);
  EXPECT_EQ(position->checkOptionexerciseList.nominalPrincipal, QStringLiteral("50"));
}

TEST(TradeOptionModel, WritesItsThirtySixKeysAndLosesTheReadOnlyOnes) {
  // Sets six keys that the writer leaves out, so their absence from the text below is the writer's
  // doing and not a gap in the input.
  auto position = TradeOptionModel::fromJson(j(
      R"({"openPrice":3,"price":2,"canNominalPrice":"9.9","optionStyleStr":"美式","accountCurrency":"HKD",)"
      R"("isCanNominal":1,"optionexerciseList":[{"id":4}],"checkOptionexerciseList":{"id":4}})"));
  ASSERT_TRUE(position.ok());
  const ordered_json written = position->toJson();
  EXPECT_EQ(keysOf(written),
            "id,marketType,marketId,ykmoney,canNominalPrincipal,canNominalDate,buySelldirection,lastPrice,contractNo,"
            "mType,principal,feeRate,openPrice,price,innerCode,commodity,code,dueDate,cny,principalCny,"
            "optionFeeCurrency,settlePriceCurrency,structStr,struct,timeLimit,tradeDate,optionFee,optionRate,stopType,"
            "stopTypeStr,stopDate,settleMoney,file1,file2,status,statusStr");
  EXPECT_EQ(written.size(), 36u);
  // The input had the integer 3. The price is held as a double, so it is written with a decimal
  // point.
  EXPECT_EQ(written["openPrice"].dump(), "3.0");

  // The written text still reads, since both prices are in it, but the six dropped keys come back
  // as defaults: empty texts, 0, no exercises.
  auto again = TradeOptionModel::fromJson(written);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again->canNominalPrice, QString());
  EXPECT_EQ(again->optionStyleStr, QString());
  EXPECT_EQ(again->accountCurrency, QString());
  EXPECT_EQ(again->isCanNominal, 0);
  EXPECT_TRUE(again->optionexerciseList.isEmpty());
  EXPECT_EQ(again->checkOptionexerciseList.id, 0);
}

// UnderlyingListItem, RespUnderlyingOrder

TEST(UnderlyingListItem, ReadsDefaultsAndLeavesNullDefaultsEmpty) {
  // An empty object is enough, as no key is required. Defaults come in several forms: no value at
  // all, an empty text, the text "0" or the number 0. Code that uses a field has to know which one
  // applies.
  auto order = UnderlyingListItem::fromJson(j("{}"));
  ASSERT_TRUE(order.ok());
  EXPECT_FALSE(order->id.has_value());
  EXPECT_FALSE(order->orderNo.has_value());
  EXPECT_FALSE(order->orderState.has_value());
  EXPECT_FALSE(order->cny.has_value());
  EXPECT_EQ(order->orderPrice, QString());
  EXPECT_EQ(order->frozenFee, QStringLiteral("0"));
  EXPECT_EQ(order->principalEn, QStringLiteral("0"));
  EXPECT_EQ(order->principalAppleEn, QStringLiteral("0"));
  EXPECT_EQ(order->principalAppleXq, QStringLiteral("0"));
  EXPECT_EQ(order->canUpdate, 0);
  EXPECT_EQ(order->accountCurrency, QString());
}

TEST(UnderlyingListItem, KeepsOrderPriceAsTheTextOfAnyValue) {
  // The pairs are JSON text and the text kept. "12.50" loses its quotes but keeps its last zero,
  // 12 stays without a decimal point, and null becomes an empty text.
  const std::pair<const char*, const char*> cases[] = {
      {"1.5", "1.5"}, {"12", "12"}, {R"("12.50")", "12.50"}, {"null", ""}, {"true", "true"},
  };
  for (const auto& [value, expected] : cases) {
    auto order = UnderlyingListItem::fromJson(j(std::string(R"({"orderPrice":)") + value + "}"));
    ASSERT_TRUE(order.ok()) << value;
    EXPECT_EQ(order->orderPrice, QString::fromUtf8(expected)) << value;
  }
}

TEST(UnderlyingListItem, FailsOnAKeyOfAnotherKind) {
  // frozenFee is a text whose default is "0", so the number 0 is refused. Only orderPrice turns
  // other kinds into text.
  const std::pair<const char*, const char*> cases[] = {
      {"id", R"("7001")"}, {"orderState", "1.5"}, {"orderNo", "7001"}, {"canUpdate", R"("1")"},
      {"frozenFee", "0"},  {"principalEn", "15000"}, {"stockName", "1"},
  };
  for (const auto& [key, value] : cases)
    EXPECT_FALSE(UnderlyingListItem::fromJson(with(j("{}"), key, value)).ok()) << key;
}

TEST(UnderlyingListItem, WritesItsTwentySixKeysInWriterOrder) {
  // principalDeal and canUpdate are set here and missing from the key list below: they are read
  // but not written.
  auto order = UnderlyingListItem::fromJson(j(R"({"id":7001,"orderPrice":1.5,"principalDeal":"x","canUpdate":1})"));
  ASSERT_TRUE(order.ok());
  const ordered_json written = order->toJson();
  EXPECT_EQ(keysOf(written),
            "id,uids,orderNo,orderType,accountCurrency,principal,priceType,orderPrice,orderTime,createDate,"
            "inquiryUid,frozenFee,optionUid,orderState,changeState,stockId,inquiryItemUid,userId,orderStateStr,"
            "optionRate,exerciseDate,orderTypeStr,stockName,stockCode,statusStr,cny");
  EXPECT_EQ(written["id"], 7001);
  // Read from the number 1.5 and written as a text, because the field holds text.
  EXPECT_EQ(written["orderPrice"], "1.5");
  // A field without a value keeps its key and is written as null.
  EXPECT_TRUE(written["uids"].is_null());
}

TEST(RespUnderlyingOrder, NeedsCodeCountAndMsgAndWritesWithoutMsg) {
  // data is absent and reads as an empty list, which the writer then gives as [] and not as null.
  auto reply = RespUnderlyingOrder::fromJson(j(R"({"code":"0","count":12,"msg":"ok"})"));
  ASSERT_TRUE(reply.ok());
  EXPECT_EQ(reply->count, 12);
  EXPECT_TRUE(reply->data.isEmpty());
  // msg is required for reading but not written, so this output would not pass the reader again.
  EXPECT_EQ(reply->toJson().dump(), R"({"code":"0","count":12,"data":[]})");

  const ordered_json base = j(R"({"code":"0","count":1,"data":[{"id":1}],"msg":"ok"})");
  // The last case has an id of the wrong kind in a row: one bad row fails the whole reply.
  const std::pair<const char*, const char*> cases[] = {
      {"code", nullptr}, {"count", nullptr}, {"msg", nullptr}, {"count", R"("1")"}, {"data", R"([{"id":"1"}])"},
  };
  for (const auto& [key, value] : cases)
    EXPECT_FALSE(RespUnderlyingOrder::fromJson(with(base, key, value)).ok()) << key;
}

// EnquiryList, RespOptionalQuery

TEST(EnquiryList, ReadsDefaultsAndStartsCollapsedWhateverItHeldBefore) {
  EnquiryList row;
  // Gives the row an open state and a child first. Assigning the record just read must replace
  // both, so a refreshed row starts collapsed and without children.
  row.isExpanded = true;
  row.itemList.append(EnquiryList{});
  auto read = EnquiryList::fromJson(j(R"({"id":9001,"uids":60001,"innerCode":"600001_XSHG"})"));
  ASSERT_TRUE(read.ok());
  row = *read;
  EXPECT_FALSE(row.isExpanded);
  EXPECT_TRUE(row.itemList.isEmpty());
  EXPECT_EQ(row.uids, 60001);
  EXPECT_EQ(row.innerCode, QStringLiteral("600001_XSHG"));
  EXPECT_EQ(row.status, 0);
  EXPECT_EQ(row.optionRate, QString());

  // Naming std::pair gives all three entries the same type, a pair of char pointers, which a loop
  // over a braced list needs.
  for (const auto& [key, value] : {std::pair{"uids", R"("1")"}, std::pair{"optionRate", "6.5"},
                                   std::pair{"isOrder", "true"}})
    EXPECT_FALSE(EnquiryList::fromJson(with(j("{}"), key, value)).ok()) << key;
}

TEST(EnquiryList, WritesTwentyEightKeysWithoutInnerCode) {
  // Sets innerCode, which the test above shows is read, so its absence from the keys below means
  // that the writer drops it.
  auto row = EnquiryList::fromJson(j(R"({"innerCode":"600001_XSHG"})"));
  ASSERT_TRUE(row.ok());
  const ordered_json written = row->toJson();
  EXPECT_EQ(keysOf(written),
            "id,uids,inquiryUid,userId,stockId,principal,structs,timeLimit,optionStyle,optionCate,remark,exerciseDate,"
            "createDate,replyDate,status,stockName,stockCode,statusStr,optionStyleStr,optionCateStr,targetName,"
            "optionRate,userName,account,cny,orderState,isOrder,orderStateStr");
  EXPECT_EQ(written.size(), 28u);
}

TEST(RespOptionalQuery, NeedsCodeMsgAndCountAndWritesThemInOrder) {
  // The keys arrive as count, msg, code, and the expected text has them in the writer's order,
  // with the missing data as an empty array.
  auto reply = RespOptionalQuery::fromJson(j(R"({"count":2,"msg":"ok","code":"0"})"));
  ASSERT_TRUE(reply.ok());
  EXPECT_TRUE(reply->data.isEmpty());
  EXPECT_EQ(reply->toJson().dump(), R"({"code":"0","data":[],"msg":"ok","count":2})");
  const ordered_json base = j(R"({"code":"0","data":[],"msg":"ok","count":0})");
  for (const char* key : {"code", "msg", "count"})
    EXPECT_FALSE(RespOptionalQuery::fromJson(with(base, key, nullptr)).ok()) << key;
  // Missing data is accepted, but data of the wrong kind is not: an object does not count as an
  // empty list.
  EXPECT_FALSE(RespOptionalQuery::fromJson(with(base, "data", "{}")).ok());
}

// RespUploadPicture

TEST(RespUploadPicture, NeedsUrlAndObjectIdAndDefaultsTheFileName) {
  auto upload = RespUploadPicture::fromJson(j(R"({"url":"u","object_id":"0a1b"})"));
  ASSERT_TRUE(upload.ok());
  EXPECT_EQ(upload->object_id, QStringLiteral("0a1b"));
  EXPECT_EQ(upload->fileName, QString());
  // An absent fileName is written as an empty text, not as null.
  EXPECT_EQ(upload->toJson().dump(), R"({"url":"u","object_id":"0a1b","fileName":""})");
  EXPECT_FALSE(RespUploadPicture::fromJson(j(R"({"url":"u"})")).ok());
  EXPECT_FALSE(RespUploadPicture::fromJson(j(R"({"object_id":"x"})")).ok());
}

}  // namespace
