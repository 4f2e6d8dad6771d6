// Capital-flow, financing-configuration, bank-card and internal-transfer
// records: what each reads by default, which kinds fail, and the order the
// writers give.
#include <gtest/gtest.h>

#include "services/bean/configuration_item.h"
#include "services/bean/market/record_test_support.h"
#include "services/bean/req_bank_card.h"
#include "services/bean/resp_account_transfer.h"
#include "services/bean/resp_bankcard_list.h"
#include "services/bean/resp_fund_details.h"
#include "services/bean/resp_fund_transfer_details.h"

namespace {

using market_testing::j;
using market_testing::keysOf;
using market_testing::with;
using Json::ordered_json;

// Feeds small JSON texts to the readers of money-movement and bank-card records and checks what
// comes out, which inputs are refused and what the writers produce. A full fixture is parsed by
// j(), one key is swapped through with(), and keysOf() turns a written object into a comma-joined
// key list, so that order is compared as well as content. A reader returns a result that is
// asserted ok before its fields are used. The request bodies go one way: they are filled in by
// hand and compared as written.
const char* const kFlowEntry = R"({"status": 1, "statusStr": "成功", "createDate": "2026-11-02 10:15:00",
    "currency": "HKD", "money": "5000.00", "checkdate": "2026-11-02 11:00:00", "targetAccount": "88000001",
    "sourceAccount": "88000002", "orderNo": "O1", "dealNo": "D1", "typestr": "入金", "tradeTime": "2026-11-02",
    "mark": "", "stockName": "样本", "stockCode": "00001", "targetMoney": "4600.00", "targetCurrency": "CNH",
    "type": 3, "direction": 2})";

// An unset optional and a zero are different answers here. status and money can be missing
// altogether, while type and direction are plain integers, so a caller can't tell an absent
// direction from one sent as 0.
TEST(FundDetailsInfoRecord, EveryKeyMayBeAbsentAndTypeAndDirectionDefaultToZero) {
  auto empty = FundDetailsInfo::fromJson(j("{}"));
  ASSERT_TRUE(empty.ok()) << empty.error().toString().toStdString();
  EXPECT_FALSE(empty->status.has_value());
  EXPECT_FALSE(empty->money.has_value());
  EXPECT_EQ(empty->type, 0);
  EXPECT_EQ(empty->direction, 0);
  // Unset keys go out as null, the two integers as their defaults.
  EXPECT_TRUE(empty->toJson()["statusStr"].is_null());
  EXPECT_EQ(empty->toJson()["direction"], 0);

  // The full entry uses values that differ from the defaults, such as direction 2 against 0, so a
  // reader that skipped a key would be noticed.
  auto full = FundDetailsInfo::fromJson(j(kFlowEntry));
  ASSERT_TRUE(full.ok()) << full.error().toString().toStdString();
  EXPECT_EQ(full->status, 1);
  EXPECT_EQ(full->money, QStringLiteral("5000.00"));
  EXPECT_EQ(full->checkdate, QStringLiteral("2026-11-02 11:00:00"));
  EXPECT_EQ(full->direction, 2);
}

// The kind of a value is checked without conversion. A status of 1.5 or "1" in quotes fails, money
// must be text, so 5000 fails and "12.50" passes, and a null counts as an absent key.
TEST(FundDetailsInfoRecord, AValueOfAnotherKindFails) {
  const struct {
    const char* key;
    // JSON text, not a plain string: "\"1\"" puts the string "1" in the entry, while "1.5" puts in
    // a number.
    const char* value;
    bool reads;
  } cases[] = {
      {"status", "\"1\"", false},   {"status", "1.5", false},    {"status", "null", true},
      {"money", "5000", false},     {"money", "\"12.50\"", true}, {"statusStr", "1", false},
      {"typestr", "[]", false},     {"type", "\"3\"", false},     {"type", "null", true},
      {"direction", "2.0", false},  {"direction", "true", false}, {"checkdate", "20261102", false},
  };
  for (const auto& c : cases) {
    // The fixture is parsed again for each case, so one replaced key can't affect the next case.
    const auto r = FundDetailsInfo::fromJson(with(j(kFlowEntry), c.key, c.value));
    EXPECT_EQ(r.ok(), c.reads) << c.key << " = " << c.value;
  }
}

// Key order on output belongs to the writer and isn't copied from the input. The fixture has
// checkdate right after money and typestr before tradeTime; the writer puts checkdate after
// sourceAccount and typestr after mark.
TEST(FundDetailsInfoRecord, WriterMovesTheReviewTimeAndTheTypeText) {
  auto entry = FundDetailsInfo::fromJson(j(kFlowEntry));
  ASSERT_TRUE(entry.ok());
  EXPECT_EQ(keysOf(entry->toJson()),
            "status,statusStr,createDate,currency,money,targetAccount,sourceAccount,checkdate,orderNo,dealNo,"
            "tradeTime,mark,typestr,stockName,stockCode,targetMoney,targetCurrency,type,direction");
  // What is written reads back the same.
  auto again = FundDetailsInfo::fromJson(entry->toJson());
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again->toJson(), entry->toJson());
}

// code is kept in its JSON text form, so 0 and "0" both give "0", 0.0 gives "0.0" and a missing
// code gives the text "null". msg behaves differently: absent or null, it becomes an empty text.
TEST(RespFundDetailsRecord, CodeInAnyFormMsgDefaultAndAListOfEntries) {
  const struct {
    const char* json;
    const char* code;
    const char* msg;
    int entries;
  } cases[] = {
      {R"({"code": 0, "data": []})", "0", "", 0},
      {R"({"code": "0", "msg": "ok", "data": [{}, {"type": 27}]})", "0", "ok", 2},
      {R"({"msg": null, "data": []})", "null", "", 0},
      {R"({"code": 0.0, "data": [{"direction": 2}]})", "0.0", "", 1},
  };
  for (const auto& c : cases) {
    auto r = RespFundDetails::fromJson(j(c.json));
    ASSERT_TRUE(r.ok()) << c.json << ": " << r.error().toString().toStdString();
    EXPECT_EQ(r->code, QString::fromUtf8(c.code)) << c.json;
    EXPECT_EQ(r->msg, QString::fromUtf8(c.msg)) << c.json;
    EXPECT_EQ(r->data.size(), c.entries) << c.json;
  }
  // The transfer reply wraps its entries in the same way, and direction is checked to show that
  // the entry was really read.
  auto transfers = RespFundTransferDetails::fromJson(j(R"({"code": "0", "data": [{"direction": 2}]})"));
  ASSERT_TRUE(transfers.ok());
  EXPECT_EQ(transfers->data.at(0).direction, 2);
}

// An absent or null list is accepted, but a present value must be an array of readable entries.
// One entry with a numeric money makes the whole reply fail instead of being dropped.
TEST(RespFundDetailsRecord, DataMustBeAListOfObjects) {
  // A range without movements may come without a list: it reads as empty.
  for (const char* json : {R"({"code": "0"})", R"({"code": "0", "data": null})"}) {
    const auto empty = RespFundDetails::fromJson(j(json));
    ASSERT_TRUE(empty.ok()) << json;
    EXPECT_TRUE(empty->data.isEmpty()) << json;
  }
  // The last case has a valid list and fails on msg alone: msg must be text, although code may be
  // a number.
  const char* bad[] = {
      R"({"code": "0", "data": {}})",
      R"({"code": "0", "data": ["x"]})",
      R"({"code": "0", "data": [{"money": 1}]})",
      R"({"code": "0", "msg": 5, "data": []})",
  };
  for (const char* json : bad) EXPECT_FALSE(RespFundDetails::fromJson(j(json)).ok()) << json;
}

// The input has its keys in reverse, data first, and a numeric code. The output order is fixed and
// code leaves as the text "0", so the number's kind doesn't survive a round trip.
TEST(RespFundDetailsRecord, WriterGivesCodeMsgData) {
  auto r = RespFundDetails::fromJson(j(R"({"data": [{"type": 3}], "msg": "m", "code": 0})"));
  ASSERT_TRUE(r.ok());
  const ordered_json written = r->toJson();
  EXPECT_EQ(keysOf(written), "code,msg,data");
  EXPECT_EQ(written["code"], "0");
  EXPECT_EQ(written["data"][0]["type"], 3);
}

// There are no defaults here: a missing key, a null and a number in place of text each fail,
// unlike the flow entries above, where null reads as unset.
TEST(ConfigurationItemRecord, BothKeysAreRequiredTexts) {
  auto item = ConfigurationItem::fromJson(j(R"({"ID": "3", "Content": "1:3"})"));
  ASSERT_TRUE(item.ok());
  EXPECT_EQ(item->ID, QStringLiteral("3"));
  EXPECT_EQ(keysOf(item->toJson()), "ID,Content");
  const char* bad[] = {R"({"ID": "3"})", R"({"Content": "1:3"})", R"({"ID": 3, "Content": "1:3"})",
                       R"({"ID": "3", "Content": null})"};
  for (const char* json : bad) EXPECT_FALSE(ConfigurationItem::fromJson(j(json)).ok()) << json;
}

// A complete card with its keys already in writer order. cardNo is the masked form and cardNoEdit
// the plain digits, which matters because the tail is cut from cardNoEdit.
const char* const kCard = R"({"cardNo": "6222 **** **** 1234", "cardNoEdit": "6222020200001234",
    "bankName": "中国银行", "cardType": "储蓄卡", "logo": "http://x/logo.png", "backImg": "http://x/back.png",
    "id": 12, "bankCode": "BOC", "province": "44", "country": "86", "city": "4403", "branchName": "深圳分行",
    "bankUser": "", "bankAccount": "", "swiftCode": "", "pathCode": "", "bankAddress": ""})";

TEST(BankCardListModelRecord, MissingKeysReadAsDefaults) {
  auto empty = BankCardListModel::fromJson(j("{}"));
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty->id, 0);
  EXPECT_EQ(empty->logo, QString());
  // The tail isn't a JSON key and stays empty until fillCardNoTail() runs. Qt treats a null and an
  // empty QString as equal, so these checks don't tell the two apart.
  EXPECT_EQ(empty->cardNoTail, QString());
  auto nulls = BankCardListModel::fromJson(j(R"({"id": null, "logo": null})"));
  ASSERT_TRUE(nulls.ok());
  EXPECT_EQ(nulls->id, 0);
}

// A whole value isn't enough for id: 12.0 fails because it is written as a decimal. Each case
// spoils one key of a card that otherwise reads.
TEST(BankCardListModelRecord, AValueOfAnotherKindFails) {
  const struct {
    const char* key;
    const char* value;
  } bad[] = {{"cardNo", "62220202"}, {"id", "\"12\""}, {"id", "12.0"}, {"logo", "false"}, {"swiftCode", "{}"}};
  for (const auto& c : bad)
    EXPECT_FALSE(BankCardListModel::fromJson(with(j(kCard), c.key, c.value)).ok()) << c.key << " = " << c.value;
}

TEST(BankCardListModelRecord, WriterGivesTheSeventeenKeysWithoutTheTail) {
  auto card = BankCardListModel::fromJson(j(kCard));
  ASSERT_TRUE(card.ok());
  // The tail is filled before writing so that the test means something: even with a value present,
  // it must not appear among the keys sent.
  card->fillCardNoTail();
  EXPECT_EQ(keysOf(card->toJson()),
            "cardNo,cardNoEdit,bankName,cardType,logo,backImg,id,bankCode,province,country,city,branchName,"
            "bankUser,bankAccount,swiftCode,pathCode,bankAddress");
  EXPECT_EQ(card->toJson()["id"], 12);
}

// The number has to be longer than four characters. "12345" gives "2345", but "1234" gives
// nothing, so a tail never shows a complete number.
TEST(BankCardListModelRecord, TailIsTheLastFourDigitsOfALongerNumber) {
  const struct {
    const char* cardNoEdit;
    const char* tail;
  } cases[] = {{"6222020200001234", "1234"}, {"12345", "2345"}, {"1234", ""}, {"12", ""}, {"", ""}};
  for (const auto& c : cases) {
    // Only cardNoEdit is set, which shows that the tail doesn't depend on cardNo or on the reader.
    BankCardListModel card;
    card.cardNoEdit = QString::fromUtf8(c.cardNoEdit);
    card.fillCardNoTail();
    EXPECT_EQ(card.cardNoTail, QString::fromUtf8(c.tail)) << c.cardNoEdit;
  }
}

// No kind is refused in these cases: 7 becomes "7", true becomes "true" and 1500.5 becomes
// "1500.5". A null id and a missing name both become the four-letter text "null", so a caller
// testing for an empty string would miss them.
TEST(MyTransferListModelRecord, EveryValueIsTakenInItsTextForm) {
  const struct {
    const char* json;
    const char* id;
    const char* name;
    const char* money;
  } cases[] = {
      {R"({"id": 7, "organCode": "ORG1", "name": "甲", "money": 1500.5})", "7", "甲", "1500.5"},
      {R"({"id": "7", "organCode": "ORG1", "money": "12"})", "7", "null", "12"},
      {R"({"id": null, "organCode": 3, "name": true, "money": 100})", "null", "true", "100"},
  };
  for (const auto& c : cases) {
    auto r = MyTransferListModel::fromJson(j(c.json));
    ASSERT_TRUE(r.ok()) << c.json;
    EXPECT_EQ(r->id, QString::fromUtf8(c.id)) << c.json;
    EXPECT_EQ(r->name, QString::fromUtf8(c.name)) << c.json;
    EXPECT_EQ(r->money, QString::fromUtf8(c.money)) << c.json;
    EXPECT_EQ(keysOf(r->toJson()), "id,organCode,name,money");
  }
}

// Comparing the dumped text fixes key order, spelling and nulls at once. Fields left unset are
// still sent, as null, so the body has the same keys whatever was filled in.
TEST(BankCardRequestRecords, KeysInOrderAndUnsetFieldsAsNull) {
  ReqAddBankCard added;
  added.cardNo = QStringLiteral("6222020200001234");
  added.bankCode = QStringLiteral("QTYH");
  added.branchName = QStringLiteral("Some Bank, Main St.");
  added.code = QStringLiteral("123456");
  EXPECT_EQ(added.toJson().dump(),
            R"({"id":null,"cardNo":"6222020200001234","bankCode":"QTYH","branchName":"Some Bank, Main St.",)"
            R"("country":null,"province":null,"city":null,"code":"123456"})");
  // The same record serves for a changed card: a copy with id set, where a new card sends id as
  // null.
  ReqAddBankCard changed = added;
  changed.id = QStringLiteral("12");
  EXPECT_EQ(changed.toJson()["id"], "12");

  ReqAddOrganBankCard organ;
  EXPECT_EQ(keysOf(organ.toJson()), "id,bankUser,bankAccount,bankName,swiftCode,pathCode,bankAddress,code");
  EXPECT_TRUE(organ.toJson()["id"].is_null());

  ReqSendVefCode code;
  code.email = QStringLiteral("demo@harbor-crest.test");
  // type goes out as "2" although the test doesn't set it, so that value is the record's default.
  EXPECT_EQ(code.toJson().dump(), R"({"email":"demo@harbor-crest.test","type":"2"})");
  // The members are filled by position, id first and code second. Swapping them in the struct
  // would compile and send the values under the wrong keys.
  const ReqDeleteBankCard removal{QStringLiteral("12"), QStringLiteral("654321")};
  EXPECT_EQ(removal.toJson().dump(), R"({"id":"12","code":"654321"})");
  EXPECT_EQ(ReqBankList{}.toJson().dump(), R"({"type":null})");
  const ReqProvinceCity regions{QStringLiteral("86")};
  EXPECT_EQ(regions.toJson().dump(), R"({"id":"86"})");
}

// Amounts read from replies above are text, but the transfer request sends money as a JSON number.
// An empty mark goes out as "", while unset money goes out as null.
TEST(ReqAccountTransferRecord, MoneyIsANumberNotText) {
  ReqAccountTransfer req;
  req.sourceid = QStringLiteral("301");
  req.targetid = QStringLiteral("302");
  req.money = 1500.5;
  req.mark = QStringLiteral("");
  req.currency = QStringLiteral("HKD");
  EXPECT_EQ(req.toJson().dump(), R"({"sourceid":"301","targetid":"302","money":1500.5,"mark":"","currency":"HKD"})");
  req.money = 200;
  // The check is on the kind and not on the dumped text, because a whole amount held as a double
  // may be spelled with a decimal point.
  EXPECT_TRUE(req.toJson()["money"].is_number());
  EXPECT_TRUE(ReqAccountTransfer{}.toJson()["money"].is_null());
}

}  // namespace
