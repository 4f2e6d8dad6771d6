// TradeInfoApi against the sandbox: what each query sends, what comes back,
// and how orders placed through the book show up in orders, deals,
// positions and assets.
#include "services/api/trade_info_api.h"
#include "services/api/trade_order_api.h"
#include "trade_sandbox_fixture.h"

namespace {

using api_testing::shapeOf;
using api_testing::withEnvelope;
using trade_testing::Json;
using trade_testing::TradeSandboxTest;

// These paths are the keys handed to lastRequest(), which gives back the recorded request. A test
// must ask under exactly the path the API class posts to.
const QString kAssets = QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList");
const QString kHolding = QStringLiteral("FinanceAppAPI/stock/queryStockHolding");
const QString kOrders = QStringLiteral("FinanceAppAPI/stock/queryStockOrder");
const QString kDeals = QStringLiteral("FinanceAppAPI/stock/queryStockDeal");
const QString kTotals = QStringLiteral("FinanceAppAPI/trade/getTradeTotal");

// The helpers make callback calls look synchronous: the lambda fills a local optional by
// reference, the helper waits, then returns the value. The wait must stay ahead of the return,
// because the callback writes into the helper's own stack frame.
class TradeInfoApiTest : public TradeSandboxTest {
 protected:
  // Helpers that return a value use EXPECT, since ASSERT macros only compile in functions
  // returning void. Without a reply the caller gets an empty RespUnitAsset, and the null checks on
  // its currencies then stop the test.
  RespUnitAsset assets() {
    std::optional<RespUnitAsset> reply;
    TradeInfoApi::getTradeInfo(&context_, [&](const RespUnitAsset& r) { reply = r; }, true);
    EXPECT_TRUE(answered());
    EXPECT_TRUE(reply.has_value());
    return reply.value_or(RespUnitAsset{});
  }
  // The pointer leads into the list of the reply passed in, so keep that reply in a named variable
  // for as long as the pointer is used. A currency that is not listed gives null.
  static const UnitAssetInfo* currency(const RespUnitAsset& assets, const char* name) {
    for (const UnitAssetInfo& item : assets.data)
      if (item.currency == QLatin1String(name)) return &item;
    return nullptr;
  }
  // A refusal fails the test with the server's message from inside the callback. The caller then
  // gets an empty list rather than an exception.
  QList<StockPositionInfo> positions() {
    std::optional<RespStockPositionList> reply;
    TradeInfoApi::getTradePositionList(&context_, [&](const RespStockPositionList& r) { reply = r; }, 0,
                                       [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); }, true);
    EXPECT_TRUE(answered());
    EXPECT_TRUE(reply.has_value());
    return reply ? reply->data : QList<StockPositionInfo>{};
  }
  // Without algoId the filter goes out as null and today's orders are not narrowed. With it, only
  // the child orders of that algorithmic order are expected back.
  QList<StockOrderInfo> todaysOrders(std::optional<qint64> algoId = std::nullopt) {
    ReqStockOrderList req;
    req.cancel = 1;
    req.type = ReqStockOrderList::kToday;
    req.algoId = algoId;
    std::optional<RespStockOrderList> reply;
    TradeInfoApi::getTradeOrderList(&context_, req, [&](const RespStockOrderList& r) { reply = r; },
                                    [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); }, true);
    EXPECT_TRUE(answered());
    // A missing reply is not reported here, it just becomes an empty list. Callers therefore have
    // to assert that the row or rows they need are present.
    return reply ? reply->data : QList<StockOrderInfo>{};
  }
  // A stock of the lending pool (Hong Kong first) with its lot size.
  std::pair<TradePoolList, qint64> poolStock() {
    // Two calls in sequence: the pool supplies a stock id, then the trading rules for that id
    // supply the lot size. An empty pool returns a default pair with lot 0, which is why the tests
    // assert lot > 0 before they place anything.
    std::optional<RespTradePoolList> pool;
    TradeInfoApi::getTradePoolList(&context_, [&](const RespTradePoolList& r) { pool = r; }, {});
    EXPECT_TRUE(answered());
    if (!pool || pool->data.isEmpty()) return {};
    std::optional<BaseResponse> rules;
    ReqMinChange req;
    req.id = QString::number(pool->data[0].stockid);
    // getMinChange2 hands over its response even when the server refuses, so the data may not hold
    // rules. In that case fromJson yields no model and the lot size becomes 0.
    TradeOrderApi::getMinChange2(&context_, req, [&](const BaseResponse& r) { rules = r; });
    EXPECT_TRUE(arrived(rules));
    const auto model = MinChangeModel::fromJson(rules ? rules->data : Json());
    return {pool->data[0], model ? model->handsNum : 0};
  }
};

TEST_F(TradeInfoApiTest, TheSeededAccountHasAssetsInHkdAndCnhAndPositions) {
  const RespUnitAsset reply = assets();
  EXPECT_EQ(reply.code, QStringLiteral("0"));
  const UnitAssetInfo* hkd = currency(reply, "HKD");
  const UnitAssetInfo* cnh = currency(reply, "CNH");
  // The pointers are dereferenced below, so a missing currency must end the test here instead of
  // crashing it.
  ASSERT_NE(hkd, nullptr);
  ASSERT_NE(cnh, nullptr);
  EXPECT_EQ(hkd->accountno, api_testing::kDemoAccount);
  EXPECT_GT(hkd->currentCash, 0);
  // Usable cash is the real cash plus holdyk minus what is frozen: 100000 + 500 - 1000 gives
  // 99500. The 0.02 margin leaves room for figures rounded to cents.
  EXPECT_NEAR(hkd->currentCash, hkd->realcash + hkd->holdyk - hkd->frozencash, 0.02);
  EXPECT_NEAR(hkd->fycash, hkd->currentCash - hkd->wccash, 0.02);
  // An empty field list means that the body carries the common envelope and nothing of its own.
  EXPECT_EQ(shapeOf(lastRequest(kAssets)["json"]), withEnvelope(""));

  const QList<StockPositionInfo> held = positions();
  // The loop below would pass without checking anything if the list were empty.
  ASSERT_FALSE(held.isEmpty());
  for (const StockPositionInfo& p : held) {
    EXPECT_FALSE(p.innerCode.isEmpty());
    EXPECT_GT(p.holdCount, 0);
    EXPECT_LE(p.availableCount, p.holdCount);
  }
  const Json body = lastRequest(kHolding)["json"];
  EXPECT_EQ(shapeOf(body), withEnvelope("todayyk:int ispush:int"));
  // shapeOf() compares only field names and types, so the two flag values are checked separately.
  EXPECT_EQ(body["todayyk"], 1);
  EXPECT_EQ(body["ispush"], 0);
}

TEST_F(TradeInfoApiTest, AnOrderPlacedThroughTheBookShowsInOrdersDealsPositionsAndAssets) {
  const auto [stock, lot] = poolStock();
  ASSERT_GT(lot, 0);
  // Both snapshots have to be taken before the order is placed, as the checks at the end compare
  // against them.
  const RespUnitAsset before = assets();
  const QList<StockPositionInfo> heldBefore = positions();
  // Stays 0 when the stock is not held yet, so the same sum works for a new position and for a
  // larger one. With a lot of 100, a holding of 0 becomes 200 and one of 500 becomes 700.
  qint64 countBefore = 0;
  for (const StockPositionInfo& p : heldBefore)
    if (p.stockId == stock.stockid) countBefore = p.holdCount;

  // Direction 1 buys, as the larger holding further down confirms. The default price of 0 leaves
  // the price field out of the body altogether.
  const Json placed = place(stock.stockid, 1, 2 * lot);
  // The order number is read only from an accepted reply. On a refusal the whole reply is printed
  // to show the reason.
  ASSERT_TRUE(placed.value("ok", false)) << placed.dump();
  const qint64 orderNo = placed["orderNo"];

  const QList<StockOrderInfo> orders = todaysOrders();
  // Points into the local list of orders, which stays alive to the end of the test.
  const StockOrderInfo* row = nullptr;
  for (const StockOrderInfo& order : orders)
    if (order.orderNo == orderNo) row = &order;
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->stockId, stock.stockid);
  EXPECT_EQ(row->orderAmount, 2 * lot);
  // The dealt amount equals the ordered amount, so the order is completely filled by the time the
  // list is read. Status "7" is what the list shows for it.
  EXPECT_EQ(row->dealAmount, 2 * lot);
  EXPECT_EQ(row->status, QStringLiteral("7"));
  EXPECT_GT(row->avgPrice, 0);
  EXPECT_EQ(row->innerCode, stock.innercode);
  // Filters that are not set are still sent, as null. Dropping the keys would change the shape and
  // fail here.
  EXPECT_EQ(shapeOf(lastRequest(kOrders)["json"]),
            withEnvelope("cancel:int type:int startDate:null endDate:null codeOrname:null algoId:null"));

  ReqStockOrderDealList dealReq;
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  dealReq.startDate = today;
  dealReq.endDate = today;
  dealReq.codeOrname = stock.stockcode;
  std::optional<RespStockOrderDealList> deals;
  // With the last argument false the test waits for the value itself through arrived(), not
  // through answered().
  TradeInfoApi::getOrderDealList(&context_, dealReq, [&](const RespStockOrderDealList& r) { deals = r; }, {}, false);
  ASSERT_TRUE(arrived(deals));
  // One order may be filled in several deals, for example 120 and 80 for an order of 200, so the
  // amounts are added up. Only rows with tradeFlag 1 count. Earlier deals in the same stock today
  // are also in the list, hence "at least" below.
  qint64 dealt = 0;
  for (const StockOrderDealInfo& deal : deals->data) {
    EXPECT_EQ(deal.contractNo, stock.stockcode);
    if (deal.tradeFlag == 1) dealt += deal.tradeNums;
  }
  EXPECT_GE(dealt, 2 * lot);
  EXPECT_EQ(shapeOf(lastRequest(kDeals)["json"]), withEnvelope("startDate:text endDate:text codeOrname:text"));

  qint64 countAfter = 0;
  for (const StockPositionInfo& p : positions())
    if (p.stockId == stock.stockid) countAfter = p.holdCount;
  // Holdings are compared exactly, unlike the deals, because the earlier count has been subtracted
  // out.
  EXPECT_EQ(countAfter, countBefore + 2 * lot);
  const RespUnitAsset after = assets();
  // A stock traded in USD is checked against the USD row and any other against the HKD row. The
  // same choice must be made for both snapshots or the comparison means nothing.
  const UnitAssetInfo* cashBefore = currency(before, stock.currency == QLatin1String("USD") ? "USD" : "HKD");
  const UnitAssetInfo* cashAfter = currency(after, stock.currency == QLatin1String("USD") ? "USD" : "HKD");
  ASSERT_TRUE(cashBefore && cashAfter);
  // Only the direction is checked, since the test does not fix the price at which the order is
  // filled.
  EXPECT_GT(cashAfter->totalValue, cashBefore->totalValue);
}

TEST_F(TradeInfoApiTest, HistoryAndTradeSummaryFilterByDateAndCode) {
  const auto [stock, lot] = poolStock();
  ASSERT_GT(lot, 0);
  // The test makes its own trade, so both queries below have at least one row for today and do not
  // depend on what other tests did.
  ASSERT_TRUE(place(stock.stockid, 1, lot).value("ok", false));
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

  ReqStockOrderList history;
  history.cancel = 1;
  history.type = ReqStockOrderList::kHistory;
  // Start and end are the same day and still return today's order, so the range includes both
  // ends.
  history.startDate = today;
  history.endDate = today;
  history.codeOrname = stock.stockcode;
  std::optional<RespStockOrderList> orders;
  TradeInfoApi::getTradeOrderList(&context_, history, [&](const RespStockOrderList& r) { orders = r; }, {}, true);
  ASSERT_TRUE(answered());
  ASSERT_TRUE(orders.has_value());
  ASSERT_FALSE(orders->data.isEmpty());
  for (const StockOrderInfo& order : orders->data) EXPECT_EQ(order.contractNo, stock.stockcode);
  EXPECT_EQ(shapeOf(lastRequest(kOrders)["json"]),
            withEnvelope("cancel:int type:int startDate:text endDate:text codeOrname:text algoId:null"));

  // This query names its range startTime and endTime, though it takes plain dates, and it also
  // sends the user id as text.
  ReqStockOrderHzList summary;
  summary.startTime = today;
  summary.endTime = today;
  summary.codeOrname = stock.stockcode;
  summary.userid = QString::number(testing_support::kDemoUserId);
  std::optional<Json> data;
  TradeInfoApi::getHzOrderDealList(&context_, summary, [&](const Json& d) { data = d; },
                                   [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); }, true);
  ASSERT_TRUE(answered());
  ASSERT_TRUE(data.has_value());
  // The summary arrives as raw JSON and is parsed here. The leading :: selects the global Json
  // namespace, because plain Json in this scope is the JSON value type.
  auto rows = ::Json::readList<StockHzInfoModel>(*data);
  ASSERT_TRUE(rows) << rows.error().toString().toStdString();
  ASSERT_FALSE(rows->isEmpty());
  EXPECT_EQ(rows->first().code, stock.stockcode);
  EXPECT_EQ(rows->first().date, today);
  // The number is text in this model. Text that is not a number converts to 0 and fails, as lot is
  // above 0. Other trades in the stock today may raise the sum, so it is a lower bound.
  EXPECT_GE(rows->first().num.toLongLong(), lot);
  EXPECT_EQ(shapeOf(lastRequest(kTotals)["json"]),
            withEnvelope("startTime:text endTime:text codeOrname:text userid:text"));

  // Another day has nothing.
  history.startDate = history.endDate = QStringLiteral("2001-01-02");
  // Cleared so that the reply to the first query cannot be taken for the reply to the second.
  orders.reset();
  TradeInfoApi::getTradeOrderList(&context_, history, [&](const RespStockOrderList& r) { orders = r; }, {}, true);
  ASSERT_TRUE(answered());
  ASSERT_TRUE(orders.has_value());
  EXPECT_TRUE(orders->data.isEmpty());
}

TEST_F(TradeInfoApiTest, LendingPoolAndPendingDeposits) {
  std::optional<RespTradePoolList> pool;
  TradeInfoApi::getTradePoolList(&context_, [&](const RespTradePoolList& r) { pool = r; }, {});
  // Has to be asked straight after the call, while it is still under way. answered() then waits
  // for it to finish.
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(pool.has_value());
  ASSERT_FALSE(pool->data.isEmpty());
  for (const TradePoolList& row : pool->data) {
    EXPECT_FALSE(row.innercode.isEmpty());
    EXPECT_LE(row.availableCredit, row.totalCredit);
    EXPECT_LT(row.startdate, row.enddate);
  }
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/trade/queryRqList"))["json"]), withEnvelope(""));

  std::optional<RespTradeGoldenList> golden;
  TradeInfoApi::getGoldenList(&context_, [&](const RespTradeGoldenList& r) { golden = r; }, {});
  // This query runs without the loading indicator, so the wait below goes by the value the
  // callback sets.
  EXPECT_FALSE(loadingShown());
  ASSERT_TRUE(arrived(golden));
  ASSERT_FALSE(golden->data.isEmpty());
  // The first seeded deposit is already credited. A notice filed by the user appears in the same
  // first place with a different status.
  EXPECT_EQ(golden->data[0].status, CurrencyMoneyInfo::kDeposited);
  EXPECT_GT(golden->data[0].price, 0);
}

TEST_F(TradeInfoApiTest, AlgorithmicOrdersSendChildOrdersAndStop) {
  const auto [stock, lot] = poolStock();
  ASSERT_GT(lot, 0);
  AlgoOrderModel order;
  order.algoType = AlgoOrderModel::kTwap;
  // Despite its name, this field carries the stock id as text.
  order.name = QString::number(stock.stockid);
  const QDateTime now = QDateTime::currentDateTime();
  // The window opened one second ago and closes in ten minutes, so the order is already due when
  // it arrives and its first child order can go out at once.
  order.startTime = now.addSecs(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  order.endTime = now.addSecs(600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  order.priceType = AlgoOrderModel::kMarket;
  order.price = QStringLiteral("2");
  // Thirty lots leave enough to split into slices: with a lot of 100 this is 3000 shares.
  order.num = QString::number(30 * lot);
  order.tradeType = AlgoOrderModel::kBuy;
  std::optional<Json> accepted;
  TradeOrderApi::algoOrderTrade(&context_, order, [&](const Json& d) { accepted = d; },
                                [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
  ASSERT_TRUE(arrived(accepted));
  const qint64 id = (*accepted)["id"];
  // The trigger fields are not set for this kind of order and travel as null.
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/algo/algoTrade"))["json"]),
            withEnvelope("algoType:int name:text startTime:text endTime:text priceType:int price:text num:text "
                         "tradeType:int trigger:null triggerPrice:null"));

  std::optional<TradeAlgorithmList> list;
  // An empty object sets no filter, so the new order must be listed, and it is expected in first
  // place.
  TradeInfoApi::getAlgorithmList(&context_, Json::object(), [&](const TradeAlgorithmList& r) { list = r; }, {});
  ASSERT_TRUE(answered());
  ASSERT_TRUE(list.has_value());
  ASSERT_FALSE(list->data.isEmpty());
  // This reference points into list and must not be used once list is reset further down. The
  // later checks use id, which is a copy.
  const TradeAlgorithmDetail& row = list->data[0];
  EXPECT_EQ(row.id, id);
  EXPECT_EQ(row.algoName, QStringLiteral("TWAP"));
  EXPECT_EQ(row.innerCode, stock.innercode);
  EXPECT_EQ(row.status, QStringLiteral("2")) << "running: a child order is out";
  EXPECT_NE(row.weiTuoRate, QStringLiteral("0.00%")) << "the first slice went out";

  // Its child orders are in the order list, filtered by the algorithmic order.
  const QList<StockOrderInfo> children = todaysOrders(row.uid);
  ASSERT_FALSE(children.isEmpty());
  for (const StockOrderInfo& child : children) EXPECT_EQ(child.stockId, stock.stockid);
  // The filter was given as row.uid and is compared with the id from the order's acceptance, so
  // the two fields must hold the same number.
  EXPECT_EQ(lastRequest(kOrders)["json"]["algoId"], id);

  // Filtered by another kind, it is not listed.
  list.reset();
  TradeInfoApi::getAlgorithmList(&context_, Json{{"algoType", 3}}, [&](const TradeAlgorithmList& r) { list = r; }, {});
  ASSERT_TRUE(answered());
  ASSERT_TRUE(list.has_value());
  // An empty list passes too. What matters is that the TWAP order is absent when another algoType
  // is asked for.
  for (const TradeAlgorithmDetail& other : list->data) EXPECT_NE(other.id, id);
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/algo/algoQuery"))["json"]), withEnvelope("algoType:int"));

  std::optional<BaseResponse> stopped;
  TradeInfoApi::tradeAlgoStopOperate(&context_, Json{{"stopType", 2}, {"id", id}},
                                     [&](const BaseResponse& r) { stopped = r; }, {});
  ASSERT_TRUE(answered());
  ASSERT_TRUE(stopped.has_value());
  EXPECT_EQ(stopped->code, QStringLiteral("0"));
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/algo/algoStop"))["json"]),
            withEnvelope("stopType:int id:int"));

  // A stopped order cannot be stopped again: the same record type reaches
  // the failure callback.
  std::optional<BaseResponse> again;
  // The two callbacks swap roles here: success now fails the test, and the refusal is captured to
  // check its code and message.
  TradeInfoApi::tradeAlgoStopOperate(&context_, Json{{"stopType", 1}, {"id", id}},
                                     [](const BaseResponse&) { ADD_FAILURE(); },
                                     [&](const BaseResponse& r) { again = r; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->code, QStringLiteral("1"));
  EXPECT_FALSE(again->msg.isEmpty());
}

}  // namespace
