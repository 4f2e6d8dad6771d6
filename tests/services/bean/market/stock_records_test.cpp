// The stock list, market and rate records: required keys and defaults, the
// kinds each key takes, the writer's keys and order, the cache text, and the
// one shared object per instrument.
#include <gtest/gtest.h>

#include <memory>

#include "record_test_support.h"
#include "services/bean/resp_rate.h"
#include "services/bean/resp_stock_index.h"
#include "services/bean/resp_stock_market.h"
#include "services/bean/stock_info.h"

namespace {

using namespace market_testing;

// Checks how stock, market and rate records are read from JSON, filled with defaults, written back
// and rejected when a key is wrong. One complete stock item is the usual base: tests change one
// key of it, place it in a reply with listOf, or pass it through the writer and reader. Fields
// that the writer leaves out, such as the selection, the bid and ask lists and the detail values,
// are checked by one helper after reading, construction and the cache round trip. Failures are
// matched by the path of the offending key where the test needs to know which key was refused.
const char* const kFullStock = R"({"id": 1001, "name": "样本科技", "code": "600001", "innerCode": "600001_XSHG",
  "marketNo": "101", "type": 3, "lastPrice": 12, "closePrice": 11.85, "riseNum": 0.15, "risePercent": 1.27,
  "state": 1, "modifyTime": 1700000000000, "tradeState": 2, "stockType": 6})";

// Builds a reply with one group. `stocks` is a run of JSON objects separated by commas, without
// the brackets. `plateList` is the whole key and value, not just the value, so passing "x": []
// yields a group that has no plateList key at all.
std::string listOf(const std::string& stocks, const char* plateList = R"("plateList": [])") {
  return R"({"msg": "成功", "code": "0", "data": [{"id": 1, "name": "沪深", "marketCode": "SH", "stockList": [)" +
         stocks + R"(], "hotPlateList": [], "stockIndexList": [], )" + plateList + "}]}";
}

// The one place that states the starting values of the fields outside the list JSON. A new live
// field needs its check here to be covered by the tests for reading, construction, copying without
// details and the cache.
void expectInitialLiveFields(const StockInfo& s) {
  EXPECT_EQ(s.updateTime, QString());
  EXPECT_EQ(s.openPrice, 0);
  EXPECT_EQ(s.highPrice, 0);
  EXPECT_EQ(s.lowPrice, 0);
  EXPECT_EQ(s.totalQty, 0);
  EXPECT_FALSE(s.detail().lastQty.has_value());
  // The price and quantity lists start with a single zero, not empty, so there is a first element
  // before a quote arrives. The lists of a tick row default to empty instead.
  EXPECT_EQ(s.bidPrices, QList<double>{0});
  EXPECT_EQ(s.bidQtys, QList<qint64>{0});
  EXPECT_EQ(s.askPrices, QList<double>{0});
  EXPECT_EQ(s.askQtys, QList<qint64>{0});
  EXPECT_EQ(s.preClosePrice, 0);
  EXPECT_EQ(s.limitUpPrice, 0);
  EXPECT_EQ(s.limitDownPrice, 0);
  // Reading through detail() must work on a record for which detailToSet() was never called.
  const StockQuoteDetail& d = s.detail();
  // The detail values are absent at first, not zero, so a value that was never received can be
  // told from a real 0.
  EXPECT_FALSE(d.averagePrice || d.entrustRate || d.turnoverRatio || d.totalTurnover || d.volRatio || d.amplitude ||
               d.circulationAmount || d.moneyType);
  EXPECT_FALSE(s.isSelected);
  EXPECT_FALSE(s.hasPosition);
  EXPECT_FALSE(s.kind.has_value());
  EXPECT_EQ(s.searchPinyin, QString());
}

TEST(StockInfoRecord, ReadsEveryListFieldAsSent) {
  auto s = StockInfo::fromJson(j(kFullStock));
  ASSERT_TRUE(s.ok()) << s.error().toString().toStdString();
  EXPECT_EQ(s->id, 1001);
  EXPECT_EQ(s->name, QStringLiteral("样本科技"));
  EXPECT_EQ(s->code, QStringLiteral("600001"));
  EXPECT_EQ(s->innerCode, QStringLiteral("600001_XSHG"));
  EXPECT_EQ(s->marketNo, QStringLiteral("101"));
  EXPECT_EQ(s->type, 3);
  EXPECT_EQ(s->lastPrice, JsonNumber(12));
  EXPECT_EQ(s->closePrice, JsonNumber(11.85));
  EXPECT_EQ(s->state, 1);
  // The value does not fit in 32 bits, so the field has to be a 64-bit integer.
  EXPECT_EQ(s->modifyTime, 1700000000000);
  EXPECT_EQ(s->tradeState, 2);
  EXPECT_EQ(s->stockType, 6);
  expectInitialLiveFields(*s);
}

TEST(StockInfoRecord, AbsentOrNullOptionalKeysTakeTheirDefaults) {
  // The first pass leaves the optional keys out and the second sends them as null; both must give
  // the same record. The keys id, name and code stay in place because a missing one fails the
  // item.
  for (const char* empty : {"absent", "null"}) {
    ordered_json item = j(R"({"id": 5, "name": "样本", "code": "000005"})");
    // Converting to std::string makes this a comparison of the text; two char pointers would be
    // compared by address.
    if (std::string(empty) == "null") {
      for (const char* key : {"innerCode", "marketNo", "type", "lastPrice", "closePrice", "riseNum", "risePercent",
                              "state", "modifyTime", "tradeState", "stockType"}) {
        item[key] = nullptr;
      }
    }
    auto s = StockInfo::fromJson(item);
    ASSERT_TRUE(s.ok()) << empty << ": " << s.error().toString().toStdString();
    EXPECT_EQ(s->innerCode, QString()) << empty;
    EXPECT_EQ(s->marketNo, QString()) << empty;
    EXPECT_EQ(s->type, 0) << empty;
    for (const JsonNumber& n : {s->lastPrice, s->closePrice, s->riseNum, s->risePercent}) {
      EXPECT_EQ(n, JsonNumber(0)) << empty;
    }
    EXPECT_EQ(s->state, 0);
    EXPECT_EQ(s->modifyTime, 0);
    EXPECT_EQ(s->tradeState, 0);
    // Unlike type or state, stockType has no zero default, so a missing sub-type stays distinct
    // from a sent 0.
    EXPECT_FALSE(s->stockType.has_value()) << empty;

    // An absent sub-type is written as null and reads back absent.
    const ordered_json written = s->toJson();
    // The key must be known to exist before it is read, because indexing a const JSON object with
    // a missing key is undefined.
    ASSERT_TRUE(written.contains("stockType"));
    EXPECT_TRUE(written["stockType"].is_null());
    auto again = StockInfo::fromJson(written);
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again->stockType.has_value());
  }
}

TEST(StockInfoRecord, AKeyOfTheWrongKindOrARequiredKeyMissingFailsTheItem) {
  // Integer keys refuse any decimal, so 12.0 fails for id just as 12.5 does. Price keys take both
  // kinds of number but no text, boolean, array or object. A null, which the optional keys accept,
  // fails for id and code.
  const struct {
    const char* key;
    const char* value;  // nullptr: key removed
  } cases[] = {
      {"id", nullptr},       {"id", "null"},           {"id", "12.0"},         {"id", "12.5"},
      {"id", R"("12")"},     {"name", nullptr},        {"name", "7"},          {"code", nullptr},
      {"code", "null"},      {"innerCode", "600001"},  {"marketNo", "101"},    {"type", "3.0"},
      {"type", R"("3")"},    {"lastPrice", R"("12")"}, {"closePrice", "true"}, {"riseNum", "[]"},
      {"risePercent", "{}"}, {"state", "1.5"},         {"modifyTime", "1.0"},  {"tradeState", R"("0")"},
      {"stockType", "6.0"},  {"stockType", R"("6")"},
  };
  for (const auto& c : cases) {
    auto s = StockInfo::fromJson(with(j(kFullStock), c.key, c.value));
    EXPECT_FALSE(s.ok()) << c.key << " = " << (c.value ? c.value : "<absent>");
    // The expectation above does not stop the test, so the error is read only after a real
    // failure. An item read on its own reports the bare key; inside a reply the same fault carries
    // a prefix, as in data[0].stockList[0].id.
    if (!s.ok()) {
      EXPECT_EQ(s.error().path.toStdString(), c.key);
    }
  }
}

TEST(StockInfoRecord, WritesExactlyTheListFieldsInOrderAndNumbersAsSent) {
  auto s = StockInfo::fromJson(j(kFullStock));
  ASSERT_TRUE(s.ok());
  // None of these four fields may appear in the written keys, or they would end up in the cache
  // text too.
  s->isSelected = true;
  s->openPrice = 3;
  s->kind = 1;
  s->searchPinyin = QStringLiteral("YBKJyangbenkeji");
  const ordered_json written = s->toJson();
  EXPECT_EQ(keysOf(written),
            "id,name,code,innerCode,marketNo,type,lastPrice,closePrice,riseNum,risePercent,state,modifyTime,"
            "tradeState,stockType");
  // 12 stays an integer, 11.85 a decimal.
  EXPECT_EQ(written.dump(),
            R"({"id":1001,"name":"样本科技","code":"600001","innerCode":"600001_XSHG","marketNo":"101","type":3,)"
            R"("lastPrice":12,"closePrice":11.85,"riseNum":0.15,"risePercent":1.27,"state":1,)"
            R"("modifyTime":1700000000000,"tradeState":2,"stockType":6})");
}

TEST(StockInfoRecord, ACopyThroughWriterAndReaderKeepsListFieldsAndDropsLiveOnes) {
  auto first = StockInfo::fromJson(j(kFullStock));
  ASSERT_TRUE(first.ok());
  first->updateTime = QStringLiteral("2024-01-02 10:00:00");
  first->openPrice = 11.9;
  // Detail fields are written through detailToSet() and read through detail().
  first->detailToSet().lastQty = 300;
  first->bidPrices = {11.98, 11.97};
  first->bidQtys = {100, 200};
  first->detailToSet().averagePrice = 12.01;
  first->detailToSet().moneyType = QStringLiteral("CNY");
  first->isSelected = true;
  first->hasPosition = true;
  first->kind = 1;
  first->searchPinyin = QStringLiteral("YBKJ");
  first->lastPrice = JsonNumber(12.3);  // a merged quote changes a list field too

  auto copy = StockInfo::fromJson(first->toJson());
  ASSERT_TRUE(copy.ok());
  // Comparing the written forms covers exactly the list fields. The new lastPrice of 12.3 must
  // survive, while what was set on the live fields is gone from the copy.
  EXPECT_EQ(copy->toJson(), first->toJson());
  EXPECT_EQ(copy->lastPrice, JsonNumber(12.3));
  expectInitialLiveFields(*copy);
}

TEST(StockInfoRecord, ACopyHoldsDetailFieldsOfItsOwn) {
  StockInfo shown;
  shown.detailToSet().averagePrice = 12.01;
  shown.detailToSet().moneyType = QStringLiteral("CNY");
  // Copy construction here and assignment below are separate operations, and each must give the
  // new record its own details.
  StockInfo copy = shown;
  StockInfo assigned;
  assigned = shown;
  for (StockInfo* other : {&copy, &assigned}) {
    EXPECT_EQ(other->detail().averagePrice, 12.01);
    EXPECT_EQ(other->detail().moneyType, QStringLiteral("CNY"));
    // If the details were shared, this write would turn the 12.01 of the source into 1, which the
    // check after the loop would catch.
    other->detailToSet().averagePrice = 1;
  }
  EXPECT_EQ(shown.detail().averagePrice, 12.01);
  // A record without detail fields copies none.
  const StockInfo bare;
  StockInfo fromBare = bare;
  // Assigning the same source over the copy puts both operations through a record whose details
  // were never set.
  fromBare = bare;
  expectInitialLiveFields(fromBare);
}

TEST(StockInfoRecord, TheListFieldConstructorStartsLiveFieldsAtTheirInitialValues) {
  // The arguments follow the order of the written keys. Four JsonNumbers stand side by side, so
  // the compiler would accept two of them swapped. They are last price 8, close 7.5, rise 0.5 and
  // percent 6.67, which fit together: 8 - 7.5 = 0.5 and 0.5 / 7.5 is about 6.67%.
  const StockInfo s(7, QStringLiteral("样本"), QStringLiteral("000007"), QStringLiteral("000007_XSHE"),
                    QStringLiteral("102"), 3, JsonNumber(8), JsonNumber(7.5), JsonNumber(0.5), JsonNumber(6.67), 1, 42,
                    0, std::nullopt);
  EXPECT_EQ(s.id, 7);
  EXPECT_EQ(s.marketNo, QStringLiteral("102"));
  EXPECT_EQ(s.closePrice, JsonNumber(7.5));
  EXPECT_EQ(s.modifyTime, 42);
  EXPECT_FALSE(s.stockType.has_value());
  expectInitialLiveFields(s);
}

TEST(RespStockIndexRecord, ReadsGroupsWithOneSharedObjectPerInstrument) {
  auto r = RespStockIndex::fromJson(j(listOf(std::string(kFullStock) + R"(, {"id": 2, "name": "乙", "code": "2"})")));
  ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
  ASSERT_EQ(r->data.size(), 1);
  const StockIndexInfo& group = r->data[0];
  EXPECT_EQ(group.id, 1);
  EXPECT_EQ(group.marketCode, QStringLiteral("SH"));
  ASSERT_EQ(group.stockList.size(), 2);
  // The list holds pointers, so both are checked before the lines below go through them.
  ASSERT_TRUE(group.stockList[0] && group.stockList[1]);

  // Holders of the list share the objects: a merge through one reaches all.
  const RespStockIndex holder = *r;
  // The holder is a const copy, yet the stock can still be changed through it, since const does
  // not reach the object behind the pointer. A copied reply is therefore no snapshot: the 13.1 set
  // here shows up in the original group. Copying a StockInfo itself, by contrast, separates the
  // two.
  holder.data[0].stockList[0]->lastPrice = JsonNumber(13.1);
  holder.data[0].stockList[0]->bidQtys = {500};
  EXPECT_EQ(group.stockList[0]->lastPrice, JsonNumber(13.1));
  EXPECT_EQ(group.stockList[0]->bidQtys, QList<qint64>{500});
}

TEST(RespStockIndexRecord, FailsWholeOnABadItemOrGroupOrEnvelopeKey) {
  // The path names the exact key, with indexes counted from zero: a good first stock puts the
  // missing name at data[0].stockList[1].name. A missing key is reported under its own path, just
  // like one of the wrong kind. The code must be a text here, so the integer 0 fails.
  const struct {
    std::string json;
    const char* path;
  } cases[] = {
      {listOf(R"({"id": 12.0, "name": "a", "code": "1"})"), "data[0].stockList[0].id"},
      {listOf(R"({"id": "12", "name": "a", "code": "1"})"), "data[0].stockList[0].id"},
      {listOf(std::string(kFullStock) + R"(, {"id": 3, "code": "1"})"), "data[0].stockList[1].name"},
      {listOf(kFullStock, R"("x": [])"), "data[0].plateList"},
      {listOf(kFullStock, R"("plateList": null)"), "data[0].plateList"},
      {listOf(kFullStock, R"("plateList": {})"), "data[0].plateList"},
      {listOf(kFullStock, R"("plateList": [1])"), "data[0].plateList[0]"},
      {R"({"msg": "", "code": "0", "data": [{"name": "a", "marketCode": "b", "stockList": [], "hotPlateList": [],
          "stockIndexList": [], "plateList": []}]})",
       "data[0].id"},
      {R"({"msg": "", "code": 0, "data": []})", "code"},
      {R"({"code": "0", "data": []})", "msg"},
      {R"({"msg": "", "code": "0"})", "data"},
  };
  for (const auto& c : cases) {
    auto r = RespStockIndex::fromJson(j(c.json));
    // This has to stop the test on success, because the next line reads the error.
    ASSERT_FALSE(r.ok()) << c.json;
    EXPECT_EQ(r.error().path.toStdString(), c.path) << c.json;
  }
}

TEST(RespStockIndexRecord, CacheTextKeepsExactlyTheListFields) {
  // The input is deliberately unlike the output: keys in another order, two unknown keys, 1.50
  // with a trailing zero and most optional keys left out.
  auto r = RespStockIndex::fromJson(j(
      R"({"code": "0", "msg": "ok", "extra": 1, "data": [{"plateList": [], "id": 1, "name": "港股", "marketCode": "HK",
          "stockList": [{"id": 9, "name": "样本", "code": "00009", "innerCode": "00009_XHKG", "lastPrice": 1.50,
                         "unknown": "dropped"}],
          "hotPlateList": [{"id": 10, "name": "板块", "code": "BK1"}],
          "stockIndexList": [{"id": 11, "name": "指数", "code": "HSI", "stockType": 2}]}]})"));
  ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
  // These three are live fields, so the text below must not contain them.
  r->data[0].stockList[0]->kind = 1;
  r->data[0].stockList[0]->searchPinyin = QStringLiteral("YB");
  r->data[0].stockList[0]->askQtys = {1, 2};

  const QString text = respStockIndexToJson(*r);
  // The keys come out in the writer's order, unknown ones are dropped and 1.50 becomes 1.5.
  // Missing keys are filled with their defaults, with null for stockType.
  EXPECT_EQ(text.toStdString(),
            R"({"msg":"ok","code":"0","data":[{"id":1,"name":"港股","marketCode":"HK","stockList":[)"
            R"({"id":9,"name":"样本","code":"00009","innerCode":"00009_XHKG","marketNo":"","type":0,"lastPrice":1.5,)"
            R"("closePrice":0,"riseNum":0,"risePercent":0,"state":0,"modifyTime":0,"tradeState":0,"stockType":null}],)"
            R"("hotPlateList":[{"id":10,"name":"板块","code":"BK1","innerCode":"","marketNo":"","type":0,)"
            R"("lastPrice":0,"closePrice":0,"riseNum":0,"risePercent":0,"state":0,"modifyTime":0,"tradeState":0,)"
            R"("stockType":null}],"stockIndexList":[{"id":11,"name":"指数","code":"HSI","innerCode":"","marketNo":"",)"
            R"("type":0,"lastPrice":0,"closePrice":0,"riseNum":0,"risePercent":0,"state":0,"modifyTime":0,)"
            R"("tradeState":0,"stockType":2}],"plateList":[]}]})");

  auto back = respStockIndexFromJson(text);
  ASSERT_TRUE(back.ok());
  // Reading the text and writing it again must change nothing, so saving a restored list leaves
  // the cache the same.
  EXPECT_EQ(respStockIndexToJson(*back), text);
  expectInitialLiveFields(*back->data[0].stockList[0]);
}

TEST(RespStockIndexRecord, TextThatIsNotJsonFails) {
  // Valid JSON is not enough: an array or a bare text fails because the reply must be an object.
  // Text cut short fails, and so does a complete object with something after it.
  for (const char* text : {"", " ", "not json", R"({"msg": "", "code": "0", "data": [)", "[]", R"("text")",
                           R"({"msg":"","code":"0","data":[]} trailing)"}) {
    EXPECT_FALSE(respStockIndexFromJson(QString::fromUtf8(text)).ok()) << '"' << text << '"';
  }
  // An empty data list is a valid reply, which also shows that the failures above are not caused
  // by these envelope keys.
  EXPECT_TRUE(respStockIndexFromJson(QStringLiteral(R"({"msg":"","code":"0","data":[]})")).ok());
}

TEST(StockMarketInfoRecord, IdInItsTextFormAndDefaults) {
  // The id may arrive as a number or a text and is kept as text, so 101 becomes "101" and 10.5
  // becomes "10.5".
  const struct {
    const char* json;
    const char* id;
  } cases[] = {
      {R"({"id": 101, "name": "上交所"})", "101"},
      {R"({"id": "103", "name": "港交所"})", "103"},
      {R"({"id": 10.5, "name": "x"})", "10.5"},
  };
  for (const auto& c : cases) {
    auto m = StockMarketInfo::fromJson(j(c.json));
    ASSERT_TRUE(m.ok()) << c.json;
    EXPECT_EQ(m->id.toStdString(), c.id);
    EXPECT_EQ(m->code, QString());
    EXPECT_EQ(m->type, 0);
    EXPECT_EQ(m->businessType, 0);
    EXPECT_EQ(m->delayedState, 0);
  }
  // The keys are sent in the reverse of the written order, and the numeric id is written as a
  // text.
  auto m = StockMarketInfo::fromJson(
      j(R"({"delayedState": 1, "businessType": 2, "type": 3, "code": "SH", "name": "上交所", "id": 101})"));
  ASSERT_TRUE(m.ok());
  EXPECT_EQ(m->toJson().dump(),
            R"({"id":"101","name":"上交所","code":"SH","type":3,"businessType":2,"delayedState":1})");
}

TEST(StockMarketInfoRecord, FailuresOfTheMarketsReply) {
  // Only id accepts both kinds. The name is required, a code that is present must be a text, type
  // must be an integer, and the code of the reply must be a text.
  const char* cases[] = {
      R"({"code": "0", "msg": "", "data": [{"id": 101}]})",
      R"({"code": "0", "msg": "", "data": [{"id": 101, "name": 5}]})",
      R"({"code": "0", "msg": "", "data": [{"id": 101, "name": "a", "code": 1}]})",
      R"({"code": "0", "msg": "", "data": [{"id": 101, "name": "a", "type": 1.5}]})",
      R"({"code": 0, "msg": "", "data": []})",
      R"({"code": "0", "data": []})",
      R"({"code": "0", "msg": ""})",
  };
  for (const char* json : cases) EXPECT_FALSE(RespStockMarket::fromJson(j(json)).ok()) << json;
  auto r = RespStockMarket::fromJson(j(R"({"msg": "ok", "data": [], "code": "0"})"));
  ASSERT_TRUE(r.ok());
  // This reply is written as code, data, msg, whereas the stock list reply starts with msg.
  EXPECT_EQ(keysOf(r->toJson()), "code,data,msg");
}

TEST(RateInfoRecord, ValuesAreTextsKeptAsSent) {
  auto r = RespRate::fromJson(j(R"({"code": "0", "msg": "", "data": [
      {"name": "RATE_USD_HKD_STOCK_BUY", "value": "7.8123"}, {"name": "RATE_CNY_HKD_STOCK_SELL", "value": ""}]})"));
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r->data.size(), 2);
  // The rate stays a text with its digits as sent; whoever calculates with it has to convert it.
  EXPECT_EQ(r->data[0].value, QStringLiteral("7.8123"));
  EXPECT_EQ(r->data[1].value, QString());
  EXPECT_EQ(r->toJson().dump(), R"({"code":"0","data":[{"name":"RATE_USD_HKD_STOCK_BUY","value":"7.8123"},)"
                                R"({"name":"RATE_CNY_HKD_STOCK_SELL","value":""}],"msg":""})");

  // Nothing is converted or filled in: the number 7.8 is not turned into a text, a null value gets
  // no default, and null data does not count as an empty list.
  for (const char* json : {R"({"code": "0", "msg": "", "data": [{"name": "R", "value": 7.8}]})",
                           R"({"code": "0", "msg": "", "data": [{"value": "7.8"}]})",
                           R"({"code": "0", "msg": "", "data": [{"name": "R", "value": null}]})",
                           R"({"code": "0", "msg": "", "data": null})"}) {
    EXPECT_FALSE(RespRate::fromJson(j(json)).ok()) << json;
  }
}

}  // namespace
