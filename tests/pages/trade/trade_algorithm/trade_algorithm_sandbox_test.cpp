// The algorithmic-order tab against the sandbox: the kind filters' queries as
// the sandbox received them, and the stop and stop-and-cancel dialogs
// changing an order on the server, driven by clicks.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include "dialog/trade/trade_algorithm/trade_algorithm_over.h"
#include "dialog/trade/trade_algorithm/trade_algorithm_over_and_revoke.h"
#include "pages/trade/trade_algorithm/trade_algorithm_logic.h"
#include "pages/trade/trade_algorithm/trade_algorithm_view.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "services/api/trade_order_api.h"
#include "support/market_data_sandbox_fixture.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/td_icon_button.h"
#include "widgets/you_button_page.h"

namespace {

using sandbox_test::Json;
using testing_support::spin;
using testing_support::waitUntil;
using Action = TradeAlgorithmModel::Action;

// Orders are placed through the API and the page is then worked by clicks; the bodies recorded for
// these two paths show what it sent. Stopping an order is confirmed by its status in the reloaded
// list, not by the request alone.
const QString kQuery = QStringLiteral("FinanceAppAPI/algo/algoQuery");
const QString kStop = QStringLiteral("FinanceAppAPI/algo/algoStop");

// The base fixture supplies the sandbox session, stock lists, window and overlay. The page is
// created by each test through open(), so that orders placed before it are in its first load.
class TradeAlgorithmSandboxTest : public market_testing::MarketDataSandboxTest<api_testing::SignedInSandboxTest> {
 protected:
  void SetUp() override {
    MarketDataSandboxTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be looked
    // for here before going on.
    if (HasFatalFailure()) return;
    window_.resize(1200, 700);
    window_.show();
  }
  void TearDown() override {
    // The page goes before the logic it works with, and both go before the base fixture. Removing
    // the logic keeps the chosen kind and the rows from reaching the next test.
    page_.reset();
    platform::Get::remove<TradeAlgorithmLogic>();
    MarketDataSandboxTest::TearDown();
  }

  // A TWAP buy of a Shanghai stock whose window starts in two hours, so it
  // runs (status "1") without sending child orders yet.
  void placeWaitingOrder(int row) {
    // Here row is a position in the Shanghai stock list, not in the table; 0 and 1 give orders on
    // two different stocks. It must be below the number of stocks, as it is not checked.
    const std::shared_ptr<StockInfo> stock = (splash_.state().hsStockListMaps.begin() + row)->second;
    // Placed at 10:00, the order would run from 12:00 to 13:00. The format drops the seconds.
    const QDateTime start = QDateTime::currentDateTime().addSecs(7200);
    AlgoOrderModel order;
    order.algoType = AlgoOrderModel::kTwap;
    // The name field carries the stock's id as text, not its title.
    order.name = QString::number(stock->id);
    order.startTime = start.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    order.endTime = start.addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    order.priceType = AlgoOrderModel::kLimit;
    order.price = QStringLiteral("10.00");
    order.num = QStringLiteral("1000");
    order.tradeType = AlgoOrderModel::kBuy;
    bool placed = false;
    TradeOrderApi::algoOrderTrade(
        &context_, order, [&](const api::JsonValue&) { placed = true; },
        [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
    // The call answers later, so the helper waits until the order exists on the server. Callers
    // wrap it in ASSERT_NO_FATAL_FAILURE because this ASSERT leaves just the helper.
    ASSERT_TRUE(waitUntil([&] { return placed; }, 10000));
  }

  // Returns without waiting for the first query; the tests call answered() next.
  TradeAlgorithmPage& open() {
    page_ = std::make_unique<TradeAlgorithmPage>();
    page_->resize(1200, 400);
    page_->show();
    return *page_;
  }
  // Reached through the page, so it can be used only after open().
  TradeAlgorithmLogic& logic() { return page_->logic(); }

  Json lastBody(const QString& path) { return lastRequest(path)["json"]; }
  // The query's fields before the envelope.
  std::string queryShape() {
    // The envelope's shape comes last, so cutting its length off the end leaves the query's own
    // fields: "algoType:null " on opening, and an empty string when none is sent.
    const std::string shape = api_testing::shapeOf(lastBody(kQuery));
    return shape.substr(0, shape.size() - api_testing::kEnvelopeShape.size());
  }

  void clickTile(int kind) {
    RadioListTileSuper<int>* tile = page_->filters()[kind];
    // The click is aimed at the radio mark, not at the middle of the tile.
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->radioRect().center());
  }
  void clickAction(int row, Action action) {
    const QRect at = page_->actionRect(row, action);
    // An action that the row's status does not offer has an empty rectangle. Stopping here keeps
    // the click from landing somewhere unrelated.
    ASSERT_FALSE(at.isEmpty());
    QTest::mouseClick(page_->table()->viewport(), Qt::LeftButton, {}, at.center());
  }
  template <class Dialog>
  Dialog* dialog() {
    // Null when the top dialog is of another type, so a test can also use it to check which dialog
    // opened.
    return qobject_cast<Dialog*>(overlay_->topDialog());
  }
  QString statusOf(int row) { return logic().state().algoList[row]->status.value_or(QString()); }

  std::unique_ptr<TradeAlgorithmPage> page_;
};

TEST_F(TradeAlgorithmSandboxTest, OpeningTheTabAndTheFiltersQueryTheKindShown) {
  ASSERT_NO_FATAL_FAILURE(placeWaitingOrder(0));
  open();
  ASSERT_TRUE(answered());
  EXPECT_EQ(queryShape(), "algoType:null ");
  ASSERT_EQ(page_->model()->rowCount(), 1);
  EXPECT_EQ(page_->model()->index(0, TradeAlgorithmModel::Algo).data().toString(), QStringLiteral("TWAP"));
  EXPECT_EQ(page_->model()->index(0, TradeAlgorithmModel::Quantity).data().toString(), QStringLiteral("1,000"));

  clickTile(2);
  ASSERT_TRUE(answered());
  EXPECT_EQ(lastBody(kQuery)["algoType"], 2);
  EXPECT_EQ(logic().state().algoType(), 2);
  // The sandbox holds one TWAP order, which belongs to kind 1, so kind 2 has no rows.
  EXPECT_EQ(page_->model()->rowCount(), 0);
  // The refresh button asks again for the kind shown.
  QTest::mouseClick(page_->refreshButton(), Qt::LeftButton);
  // Must be checked before the reply is awaited, while the request is still under way.
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  EXPECT_EQ(lastBody(kQuery)["algoType"], 2);

  clickTile(0);
  ASSERT_TRUE(answered());
  // Tile 0 leaves the field out, whereas the opening query sends it as null. Both list the order.
  EXPECT_EQ(queryShape(), "");
  EXPECT_EQ(page_->model()->rowCount(), 1);

  // A form's order reloads the kind shown.
  clickTile(1);
  ASSERT_TRUE(answered());
  ASSERT_NO_FATAL_FAILURE(placeWaitingOrder(1));
  // The order was placed behind the page's back, so nothing reloads until this event is fired.
  eventbus().fire(EventAlgoListRefresh{});
  ASSERT_TRUE(waitUntil([&] { return page_->model()->rowCount() == 2; }, 10000));
  EXPECT_EQ(lastBody(kQuery)["algoType"], 1);
}

TEST_F(TradeAlgorithmSandboxTest, StopAndStopAndCancelEndTheOrderOnTheServer) {
  ASSERT_NO_FATAL_FAILURE(placeWaitingOrder(0));
  ASSERT_NO_FATAL_FAILURE(placeWaitingOrder(1));
  open();
  ASSERT_TRUE(answered());
  ASSERT_EQ(page_->model()->rowCount(), 2);
  ASSERT_EQ(statusOf(0), QStringLiteral("1"));
  // A running order offers its detail and the stop only.
  EXPECT_TRUE(page_->actionRect(0, Action::Orders).isEmpty());
  EXPECT_TRUE(page_->actionRect(0, Action::StopAndCancel).isEmpty());
  // Read before the stop, because the list is replaced when it reloads.
  const qint64 newest = *logic().state().algoList[0]->id;

  // "关闭" and the close icon send nothing.
  ASSERT_NO_FATAL_FAILURE(clickAction(0, Action::Stop));
  ASSERT_TRUE(dialog<TradeAlgorithmOver>());
  QTest::mouseClick(dialog<TradeAlgorithmOver>()->findChild<YouButtonPage*>(QStringLiteral("dialogClose")),
                    Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }));
  // Either no request was recorded for the path or the record has no JSON body; both mean that
  // nothing was sent.
  EXPECT_TRUE(lastRequest(kStop).is_null() || !lastRequest(kStop).contains("json"));

  // "确认" stops it: the list reloads with the order stopped, and says nothing.
  ASSERT_NO_FATAL_FAILURE(clickAction(0, Action::Stop));
  QTest::mouseClick(dialog<TradeAlgorithmOver>()->findChild<YouButtonPage*>(QStringLiteral("dialogConfirm")),
                    Qt::LeftButton);
  // The dialog closes at once on confirming, before the server has answered; the new status is
  // awaited separately.
  EXPECT_EQ(overlay_->dialogCount(), 0);
  ASSERT_TRUE(waitUntil([&] { return statusOf(0) == QStringLiteral("3"); }, 10000));
  EXPECT_EQ(api_testing::shapeOf(lastBody(kStop)), api_testing::withEnvelope("stopType:int id:int"));
  // 1 stops the order; the stop-and-cancel dialog further down sends 2.
  EXPECT_EQ(lastBody(kStop)["stopType"], 1);
  EXPECT_EQ(lastBody(kStop)["id"], newest);
  EXPECT_TRUE(overlay_->currentToast().isEmpty());
  // A stopped order offers its detail and its child orders.
  EXPECT_FALSE(page_->actionRect(0, Action::Orders).isEmpty());
  EXPECT_TRUE(page_->actionRect(0, Action::Stop).isEmpty());

  // Stop and cancel the other one.
  const qint64 older = *logic().state().algoList[1]->id;
  // Opened through the logic, because an order with status 1 has no stop-and-cancel action to
  // click.
  logic().terminateAndRevocationDialog(logic().state().algoList[1]);
  ASSERT_TRUE(dialog<TradeOverAndRevocation>());
  QTest::mouseClick(dialog<TradeOverAndRevocation>()->findChild<YouButtonPage*>(QStringLiteral("dialogConfirm")),
                    Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return statusOf(1) == QStringLiteral("3"); }, 10000));
  EXPECT_EQ(lastBody(kStop)["stopType"], 2);
  EXPECT_EQ(lastBody(kStop)["id"], older);

  // Stopping an ended order is refused: its message, and no reload.
  logic().orderTerminateDialog(logic().state().algoList[1]);
  QTest::mouseClick(dialog<TradeAlgorithmOver>()->findChild<YouButtonPage*>(QStringLiteral("dialogConfirm")),
                    Qt::LeftButton);
  // No message was showing after the first stop, so a text here comes from a later step.
  ASSERT_TRUE(waitUntil([&] { return !overlay_->currentToast().isEmpty(); }, 10000));
  EXPECT_EQ(overlay_->currentToast(), QStringLiteral("The algorithmic order has ended"));
}

}  // namespace
