// The trade lists against the sandbox's real servers: orders placed earlier
// on the trade socket show in the orders tab, and a batch cancel sends one
// CancelReq per order and reports once; close-all sends one order per
// position and close-one closes the selected position by its own rules; the
// history's sub-tabs query the chosen range and refuse a longer one.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include "platform/translations.h"
#include "common/tool/decimal_format.h"
#include "pages/main/demo_login_rows.h"
#include "pages/main/main_logic.h"
#include "pages/optional/optional_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/splash/splash_state.h"
#include "pages/trade/trade_history/trade_history_logic.h"
#include "pages/trade/trade_history/trade_history_page.h"
#include "pages/trade/trade_list/trade_list_filter_bar.h"
#include "pages/trade/trade_lists/trade_lists_test_support.h"
#include "pages/trade/trade_order_list/trade_order_list_logic.h"
#include "pages/trade/trade_order_list/trade_order_list_page.h"
#include "pages/trade/trade_position/trade_position_logic.h"
#include "pages/trade/trade_position/trade_position_page.h"
#include "platform/network_monitor.h"
#include "platform/url_launcher.h"
#include "services/api/market_api.h"
#include "services/bean/min_change_model.h"
#include "services/bean/req_socket_order.h"
#include "services/protobuf/OmsTradeApi.pb.h"
#include "support/sandbox_api_fixture.h"
#include "utils/common/server_endpoints.h"
#include "utils/database/db_manager.h"
#include "utils/socket/socket_control.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/messages.h"
#include "widgets/td_icon_button.h"
#include "widgets/trade_dialog.h"
#include "widgets/you_button_page.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

struct Stock {
  qint64 id = 0;
  double preClose = 0;
  qint64 lot = 0;
  QString steps;  // the price-step table of its trading rules
};

class TradeListsSandboxTest : public api_testing::SignedInSandboxTest {
 protected:
  void SetUp() override {
    SignedInSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    DBManager::reopenForTests();
    ASSERT_NO_FATAL_FAILURE(main_testing::storeDemoLoginRows(token_.toStdString(), true, 1));
    ASSERT_TRUE(DBManager::getInstance().isStockLogin());
    // The shell's own socket actions are only counted; the test drives the trade socket.
    platform::NetworkMonitor::instance().setBackend(
        std::make_unique<main_testing::FakeConnectivity>(std::make_shared<main_testing::FakeConnectivity::Shared>()));
    platform::Get::put<SocketControl>(std::make_unique<main_testing::FakeSockets>(socketCounts_));
    ServerEndpoints& endpoints = ServerEndpoints::current();
    endpoints.tradeSocketHost = QStringLiteral("127.0.0.1");
    endpoints.tradeSocketPort = sandbox_.tradeSocketPort();
    SocketManager::Timing timing;
    timing.debounceMs = 50;
    timing.fireDelayMs = 20;
    SocketManager::getInstance().setTiming(timing);
    SocketManager::getInstance().connect();
    ASSERT_TRUE(waitUntil([] { return SocketManager::getInstance().isHeartBeatRunning(); }, 10000));
    window_.resize(1200, 600);
    window_.show();
    toasts_ = std::make_unique<QSignalSpy>(overlay_, &platform::Overlay::toastShown);
    platform::Get::put<MainLogic>(std::make_unique<MainLogic>(splash_));
  }
  void TearDown() override {
    delete page_;
    SocketManager::getInstance().closeSocket();
    platform::Get::reset();
    platform::NetworkMonitor::instance().setBackend(nullptr);
    DBManager::reopenForTests();
    SignedInSandboxTest::TearDown();
  }

  template <class Page>
  Page* show(Page* page) {
    page_ = page;
    trade_lists_testing::showUnder(page, window_, overlay_);
    return page;
  }
  int toastCount(const QString& text) const {
    int count = 0;
    for (const QList<QVariant>& args : *toasts_) count += args.at(0).toString() == text ? 1 : 0;
    return count;
  }
  int framesOfType(int type) {
    const Json status = http_.get(base(), QStringLiteral("__sandbox/socket/status")).json;
    const Json& types = status["trade"]["types"];
    const std::string key = std::to_string(type);
    return types.contains(key) ? types[key].get<int>() : 0;
  }
  // Listed stocks of a market (1 Hong Kong, 3 Shanghai/Shenzhen) that trade.
  QList<Stock> stocks(int market, int count) {
    const Json list = http_
                          .post(base(), QStringLiteral("FinanceAppAPI/stock/index"), Json::object(),
                                {token_, testing_support::kDemoUserId})
                          .json;
    QList<Stock> found;
    for (const Json& group : list["data"])
      if (group["id"] == market)
        for (const Json& stock : group["stockList"])
          if (stock["state"] == 1 && found.size() < count)
            found.append({stock["id"].get<qint64>(), stock["closePrice"].get<double>(), 0, {}});
    for (Stock& stock : found) {
      const Json rules = http_
                             .post(base(), QStringLiteral("FinanceAppAPI/trade/queryMinChange"),
                                   Json{{"id", std::to_string(stock.id)}}, {token_, testing_support::kDemoUserId})
                             .json["data"];
      stock.lot = rules["handsnum"].get<qint64>();
      stock.steps = QString::fromStdString(rules["minUnitStr"].get<std::string>());
    }
    return found;
  }
  // Places an order of `lots` whole lots on the trade socket and waits for
  // its acceptance.
  void place(const Stock& stock, int direction, double priceFactor, int lots) {
    // On the price step of the band, as the house takes only such prices.
    const double target = stock.preClose * priceFactor;
    const double step = MinChangeModel::getMinChangeResult(stock.steps, target).value_or(0.01);
    send(stock.id, direction, stock.lot * lots, decimal::roundTo(std::round(target / step) * step, 3));
  }
  void send(qint64 stockId, int direction, qint64 quantity, double price) {
    trade_socket::StockOrderInfo order;
    order.stockId = stockId;
    order.qty = int(quantity);
    order.price = price;
    order.userId = order.operatorNo = testing_support::kDemoUserId;
    order.direction = direction;
    order.orderType = 5;
    std::optional<qint32> errorCode;
    SocketManager::getInstance().sendMessage(StockOrderSendData(order), [&](const OrderReply& reply) { errorCode = reply.errorCode; });
    ASSERT_TRUE(waitUntil([&] { return errorCode.has_value(); }, 30000));
    ASSERT_EQ(*errorCode, 0);
  }
  // Clicks "确定" of the open trade dialog.
  // Confirms the confirmation just asked for: a new one, not the last one
  // confirmed while it is still on its way out.
  void confirmDialog() {
    TradeDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
          dialog = overlay_->dialogCount() == 1 ? qobject_cast<TradeDialog*>(overlay_->topDialog()) : nullptr;
          return dialog && dialog != confirmed_;
        },
        30000));
    confirmed_ = dialog;
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
  }
  QPointer<TradeDialog> confirmed_;
  MainLogic& mainLogic() { return platform::Get::find<MainLogic>(); }

  SplashState splash_;
  main_testing::SocketCounts socketCounts_;
  std::unique_ptr<QSignalSpy> toasts_;
  QWidget* page_ = nullptr;
};

TEST_F(TradeListsSandboxTest, OrdersPlacedEarlierShowAndABatchCancelSendsOneCancelEachAndReportsOnce) {
  const QList<Stock> hongKong = stocks(1, 3);
  ASSERT_EQ(hongKong.size(), 3);
  for (const Stock& stock : hongKong) ASSERT_NO_FATAL_FAILURE(place(stock, 1, 0.8, 1));  // below: stays open

  auto* page = show(new TradeOrderListPage);
  auto& orders = platform::Get::find<TradeOrderListLogic>();
  ASSERT_TRUE(waitUntil([&] { return orders.state().orderList.size() >= 3; }, 10000));
  QTest::mouseClick(page->filterBar()->tile(TradeOrderListState::kPending), Qt::LeftButton);
  const qsizetype pending = orders.state().showOrderList.size();
  ASSERT_GE(pending, 3);

  const int cancelsBefore = framesOfType(13);
  trade_lists_testing::clickTitle(page->table(), TradeOrderListPage::kChoose);
  QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(confirmDialog());
  for (const auto& row : orders.state().chooseMap) EXPECT_EQ(row->statusStr, "撤单中");
  ASSERT_TRUE(waitUntil([&] { return toastCount("撤单请求成功") == 1; }, 15000));
  EXPECT_EQ(framesOfType(13) - cancelsBefore, pending);
  EXPECT_FALSE(overlay_->isLoadingShown());
  EXPECT_EQ(overlay_->dialogCount(), 0);  // no refusal to report

  // The pushed order change reloads the list: nothing is pending any more.
  ASSERT_TRUE(waitUntil(
      [&] {
        for (const auto& row : orders.state().orderList)
          if (row->isPending() || row->status == QLatin1String(StockOrderInfo::kCancelling)) return false;
        return true;
      },
      10000));
  QTest::qWait(300);
  EXPECT_EQ(toastCount("撤单请求成功"), 1);
}

// An orders reply that does not read: the tab says why, and the rows it
// showed stay.
TEST_F(TradeListsSandboxTest, AnOrdersReplyThatDoesNotReadSaysWhyAndKeepsTheRows) {
  const QList<Stock> hongKong = stocks(1, 1);
  ASSERT_EQ(hongKong.size(), 1);
  ASSERT_NO_FATAL_FAILURE(place(hongKong[0], 1, 0.8, 1));  // below: stays open
  auto* page = show(new TradeOrderListPage);
  auto& orders = platform::Get::find<TradeOrderListLogic>();
  ASSERT_TRUE(waitUntil([&] { return !orders.state().orderList.isEmpty(); }, 10000));
  QTest::qWait(500);  // the reloads the order's pushes cause are over
  const qsizetype shown = orders.state().orderList.size();

  fault(QStringLiteral("FinanceAppAPI/stock/queryStockOrder"), Json{{"code", "0"}, {"msg", "ok"}, {"data", "rows"}});
  auto* refresh = page->findChild<TdIconButton*>();
  ASSERT_NE(refresh, nullptr);
  QTest::mouseClick(refresh, Qt::LeftButton);
  const auto saidWhy = [&] {
    for (const QList<QVariant>& args : *toasts_)
      if (args.at(0).toString() == translate(QStringLiteral("服务器返回的数据无法读取"))) return true;
    return false;
  };
  ASSERT_TRUE(waitUntil(saidWhy, 10000));
  EXPECT_EQ(orders.state().orderList.size(), shown);
  EXPECT_FALSE(overlay_->isLoadingShown());
}

TEST_F(TradeListsSandboxTest, CloseAllSendsOneOrderPerPositionAndCloseOneUsesThePositionsOwnRules) {
  for (const Stock& stock : stocks(1, 2)) ASSERT_NO_FATAL_FAILURE(place(stock, 1, 1.5, 3));  // above: fills
  mainLogic().getPositionList();
  ASSERT_TRUE(waitUntil([&] { return mainLogic().state().positionList.size() >= 2; }, 10000));

  auto* page = show(new TradePositionPage);
  auto& positions = platform::Get::find<TradePositionLogic>();
  ASSERT_TRUE(waitUntil([&] { return positions.state().showList.size() == mainLogic().state().positionList.size(); }));

  // Close one: the first Hong Kong position, sold at 99 % in whole hands.
  // A push of the fills above reloads the positions and clears the
  // selection, as a reload does: the row is picked and closed without a
  // turn of the event loop between.
  const int ordersBefore = framesOfType(12);
  QTest::mouseClick(page->filterBar()->tile(TradePositionState::kHongKong), Qt::LeftButton);
  trade_lists_testing::clickRow(page->table(), 0);
  const auto chosen = positions.state().selectedPosition;
  ASSERT_TRUE(chosen);
  QTest::mouseClick(page->closeButton(), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(confirmDialog());
  ASSERT_TRUE(waitUntil([&] { return toastCount("委托请求成功") == 1; }, 15000));
  EXPECT_EQ(framesOfType(12) - ordersBefore, 1);
  const Json sent = http_
                        .post(base(), QStringLiteral("FinanceAppAPI/stock/queryStockOrder"),
                              Json{{"cancel", 1}, {"type", 1}}, {token_, testing_support::kDemoUserId})
                        .json["data"];
  Json closing;
  for (const Json& row : sent)
    if (row["stockId"] == chosen->stockId && row["tradeFlag"] == 2) closing = row;
  ASSERT_FALSE(closing.is_null());
  EXPECT_EQ(closing["orderAmount"].get<qint64>(), chosen->availableCount);  // whole hands already
  EXPECT_LT(closing["orderPrice"].get<double>(), chosen->currentPrice);

  // Close all: one order per position that still has something to close,
  // the US holding's included (priced on its cent step, which the house
  // holds a closing order to as any other). The positions are counted once
  // the shell shows the close above filled, as the house has it: a reload
  // that comes later brings the same rows.
  ASSERT_TRUE(waitUntil([&] { return toastCount("委托请求成功") == 1 && !overlay_->isLoadingShown(); }));
  const auto closedShown = [&] {
    for (const auto& [code, position] : mainLogic().state().positionList)
      if (position->stockId == chosen->stockId) return position->availableCount == 0;
    return true;
  };
  mainLogic().getPositionList();
  ASSERT_TRUE(waitUntil(closedShown, 20000));
  QSet<qint64> usHeld;
  for (const auto& [code, position] : mainLogic().state().positionList)
    if (position->type == 2 && position->availableCount > 0) usHeld.insert(position->stockId);
  ASSERT_FALSE(usHeld.isEmpty());
  int closable = 0;
  for (const auto& [code, position] : mainLogic().state().positionList) closable += position->availableCount != 0;
  ASSERT_GT(closable, 0);
  const int allBefore = framesOfType(12);
  QTest::mouseClick(page->closeAllButton(), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(confirmDialog());
  ASSERT_TRUE(waitUntil([&] { return toastCount("委托请求成功") == 2; }, 20000));
  EXPECT_EQ(framesOfType(12) - allBefore, closable);
  EXPECT_FALSE(overlay_->isLoadingShown());
  const Json orders = http_
                          .post(base(), QStringLiteral("FinanceAppAPI/stock/queryStockOrder"),
                                Json{{"cancel", 1}, {"type", 1}}, {token_, testing_support::kDemoUserId})
                          .json["data"];
  QSet<qint64> usClosed;
  for (const Json& row : orders)
    if (usHeld.contains(row["stockId"].get<qint64>()) && row["tradeFlag"] == 2) usClosed.insert(row["stockId"].get<qint64>());
  EXPECT_EQ(usClosed, usHeld);
}

TEST_F(TradeListsSandboxTest, CloseAllFetchesTheRulesUnderItsProgressAndTheWatchlistTagsFollowThePositions) {
  // The watchlist holds every stock of the account's positions.
  auto& splash = platform::Get::findOrPut<SplashLogic>([] { return new SplashLogic; });
  bool listed = false;
  QObject context;
  MarketApi::getStockIndex(&context, [&](const RespStockIndex& reply) {
    splash.onStockIndex(reply);
    listed = true;
  });
  ASSERT_TRUE(waitUntil([&] { return listed; }, 30000));
  // Registered as its page registers it, so it hears the events.
  auto& optional = platform::Get::put<OptionalLogic>(std::make_unique<OptionalLogic>(splash.state()));
  mainLogic().getPositionList();
  ASSERT_TRUE(waitUntil([&] { return !mainLogic().state().positionList.isEmpty(); }, 10000));
  const auto held = [&](const QString& innerCode) {
    const auto* position = mainLogic().state().positionList.find(innerCode);
    return position && *position;
  };
  int added = 0;
  for (const auto& [code, position] : mainLogic().state().positionList) {
    const std::shared_ptr<StockInfo>* stock = splash.state().stockListMaps.find(code);
    ASSERT_TRUE(stock && *stock) << code.toStdString();
    optional.addOptional(**stock, [&] { ++added; });
  }
  const qsizetype positions = mainLogic().state().positionList.size();
  const auto tagged = [&] {
    int count = 0;
    for (const auto& row : optional.state().stockAllListMaps) count += row->hasPosition ? 1 : 0;
    return count;
  };
  ASSERT_TRUE(waitUntil([&] { return added == positions && tagged() == positions; }, 10000));

  // Close all: each position's rules are fetched under the progress text,
  // without the loading indicator.
  auto* page = show(new TradePositionPage);
  fault(QStringLiteral("FinanceAppAPI/trade/queryMinChange"), Json{{"delayMs", 500}});
  QTest::mouseClick(page->closeAllButton(), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(confirmDialog());
  auto* progress = page->findChild<QLabel*>(QStringLiteral("closeAllProgress"));
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->text(), QStringLiteral("0/%1").arg(positions));
  testing_support::spin(200);
  EXPECT_FALSE(overlay_->isLoadingShown());
  EXPECT_EQ(progress->text(), QStringLiteral("0/%1").arg(positions));

  // The fills take positions away; their tags go with them, without a
  // reload of the watchlist.
  ASSERT_TRUE(waitUntil([&] { return mainLogic().state().positionList.size() < positions; }, 20000));
  EXPECT_TRUE(progress->text().isEmpty());
  EXPECT_TRUE(waitUntil(
      [&] {
        for (const auto& row : optional.state().stockAllListMaps)
          if (row->hasPosition != held(row->innerCode)) return false;
        return true;
      },
      5000));
  EXPECT_LT(tagged(), positions);
  EXPECT_GE(optional.state().stockAllListMaps.size(), positions);  // the rows stay
}

TEST_F(TradeListsSandboxTest, HistorySubTabsQueryTheChosenRangeAndRefuseALongerOne) {
  auto* page = show(new TradeHistoryPage);
  auto& history = platform::Get::find<TradeHistoryLogic>();
  const QDate today = QDate::currentDate();
  const QString todayText = today.toString("yyyy-MM-dd");
  const QString start = today.addDays(-30).toString("yyyy-MM-dd");
  // The deals sub-tab loads today's records when it first shows.
  ASSERT_TRUE(waitUntil([&] { return lastRequest("FinanceAppAPI/stock/queryStockDeal").contains("json"); }, 10000));

  history.updateTime({today.addDays(-31), today});
  EXPECT_TRUE(waitUntil([&] { return toastCount("时间跨度不能超过30天") == 1; }));
  history.updateTime({today.addDays(-30), today});
  QTest::keyClicks(page->codeField(), "0");

  struct SubTab {
    int index;
    const char* path;
    const char* startKey;
    const char* endKey;
  } subTabs[] = {{TradeHistoryState::kDeals, "FinanceAppAPI/stock/queryStockDeal", "startDate", "endDate"},
                 {TradeHistoryState::kSummary, "FinanceAppAPI/trade/getTradeTotal", "startTime", "endTime"},
                 {TradeHistoryState::kOrders, "FinanceAppAPI/stock/queryStockOrder", "startDate", "endDate"}};
  for (const SubTab& tab : subTabs) {
    QTest::mouseClick(page->filterBar()->tile(tab.index), Qt::LeftButton);
    if (tab.index != TradeHistoryState::kDeals) history.updateTime({today.addDays(-30), today});
    QTest::mouseClick(page->queryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] {
          const Json body = lastRequest(QString::fromLatin1(tab.path))["json"];
          return body.is_object() && body[tab.startKey] == start.toStdString() && !overlay_->isLoadingShown();
        },
        10000))
        << tab.path;
    const Json body = lastRequest(QString::fromLatin1(tab.path))["json"];
    EXPECT_EQ(body[tab.endKey], todayText.toStdString());
    EXPECT_EQ(body["codeOrname"], "0");
    if (tab.index == TradeHistoryState::kOrders) {
      EXPECT_EQ(body["type"], 2);
    }
    if (tab.index == TradeHistoryState::kSummary) {
      EXPECT_EQ(body["userid"], std::to_string(testing_support::kDemoUserId));
    }
  }
}

// A browser that only records what it was asked to open.
class RecordingLauncher : public platform::UrlLauncher {
 public:
  explicit RecordingLauncher(QList<QUrl>& opened) : opened_(opened) {}
  bool launch(const QUrl& url) override {
    opened_.append(url);
    return true;
  }

 private:
  QList<QUrl>& opened_;
};

TEST_F(TradeListsSandboxTest, AnExportLinkOpensTheShownSubTabsRecordsAsAFile) {
  const QList<Stock> hongKong = stocks(1, 2);
  ASSERT_NO_FATAL_FAILURE(place(hongKong[0], 1, 0.8, 2));
  ASSERT_NO_FATAL_FAILURE(place(hongKong[1], 1, 1.5, 1));
  QList<QUrl> opened;
  platform::Get::put<platform::UrlLauncher>(std::make_unique<RecordingLauncher>(opened));
  auto* page = show(new TradeHistoryPage);
  QTest::mouseClick(page->filterBar()->tile(TradeHistoryState::kOrders), Qt::LeftButton);
  QTest::mouseClick(page->exportButton(), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened.first().path().endsWith("FinanceAppAPI/trade/exportWeiTuo"));

  const QUrlQuery query(opened.first());
  const sandbox_test::HttpReply file = http_.get(base(), opened.first().path().mid(1), query);
  ASSERT_EQ(file.status, 200) << file.body.toStdString();
  const QList<QByteArray> lines = file.body.trimmed().split('\n');
  ASSERT_GE(lines.size(), 3);  // the header and at least the two orders of today
  EXPECT_TRUE(lines[0].startsWith("userId,orderNo,contractNo")) << lines[0].toStdString();
  for (const Stock& stock : hongKong) {
    bool listed = false;
    for (const QByteArray& line : lines) listed = listed || line.contains("," + QByteArray::number(stock.id) + ",");
    EXPECT_TRUE(listed) << stock.id;
  }
}

}  // namespace
