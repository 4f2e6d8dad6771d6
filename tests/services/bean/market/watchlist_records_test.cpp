// Watchlist and subscription records: every item key required, prices taken
// whole or with decimals, the request bodies, the subscription level.
#include <gtest/gtest.h>

#include "record_test_support.h"
#include "services/bean/req_optional.h"
#include "services/bean/resp_optional_list.h"
#include "services/bean/resp_sub_stock_market.h"

namespace {

using namespace market_testing;

// Runs the watchlist and subscription readers on hand-written JSON and the writers on filled
// records. A read gives a result that holds either the record or an error, so the tests check it
// before they look inside. kItem is one complete item, replyWith puts it in a reply envelope, and
// the failure loops change a single key of it at a time, so a refused reply points to that key.
// The request tests go the other way and compare the dumped text, where key order counts too.
const char* const kItem = R"({"id": 700, "name": "样本控股", "code": "00700", "innerCode": "00700_XHKG",
  "marketNo": "103", "type": 1, "lastPrice": 12, "closePrice": 12, "riseNum": 0.2, "risePercent": 1.6,
  "state": 1, "modifyTime": 1700000000000, "stockType": 1})";

// Starts from a group of type 3 with an empty list and appends the item, so the reply has one
// group and the item sits at index 0 of its list.
ordered_json replyWith(const ordered_json& item) {
  ordered_json reply = j(R"({"code": "0", "data": [{"type": 3, "list": []}], "msg": ""})");
  reply["data"][0]["list"].push_back(item);
  return reply;
}

TEST(OptionalListRecord, ReadsItemsWithPricesWholeOrDecimal) {
  auto r = RespOptionalList::fromJson(replyWith(j(kItem)));
  // ASSERT stops the test here on failure, because the lines below reach into the record through
  // r->.
  ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
  ASSERT_EQ(r->data.size(), 1);
  EXPECT_EQ(r->data[0].type, 3);
  const OptionalInfo& item = r->data[0].list.at(0);
  EXPECT_EQ(item.id, 700);
  EXPECT_EQ(item.innerCode, QStringLiteral("00700_XHKG"));
  // kItem gives 12 as a JSON integer, so this shows that a price key takes a whole number and
  // holds it as a double.
  EXPECT_EQ(item.lastPrice, 12.0);
  EXPECT_EQ(item.closePrice, 12.0);
  // The joined names also pin the order: a key that moved in the writer changes this text even if
  // none is lost.
  EXPECT_EQ(keysOf(item.toJson()),
            "id,name,code,innerCode,marketNo,type,lastPrice,closePrice,riseNum,risePercent,state,modifyTime,stockType");
  EXPECT_EQ(keysOf(r->toJson()), "code,data,msg");

  // A closing price with decimals is a price like any other: it does not
  // fail the watchlist.
  auto decimal = RespOptionalList::fromJson(replyWith(with(j(kItem), "closePrice", "12.5")));
  ASSERT_TRUE(decimal.ok()) << decimal.error().toString().toStdString();
  EXPECT_EQ(decimal->data[0].list.at(0).closePrice, 12.5);
}

TEST(OptionalListRecord, EveryItemKeyIsRequiredAndOfItsKind) {
  const char* keys[] = {"id",         "name",    "code",        "innerCode", "marketNo",   "type",     "lastPrice",
                        "closePrice", "riseNum", "risePercent", "state",     "modifyTime", "stockType"};
  // A null pointer removes the key, while the text "null" keeps it with a JSON null. Both must
  // fail, so none of these keys falls back to a default.
  for (const char* key : keys) {
    EXPECT_FALSE(RespOptionalList::fromJson(replyWith(with(j(kItem), key, nullptr))).ok()) << key << " absent";
    EXPECT_FALSE(RespOptionalList::fromJson(replyWith(with(j(kItem), key, "null"))).ok()) << key << " null";
  }
  // Values are JSON text. Integer keys refuse a float even when it is whole, as with id 700.0 and
  // state 1.0. Price keys take both number kinds but not a number in quotes.
  const struct {
    const char* key;
    const char* value;
  } kinds[] = {{"id", "700.0"},           {"id", R"("700")"}, {"name", "1"},
               {"innerCode", "700"},      {"type", "1.5"},    {"lastPrice", R"("12")"},
               {"closePrice", R"("12")"}, {"state", "1.0"},   {"modifyTime", "1.5"},
               {"stockType", R"("1")"}};
  for (const auto& c : kinds) {
    EXPECT_FALSE(RespOptionalList::fromJson(replyWith(with(j(kItem), c.key, c.value))).ok()) << c.key << "=" << c.value;
  }
  // These break the envelope, not an item: no type, no list, a list that is an object, a numeric
  // code, no data. Where the code is numeric the data array is empty, so the code alone can fail
  // it.
  for (const char* json :
       {R"({"code": "0", "data": [{"list": []}], "msg": ""})", R"({"code": "0", "data": [{"type": 3}], "msg": ""})",
        R"({"code": "0", "data": [{"type": 3, "list": {}}], "msg": ""})", R"({"code": 0, "data": [], "msg": ""})",
        R"({"code": "0", "msg": ""})"}) {
    EXPECT_FALSE(RespOptionalList::fromJson(j(json)).ok()) << json;
  }
}

TEST(WatchlistRequests, WriteTypesAsAnIntegerAndTheIdAsText) {
  ReqAddOptional add;
  add.types = 3;
  add.id = QString::number(700);
  EXPECT_EQ(add.toJson().dump(), R"({"types":3,"id":"700"})");
  // types is left unset here, and the 3 in the expected text is the record's default.
  ReqDeleteOptional remove;
  remove.id = QStringLiteral("700");
  EXPECT_EQ(remove.toJson().dump(), R"({"types":3,"id":"700"})");
  ReqIsOptional is;
  is.id = QStringLiteral("701");
  EXPECT_EQ(is.toJson().dump(), R"({"types":3,"id":"701"})");
  // This request writes its 3 under "type", where the three above use "types".
  ReqTradeTime time;
  time.id = QStringLiteral("702");
  EXPECT_EQ(time.toJson().dump(), R"({"type":3,"id":"702"})");
}

TEST(SubStockMarketRecord, ReadsTheLevelAndFailsOnMissingKeys) {
  auto r = RespSubStockMarket::fromJson(j(R"({"code": "0", "data": {"userType": 1, "open": 2}, "msg": ""})"));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->data.open, 2);
  EXPECT_EQ(r->data.userType, 1);
  EXPECT_EQ(r->toJson().dump(), R"({"code":"0","data":{"userType":1,"open":2},"msg":""})");

  // open as 2.0 fails although it equals 2, and data must be an object: null and an empty array
  // are both refused. The last body lacks just msg.
  for (const char* json :
       {R"({"code": "0", "data": {"userType": 1}, "msg": ""})", R"({"code": "0", "data": {"open": 2}, "msg": ""})",
        R"({"code": "0", "data": {"userType": 1, "open": "2"}, "msg": ""})",
        R"({"code": "0", "data": {"userType": 1, "open": 2.0}, "msg": ""})",
        R"({"code": "0", "data": null, "msg": ""})", R"({"code": "0", "data": [], "msg": ""})",
        R"({"code": "0", "data": {"userType": 1, "open": 2}})"}) {
    EXPECT_FALSE(RespSubStockMarket::fromJson(j(json)).ok()) << json;
  }
}

}  // namespace
