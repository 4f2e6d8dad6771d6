// Records of the trade queries, positions and assets: request bodies as the
// server receives them, and the reply readers' defaults and failure rules.
#include <gtest/gtest.h>

#include "services/bean/configuration_item.h"
#include "services/bean/resp_stock_order_deal_list.h"
#include "services/bean/resp_stock_order_list.h"
#include "services/bean/resp_stock_position_list.h"
#include "services/bean/resp_trade_golden_list.h"
#include "services/bean/resp_trade_pool_list.h"
#include "services/bean/resp_unit_asset.h"
#include "services/bean/stock_hz_info_model.h"
#include "../market/record_test_support.h"

namespace {

using market_testing::j;
using market_testing::keysOf;
using market_testing::with;
using Json::ordered_json;

// The expected bodies are compared as whole strings, so key order counts as much as content:
// `ordered_json` keeps insertion order, and moving a key inside a `toJson` fails here. A field
// that was not set is still written, as null, and is not dropped from the body.
TEST(TradeRequests, WriteTheirKeysInOrderWithUnsetFieldsAsNull) {
  ReqStockOrderList today;
  today.cancel = 1;
  today.type = ReqStockOrderList::kToday;
  // Copied after `cancel` and `type` are set, so the two bodies differ in one place: `algoId` is
  // null in the first and 42 in this one.
  ReqStockOrderList algo = today;
  algo.algoId = 42;
  ReqStockOrderList history;
  history.cancel = 1;
  history.type = ReqStockOrderList::kHistory;
  history.startDate = QStringLiteral("2026-01-05");
  history.endDate = QStringLiteral("2026-02-05");
  history.codeOrname = QStringLiteral("00042");
  ReqStockOrderDealList deals;
  // Assigning a default `QString` still counts as setting the field. The body then carries `""`,
  // while the untouched dates beside it stay null.
  deals.codeOrname = QString();
  ReqStockOrderHzList summary;
  summary.userid = QStringLiteral("10001");
  ReqTradeExport exportLink;
  exportLink.codeOrName = QStringLiteral("VLX");

  // The key spellings differ between requests and have to stay that way: `codeOrname` against
  // `codeOrName`, and `startDate`, `startTime` and `dateStart` for the beginning of a range.
  const std::pair<ordered_json, const char*> cases[] = {
      {today.toJson(),
       R"({"cancel":1,"type":1,"startDate":null,"endDate":null,"codeOrname":null,"algoId":null})"},
      {algo.toJson(), R"({"cancel":1,"type":1,"startDate":null,"endDate":null,"codeOrname":null,"algoId":42})"},
      {history.toJson(),
       R"({"cancel":1,"type":2,"startDate":"2026-01-05","endDate":"2026-02-05","codeOrname":"00042","algoId":null})"},
      {ReqStockOrderList{}.toJson(),
       R"({"cancel":null,"type":null,"startDate":null,"endDate":null,"codeOrname":null,"algoId":null})"},
      {deals.toJson(), R"({"startDate":null,"endDate":null,"codeOrname":""})"},
      {summary.toJson(), R"({"startTime":null,"endTime":null,"codeOrname":null,"userid":"10001"})"},
      {exportLink.toJson(), R"({"dateStart":null,"dateEnd":null,"codeOrName":"VLX","userid":null})"},
  };
  for (const auto& [written, expected] : cases) EXPECT_EQ(written.dump(), expected);
}

// Serves both as input and as expected output. `status` and `marketCode` are quoted texts while
// `type` and `marketType` are numbers, and the reader depends on that difference.
const char* kOrderRow = R"({"userId":10001,"orderNo":7001,"contractNo":"00042","tradeFlag":1,"tradeFlagStr":"买入",
  "priceType":1,"orderPrice":12.5,"avgPrice":0.0,"orderAmount":400,"dealAmount":100,"orderDate":"2026-01-05 10:00:00",
  "contractName":"港湾科技","currency":"HKD","status":"2","statusStr":"部分成交","type":1,"typeStr":"普通委托",
  "marketType":1,"stockId":100001,"marketCode":"101","innerCode":"00042_XHKG","dModifyTime":"2026-01-05 10:01:00",
  "businessType":1})";

TEST(StockOrderInfo, ReadsEveryFieldAndWritesTheSameKeysBack) {
  auto row = StockOrderInfo::fromJson(j(kOrderRow));
  ASSERT_TRUE(row) << row.error().toString().toStdString();
  EXPECT_EQ(row->orderNo, 7001);
  EXPECT_EQ(row->orderPrice, 12.5);
  EXPECT_EQ(row->avgPrice, 0.0);
  // 400 ordered less 100 dealt leaves 300 open, which fits the row counting as pending.
  EXPECT_EQ(row->orderAmount - row->dealAmount, 300);
  EXPECT_TRUE(row->isPending());
  EXPECT_FALSE(row->selected);
  // The literal is parsed and dumped again, so its line breaks drop out, but key order and number
  // form remain: `avgPrice` has to come back as `0.0`, not `0`. The local `selected` flag must not
  // appear in the output.
  EXPECT_EQ(row->toJson().dump(), j(kOrderRow).dump());
}

TEST(StockOrderInfo, PricesDefaultToZeroAndEveryOtherFieldIsRequired) {
  const ordered_json base = j(kOrderRow);
  for (const char* key : {"orderPrice", "avgPrice"}) {
    auto row = StockOrderInfo::fromJson(with(base, key, nullptr));
    ASSERT_TRUE(row) << key;
    // One side is made a `std::string` so that the characters are compared; two `const char*`
    // would compare addresses.
    EXPECT_EQ(key == std::string("orderPrice") ? row->orderPrice : row->avgPrice, 0.0);
  }
  for (const char* key : {"userId", "orderNo", "contractNo", "status", "innerCode", "dModifyTime", "businessType"}) {
    // The null pointer and the JSON text `null` are separate cases of `with`, and a required field
    // has to refuse both.
    EXPECT_FALSE(StockOrderInfo::fromJson(with(base, key, nullptr))) << key;
    EXPECT_FALSE(StockOrderInfo::fromJson(with(base, key, "null"))) << key;
  }
  // The last argument of `with` is JSON text, so `400.5` is a number with a fraction, which an
  // amount of whole units refuses, and the `2` on the next line is a number, not the text `"2"`
  // that `status` needs.
  EXPECT_FALSE(StockOrderInfo::fromJson(with(base, "orderAmount", "400.5")));
  EXPECT_FALSE(StockOrderInfo::fromJson(with(base, "status", "2"))) << "status is text";
  // A failing row fails the whole list.
  ordered_json reply = {{"code", "0"}, {"msg", "ok"}, {"data", ordered_json::array({base, with(base, "orderNo", nullptr)})}};
  // The first row is valid, so the failure can come only from the second one. No shortened list is
  // returned.
  EXPECT_FALSE(RespStockOrderList::fromJson(reply));
  reply["data"] = ordered_json::array({base});
  auto list = RespStockOrderList::fromJson(reply);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->data.size(), 1);
}

TEST(StockOrderDealInfo, EveryFieldIsRequiredAndAmountsAcceptIntegers) {
  const ordered_json deal = j(R"({"dealNo":9001,"contractNo":"00042","tradeFlag":2,"tradeFlagStr":"卖出",
    "tradeNums":100,"sxf":5,"tradePrice":12.5,"yk":-3.25,"tradeTime":"2026-01-05 10:01:00","contractName":"港湾科技",
    "currency":"HKD","marketCode":"101","marketType":1,"stockId":100001,"innerCode":"00042_XHKG"})");
  auto read = StockOrderDealInfo::fromJson(deal);
  ASSERT_TRUE(read);
  // `sxf` is written as the integer 5 and read into a floating-point field, so a whole amount
  // needs no decimal point.
  EXPECT_EQ(read->sxf, 5.0);
  EXPECT_EQ(keysOf(read->toJson()), keysOf(deal));
  // The loop runs over the literal's own keys, so a key added there is tested as required without
  // a further list to maintain.
  for (auto it = deal.begin(); it != deal.end(); ++it)
    EXPECT_FALSE(StockOrderDealInfo::fromJson(with(deal, it.key(), nullptr))) << it.key();
  // The escaped quotes make this the JSON text `"5"`. Accepting integers does not extend to
  // numbers sent as text.
  EXPECT_FALSE(StockOrderDealInfo::fromJson(with(deal, "sxf", "\"5\"")));
}

TEST(StockHzInfoModel, LooseValuesReadAsTextAndTheDirectionTextIsRequired) {
  const ordered_json row = j(R"({"cny":"HKD","code":"00042","commodityid":100001,"marketCode":101,
    "date":"2026-01-05","money":1250.5,"name":"港湾科技","num":100,"price":"12.505","tradeType":1,
    "tradeTypeName":"买入","yk":-3.0,"innerCode":"00042_XHKG"})");
  // The row mixes numbers and texts on purpose. A number takes its JSON spelling, so `-3.0` keeps
  // its decimal, while `price` is already text and comes through without added quotes.
  auto read = StockHzInfoModel::fromJson(row);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->commodityid, QStringLiteral("100001"));
  EXPECT_EQ(read->marketCode, QStringLiteral("101"));
  EXPECT_EQ(read->money, QStringLiteral("1250.5"));
  EXPECT_EQ(read->yk, QStringLiteral("-3.0"));
  EXPECT_EQ(read->price, QStringLiteral("12.505"));
  // Written all as text, `name` before `money`.
  EXPECT_EQ(read->toJson().dump(),
            R"({"cny":"HKD","code":"00042","commodityid":"100001","marketCode":"101","date":"2026-01-05",)"
            R"("name":"港湾科技","money":"1250.5","num":"100","price":"12.505","tradeType":"1",)"
            R"("tradeTypeName":"买入","yk":"-3.0","innerCode":"00042_XHKG"})");

  // Two kinds of default meet here: an absent loose field becomes the four letters `null`, while
  // `cny` and `innerCode` become empty. Code that shows `money` or `commodityid` can therefore
  // meet the word itself.
  auto bare = StockHzInfoModel::fromJson(j(R"({"tradeTypeName":"卖出"})"));
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->commodityid, QStringLiteral("null"));
  EXPECT_EQ(bare->money, QStringLiteral("null"));
  EXPECT_EQ(bare->cny, QString());
  EXPECT_EQ(bare->innerCode, QString());
  // For `cny` a JSON null is as good as absence, but the number 1 is refused below, unlike in the
  // loose fields, which would turn it into text.
  EXPECT_TRUE(StockHzInfoModel::fromJson(with(row, "cny", "null")));
  EXPECT_FALSE(StockHzInfoModel::fromJson(with(row, "tradeTypeName", nullptr)));
  EXPECT_FALSE(StockHzInfoModel::fromJson(with(row, "cny", "1"))) << "text or empty takes no number";
}

TEST(TradePoolList, InnerCodeDefaultsToEmptyTheRestIsRequired) {
  const ordered_json row = j(R"({"stockname":"港湾科技","stockcode":"00042","stockid":100001,"currency":"HKD",
    "totalCredit":50000,"availableCredit":42000,"startdate":"2026-01-01","enddate":"2026-06-30",
    "innercode":"00042_XHKG"})");
  // `innercode` is the one field tried here that may be left out, and it then reads as empty text.
  auto read = TradePoolList::fromJson(with(row, "innercode", nullptr));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->innercode, QString());
  EXPECT_FALSE(read->selected);
  EXPECT_EQ(keysOf(TradePoolList::fromJson(row)->toJson()), keysOf(row));
  for (const char* key : {"stockname", "stockid", "totalCredit", "availableCredit", "enddate"})
    EXPECT_FALSE(TradePoolList::fromJson(with(row, key, nullptr))) << key;
}

TEST(CurrencyMoneyInfo, TheAmountReadsFromAnIntegerOrADecimal) {
  const ordered_json row =
      j(R"({"id":3,"price":100.0,"chargeDate":"2026-01-05","currency":"HKD","orderNo":"RJ0003","status":2})");
  // These are JSON spellings of one value: a decimal, an integer and an exponent form. All three
  // have to give 100.0.
  for (const char* price : {"100.0", "100", "1e2"}) {
    auto list = RespTradeGoldenList::fromJson(ordered_json{{"data", ordered_json::array({with(row, "price", price)})}});
    ASSERT_TRUE(list) << price;
    EXPECT_EQ(list->data[0].price, 100.0) << price;
  }
  EXPECT_FALSE(RespTradeGoldenList::fromJson(ordered_json{{"data", ordered_json::array({with(row, "price", "\"100\"")})}}));
  // Only `data` is read: a reply without code and message reads.
  EXPECT_TRUE(RespTradeGoldenList::fromJson(ordered_json{{"data", ordered_json::array()}}));
  // `data` itself is required, so a reply with only a code fails, whereas the empty array above is
  // a valid empty list.
  EXPECT_FALSE(RespTradeGoldenList::fromJson(ordered_json{{"code", "0"}}));
  // Writing back is narrower than the input: `code` is given here but does not return in the
  // output.
  EXPECT_EQ(RespTradeGoldenList::fromJson(ordered_json{{"code", "0"}, {"data", ordered_json::array({row})}})
                ->toJson()
                .dump(),
            R"({"data":[{"id":3,"price":100.0,"chargeDate":"2026-01-05","currency":"HKD","orderNo":"RJ0003","status":2}]})");
}

// Most amounts are written as integers and a few, such as `wccash` and `riskRate`, as decimals, so
// one record covers both number forms.
const char* kAsset = R"({"accountno":"88000001","currency":"HKD","currentCash":0,"wccash":1.5,"fycash":2,
  "netIncome":3,"totalValue":4,"totalValuecy":5,"riskRate":0.1,"totalyk":6,"holdyk":7,"todayyk":8,"realcash":9,
  "lastdaycash":10,"todayDeposit":11,"todayWithdrawal":12,"wtbzj":13,"frozencash":14,"levelnum":0,
  "lastdayFrozenCash":15,"transfercash":16,"totalTransfercash":17})";

TEST(UnitAssetInfo, AmountsAreRequiredNumbersIntegersIncluded) {
  const ordered_json asset = j(kAsset);
  auto read = UnitAssetInfo::fromJson(asset);
  ASSERT_TRUE(read);
  // A zero sent as the integer 0 is a real amount and reads normally; it is not taken for a
  // missing value.
  EXPECT_EQ(read->currentCash, 0.0);
  EXPECT_EQ(read->wccash, 1.5);
  EXPECT_EQ(keysOf(read->toJson()), keysOf(asset));
  // No amount falls back to zero here, unlike the prices of a position: absent data must fail
  // instead of showing as an empty account.
  for (auto it = asset.begin(); it != asset.end(); ++it) {
    EXPECT_FALSE(UnitAssetInfo::fromJson(with(asset, it.key(), "null"))) << it.key();
    EXPECT_FALSE(UnitAssetInfo::fromJson(with(asset, it.key(), nullptr))) << it.key();
  }
  EXPECT_FALSE(UnitAssetInfo::fromJson(with(asset, "fycash", "\"2\""))) << "an amount sent as text";

  ordered_json reply = {{"code", "0"}, {"data", ordered_json::array({asset})}, {"msg", "ok"}};
  EXPECT_TRUE(RespUnitAsset::fromJson(reply));
  reply["code"] = 0;
  EXPECT_FALSE(RespUnitAsset::fromJson(reply)) << "a code sent as a number";
  // The code is put back to text first, so that the next failure can come only from the bare 1 in
  // `data`.
  reply["code"] = "0";
  reply["data"] = ordered_json::array({asset, 1});
  EXPECT_FALSE(RespUnitAsset::fromJson(reply)) << "an element that is not an object";
}

const char* kPosition = R"({"no":"P001","contractNo":"00042","contractName":"港湾科技","openType":1,
  "openTypeStr":"买入","currentPrice":12.5,"rangeNum":1,"num":2,"currency":"HKD","avgPrice":11,"holdCount":400,
  "holdYk":600,"availableCount":300,"marketCode":"101","totalValue":5000,"stockId":100001,"type":1,
  "innerCode":"00042_XHKG","beginCount":400,"hkdTotalValue":4400,"stockType":1,"marginRate":0.5,"lastprice":12,
  "todaybuyvalue":0})";

TEST(StockPositionInfo, DefaultsRequiredFieldsAndLocalFields) {
  const ordered_json position = j(kPosition);
  auto read = StockPositionInfo::fromJson(position);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->avgPrice, 11.0);
  // 24 keys in the reader's order, none of the local fields.
  EXPECT_EQ(read->toJson().size(), 24u);
  EXPECT_EQ(keysOf(read->toJson()), keysOf(position));
  // The literal carries none of these local fields, so they have to start at zero or false.
  EXPECT_EQ(read->todayYk, 0.0);
  EXPECT_EQ(read->ykRate, 0.0);
  EXPECT_EQ(read->baseTotalValue, 0.0);
  EXPECT_EQ(read->hkdHoldYk, 0.0);
  EXPECT_FALSE(read->selected);

  // `holdCount` is the count that may be absent and then reads as 0; `availableCount` and
  // `beginCount` below are required.
  auto bare = StockPositionInfo::fromJson(with(position, "holdCount", nullptr));
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->holdCount, 0);
  for (const char* key : {"currentPrice", "avgPrice", "holdYk", "totalValue", "hkdTotalValue", "marginRate",
                          "lastprice", "todaybuyvalue"}) {
    auto row = StockPositionInfo::fromJson(with(position, key, nullptr));
    ASSERT_TRUE(row) << key;
    // Reading the default back through the written JSON lets one loop check eight members by key.
    EXPECT_EQ(row->toJson()[key], 0.0) << key;
    EXPECT_TRUE(StockPositionInfo::fromJson(with(position, key, "null"))) << key;
  }
  for (const char* key : {"availableCount", "stockId", "type", "beginCount", "stockType", "no", "rangeNum"})
    EXPECT_FALSE(StockPositionInfo::fromJson(with(position, key, nullptr))) << key;
  // Having a default does not make a field lenient: a value that is present but fractional fails
  // and is not replaced by 0.
  EXPECT_FALSE(StockPositionInfo::fromJson(with(position, "holdCount", "400.5")));

  // An empty array is a successful read with no positions, which callers can tell apart from a
  // failed one.
  auto empty = RespStockPositionList::fromJson(j(R"({"code":"0","data":[],"msg":"ok"})"));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->data.isEmpty());
}

TEST(ConfigurationItem, ReadsItsTwoTextsAndNothingElse) {
  auto item = ConfigurationItem::fromJson(j(R"({"ID":"3","Content":"1:3"})"));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->ID, QStringLiteral("3"));
  EXPECT_EQ(item->Content, QStringLiteral("1:3"));
  EXPECT_EQ(item->toJson().dump(), R"({"ID":"3","Content":"1:3"})");
  // A numeric ID is refused, not converted to text as `StockHzInfoModel` does with its loose
  // fields.
  EXPECT_FALSE(ConfigurationItem::fromJson(j(R"({"ID":3,"Content":"1:3"})")));
  EXPECT_FALSE(ConfigurationItem::fromJson(j(R"({"ID":"3"})")));
  EXPECT_FALSE(ConfigurationItem::fromJson(j(R"({"ID":"3","Content":null})")));
}

}  // namespace
