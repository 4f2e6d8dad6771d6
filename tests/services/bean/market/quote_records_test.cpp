// Quote records: the query writers, tick rows (defaults, the quantity lists,
// the server's key order), K-line and intraday replies, the main indexes.
#include <gtest/gtest.h>

#include "record_test_support.h"
#include "services/bean/req_stock_quote.h"
#include "services/bean/resp_stock_kline.h"
#include "services/bean/resp_stock_market_index.h"
#include "services/bean/resp_stock_tick.h"

namespace {

using namespace market_testing;

// Checks the JSON mapping of the quote requests and replies by comparing dumped text or ordered
// key lists, so a renamed, moved or retyped key fails a test. Replies go through fromJson, whose
// result is tested with ok() before its value is read, and then back through toJson. In the tick
// tests, bad input is a good document with one key changed, which ties a rejection to that key.
// The tests share only constants and helpers, so they can run in any order.
TEST(QuoteRequests, WriteTheirQueryKeysInOrderWithIntegersAndText) {
  ReqStockTick tick;
  tick.businType = 2;
  tick.contractNo = QStringLiteral("600001_XSHG,600002_XSHG,");
  tick.tickType = 1;
  // A zero is still written: the expected text below carries "isDelay":0, so the writer must not
  // skip fields that hold zero.
  tick.isDelay = 0;
  EXPECT_EQ(tick.toJson().dump(),
            R"({"businType":2,"contractNo":"600001_XSHG,600002_XSHG,","tickType":1,"isDelay":0})");

  ReqStockKLine kline;
  kline.businType = 5;
  kline.contractNo = QStringLiteral("00700_XHKG");
  kline.klineType = 24;
  kline.limit = 200;
  kline.isDelay = 1;
  EXPECT_EQ(kline.toJson().dump(),
            R"({"businType":5,"contractNo":"00700_XHKG","klineType":24,"limit":200,"isDelay":1})");

  ReqStockMinute minute;
  minute.businType = 6;
  minute.contractNo = QStringLiteral("AAPL_XNAS");
  minute.isDelay = 1;
  EXPECT_EQ(minute.toJson().dump(), R"({"businType":6,"contractNo":"AAPL_XNAS","isDelay":1})");

  // The fields are set in the opposite order to the expected text, because the writer alone
  // decides the order of the keys.
  ReqStockMarketIndex index;
  index.marketType = 3;
  index.isDelay = 1;
  EXPECT_EQ(index.toJson().dump(), R"({"isDelay":1,"marketType":3})");
}

// The order in which toJson writes a tick row, in the form keysOf returns: names joined by commas
// without spaces. A sparse row and a full row are both compared with it, so a key is written even
// when its value is absent. A field added to the writer must be added here at the same position.
const char* const kTickKeys =
    "ContractNo1,TAPIDTSTAMP,QOpeningPrice,QLastPrice,QHighPrice,QLowPrice,QTotalQty,QTotalTurnover,QAveragePrice,"
    "QBidPrice,QBidQty,QAskPrice,QAskQty,QChangeRate,QChangeValue,QPreClosingPrice,QTurnoverRatio,QPeRate,"
    "QDynPbRate,QVolRatio,QCirculationAmount,QTotalShares,QMarketValue,QMoneyType,QEntrustRate,QAmplitude,"
    "QLimitUpPrice,QLimitDownPrice";

TEST(TickInfoRecord, ARowWithOnlyItsCodeTakesEveryDefault) {
  auto t = TickInfo::fromJson(j(R"({"ContractNo1": "600001_XSHG"})"));
  ASSERT_TRUE(t.ok()) << t.error().toString().toStdString();
  EXPECT_EQ(t->TAPIDTSTAMP, QString());
  EXPECT_EQ(t->QMoneyType, QString());
  EXPECT_TRUE(t->QBidPrice.isEmpty() && t->QBidQty.isEmpty() && t->QAskPrice.isEmpty() && t->QAskQty.isEmpty());
  EXPECT_EQ(t->QLastPrice, JsonNumber(0));
  EXPECT_EQ(t->QMarketValue, JsonNumber(0));
  // These fields are tested for presence, not for zero. An absent QAmplitude is written as null
  // below, while an absent QLastPrice becomes the number 0.
  EXPECT_FALSE(t->QTotalQty || t->QTotalTurnover || t->QTurnoverRatio || t->QVolRatio || t->QEntrustRate ||
               t->QAmplitude);

  // One key was read, yet all 28 are written, so the output does not mirror the input.
  const ordered_json written = t->toJson();
  EXPECT_EQ(keysOf(written), kTickKeys);
  EXPECT_TRUE(written["QAmplitude"].is_null());
  EXPECT_EQ(written["QBidQty"], ordered_json::array());
}

TEST(TickInfoRecord, ReadsAFullRowAndWritesItBackInTheServersOrder) {
  // QAmplitude is sent right after QTurnoverRatio here, but kTickKeys has it after QEntrustRate.
  // The key check below would fail if the writer echoed the order of the input.
  const char* row = R"({"ContractNo1": "00700_XHKG", "TAPIDTSTAMP": "2024-01-02 10:00:00.000",
    "QOpeningPrice": 300, "QLastPrice": 301.2, "QHighPrice": 302, "QLowPrice": 299.8, "QTotalQty": 1200000,
    "QTotalTurnover": 361440000.5, "QAveragePrice": 301.2, "QBidPrice": [301, 300.8], "QBidQty": [100, 200],
    "QAskPrice": [301.2, 301.4], "QAskQty": [300, 400], "QChangeRate": 0.4, "QChangeValue": 1.2,
    "QPreClosingPrice": 300, "QTurnoverRatio": 0.01, "QAmplitude": 0.73, "QPeRate": 18.5, "QDynPbRate": 3.1,
    "QVolRatio": 1.1, "QCirculationAmount": 9000000000, "QTotalShares": 9500000000, "QMarketValue": 2.86e12,
    "QMoneyType": "HKD", "QEntrustRate": -12.5, "QLimitUpPrice": 0, "QLimitDownPrice": 0})";
  auto t = TickInfo::fromJson(j(row));
  ASSERT_TRUE(t.ok()) << t.error().toString().toStdString();
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(t->QBidQty, (QList<qint64>{100, 200}));
  EXPECT_EQ(t->QBidPrice, (QList<JsonNumber>{JsonNumber(301), JsonNumber(300.8)}));
  EXPECT_EQ(t->QAmplitude, JsonNumber(0.73));
  EXPECT_EQ(t->QEntrustRate, JsonNumber(-12.5));
  EXPECT_EQ(t->QMoneyType, QStringLiteral("HKD"));

  const ordered_json written = t->toJson();
  EXPECT_EQ(keysOf(written), kTickKeys);
  // The number keeps the form it was sent in: a plain double would dump 300 as 300.0.
  EXPECT_EQ(written["QOpeningPrice"].dump(), "300");
  EXPECT_EQ(written["QLastPrice"].dump(), "301.2");
  auto again = TickInfo::fromJson(written);
  ASSERT_TRUE(again.ok());
  // The second write is compared with the first, not with the row as sent, whose key order
  // differs.
  EXPECT_EQ(again->toJson(), written);
}

TEST(TickInfoRecord, BadKeysFailTheWholeReply) {
  const char* base = R"({"code": 0, "msg": "", "count": 1, "data": [{"ContractNo1": "X", "QBidQty": [100]}]})";
  // One bad element after a good one fails the whole list, as 200.5 does after 100. A quantity
  // must be a JSON integer, so 300.0 fails although its value is whole.
  const struct {
    const char* key;
    // This is JSON text for with() to parse: 600001 means a number, "1" in inner quotes a string,
    // and nullptr removes the key.
    const char* value;
  } rowCases[] = {
      {"QBidQty", "[100, 200.5]"}, {"QAskQty", "[100, 300.0]"}, {"QAskQty", R"(["100"])"}, {"QBidPrice", R"(["1"])"},
      {"QBidPrice", "100"},        {"ContractNo1", nullptr},    {"ContractNo1", "600001"}, {"QLastPrice", R"("1")"},
      {"TAPIDTSTAMP", "20240102"}, {"QMoneyType", "1"},         {"QAmplitude", R"("1")"},  {"QTotalQty", "true"},
  };
  for (const auto& c : rowCases) {
    ordered_json reply = j(base);
    // The reply is parsed afresh on each turn and with() changes a copy of the row, so one case's
    // change never reaches the next.
    reply["data"][0] = with(reply["data"][0], c.key, c.value);
    auto r = RespStockTick::fromJson(reply);
    // Streaming a null char pointer is undefined, so a removed key is printed as <absent>.
    EXPECT_FALSE(r.ok()) << c.key << " = " << (c.value ? c.value : "<absent>");
  }
  const struct {
    const char* key;
    const char* value;
  } replyCases[] = {{"code", R"("0")"}, {"code", "null"}, {"msg", nullptr},
                    {"count", nullptr}, {"count", "1.0"}, {"data", nullptr}};
  for (const auto& c : replyCases) {
    EXPECT_FALSE(RespStockTick::fromJson(with(j(base), c.key, c.value)).ok()) << c.key;
  }
  // The unchanged base must be accepted; otherwise the rejections above could come from the base
  // and not from the changed key.
  auto ok = RespStockTick::fromJson(j(base));
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(keysOf(ok->toJson()), "code,msg,count,data");
}

TEST(KLineRecords, CodeInItsTextFormAndRequiredData) {
  // Unlike the tick reply, these two take code as a number or a text and keep it as text. A
  // missing or null code does not fail the read but becomes the text null.
  const struct {
    const char* json;
    const char* code;
  } cases[] = {
      {R"({"code": 0, "data": [], "msg": ""})", "0"},       {R"({"code": "0", "data": [], "msg": ""})", "0"},
      {R"({"code": 1.5, "data": [], "msg": ""})", "1.5"},   {R"({"data": [], "msg": ""})", "null"},
      {R"({"code": null, "data": [], "msg": ""})", "null"},
  };
  for (const auto& c : cases) {
    auto k = RespStockKLine::fromJson(j(c.json));
    ASSERT_TRUE(k.ok()) << c.json;
    EXPECT_EQ(k->code.toStdString(), c.code) << c.json;
    auto m = RespStockMinute::fromJson(j(c.json));
    ASSERT_TRUE(m.ok()) << c.json;
    EXPECT_EQ(m->code.toStdString(), c.code) << c.json;
  }

  // The reply is not written as it came: msg was sent first and code as the integer 0, but code is
  // written first and as the text "0". The strkline text stays whole, commas included.
  auto k =
      RespStockKLine::fromJson(j(R"({"msg": "", "data": [{"strkline": "a,1,2"}, {"strkline": "b,3,4"}], "code": 0})"));
  ASSERT_TRUE(k.ok());
  ASSERT_EQ(k->data.size(), 2);
  EXPECT_EQ(k->data[1].strkline, QStringLiteral("b,3,4"));
  EXPECT_EQ(k->toJson().dump(), R"({"code":"0","data":[{"strkline":"a,1,2"},{"strkline":"b,3,4"}],"msg":""})");

  // The tolerance for code does not extend further: msg, data and the strkline of each row are
  // required, and strkline must be a text.
  for (const char* json :
       {R"({"code": 0, "msg": ""})", R"({"code": 0, "data": []})", R"({"code": 0, "data": [{}], "msg": ""})",
        R"({"code": 0, "data": [{"strkline": 1}], "msg": ""})"}) {
    EXPECT_FALSE(RespStockKLine::fromJson(j(json)).ok()) << json;
    EXPECT_FALSE(RespStockMinute::fromJson(j(json)).ok()) << json;
  }
}

TEST(MarketIndexRecords, RealValuesRequiredAndAnIntegerCode) {
  auto r = RespStockMarketIndex::fromJson(j(R"({"code": 0, "msg": "ok", "data": {"indexInfos": [
      {"code": "000001_XSHG", "lastPrice": 3000, "changeValue": -12.5, "changeRate": -0.41}]}})"));
  ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
  ASSERT_EQ(r->data.indexInfos.size(), 1);
  // These values are held as reals, so the integer 3000 is written back as 3000.0, where a tick
  // row would keep 3000.
  EXPECT_EQ(r->data.indexInfos[0].lastPrice, 3000.0);
  EXPECT_EQ(r->data.indexInfos[0].changeValue, -12.5);
  EXPECT_EQ(r->toJson().dump(),
            R"({"code":0,"msg":"ok","data":{"indexInfos":[{"code":"000001_XSHG","lastPrice":3000.0,)"
            R"("changeValue":-12.5,"changeRate":-0.41}]}})");

  // No number falls back to zero here: a row without changeRate fails the reply. The code of the
  // reply must be an integer, while the code of a row must be present.
  const char* cases[] = {
      R"({"code": 0, "msg": "", "data": {"indexInfos": [{"code": "I", "lastPrice": 1, "changeValue": 1}]}})",
      R"({"code": 0, "msg": "", "data": {"indexInfos": [{"code": "I", "lastPrice": "1", "changeValue": 1, "changeRate": 1}]}})",
      R"({"code": 0, "msg": "", "data": {"indexInfos": [{"lastPrice": 1, "changeValue": 1, "changeRate": 1}]}})",
      R"({"code": 0, "msg": "", "data": {}})",
      R"({"code": 0, "msg": "", "data": []})",
      R"({"code": 0, "msg": ""})",
      R"({"code": "0", "msg": "", "data": {"indexInfos": []}})",
      R"({"code": 0, "data": {"indexInfos": []}})",
  };
  for (const char* json : cases) EXPECT_FALSE(RespStockMarketIndex::fromJson(j(json)).ok()) << json;
}

}  // namespace
