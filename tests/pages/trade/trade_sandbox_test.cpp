// The trade screen against the sandbox's real servers: what a picked stock
// loads, a stock picked twice, a reload keeping the chart tab, late replies of
// a stock or tab no longer shown dropped, and, end to end, a stock clicked in
// the screen's watchlist panel charted and moved by pushed quotes, and one
// stock in the chart and every form whichever form it was picked in.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QTest>

#include "common/config/app_theme.h"
#include "common/tool/decimal_format.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_state.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/option/option_enquiry/option_enquiry_logic.h"
#include "pages/trade/option/option_enquiry/option_enquiry_page.h"
#include "pages/trade/trade_new/order_form_logic.h"
#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "pages/trade/trade_new/trade_new_page.h"
#include "pages/trade/trade_new/trade_new_side_pages.h"
#include "pages/trade/trade_new/view/trade_search_code.h"
#include "pages/trade/trade_new/view/trade_share.h"
#include "pages/trade/trade_page.h"
#include "pages/trade/trade_screen_pick.h"
#include "pages/trade/widget/trade_mini_chart.h"
#include "platform/get.h"
#include "support/market_data_sandbox_fixture.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/button_switch_page.h"
#include "widgets/market_table_view.h"
#include "widgets/optioanl_list_view.h"
#include "widgets/stock_suggestion_model.h"
#include "widgets/stock_suggestion_popup.h"

namespace {

using sandbox_test::Json;
using testing_support::spin;
using testing_support::waitUntil;

const QString kKLine = QStringLiteral("HqQueryApi/GetCurrentKline");
const QString kMinute = QStringLiteral("HqQueryApi/GetCurrentFenShi");
const QString kTick = QStringLiteral("HqQueryApi/GetTick");

class TradeSandboxTest : public market_testing::MarketDataSandboxTest<api_testing::SignedInSandboxTest> {
 protected:
  void SetUp() override {
    MarketDataSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    // The screen finds picked stocks in the registered start-up cache.
    platform::Get::put<SplashLogic>().state().stockListMaps = splash_.state().stockListMaps;
    platform::Get::put<OptionalLogic>(std::make_unique<OptionalLogic>(splash_.state()));
  }
  void TearDown() override {
    window_.reset();
    // The forms' controllers outlive their pages, as they do the screen's.
    platform::Get::remove<TradeNewBuyLogic>();
    platform::Get::remove<TradeNewSellLogic>();
    platform::Get::remove<TradeNewLogic>();
    platform::Get::remove<OptionEnquiryLogic>();
    platform::Get::remove<MainLogic>();
    platform::Get::remove<TradeLogic>();
    platform::Get::remove<OptionalLogic>();
    platform::Get::remove<SplashLogic>();
    MarketDataSandboxTest::TearDown();
  }

  TradeLogic& start() { return platform::Get::put<TradeLogic>(); }

  std::shared_ptr<StockInfo> stockOf(const StockMap& map, int row) { return (map.begin() + row)->second; }
  std::shared_ptr<StockInfo> hkStock(int row = 0) { return stockOf(splash_.state().hkStockListMaps, row); }
  std::shared_ptr<StockInfo> shanghaiStock(int row = 0) { return stockOf(splash_.state().hsStockListMaps, row); }

  QString queried(const QString& path, const QString& key) {
    const Json last = lastRequest(path);
    if (!last.is_object() || !last.contains("query") || !last["query"].is_string()) return {};
    return QUrlQuery(QString::fromStdString(last["query"].get<std::string>())).queryItemValue(key, QUrl::FullyDecoded);
  }

  // The trade screen in a window, shown as the main window's current page.
  TradePage* showScreen() {
    // The screen's list tabs read the main window's controller.
    platform::Get::put<MainLogic>(std::make_unique<MainLogic>(splash_.state()));
    window_ = std::make_unique<QWidget>();
    AppTheme::apply(window_.get());
    auto* page = new TradePage(window_.get());
    window_->resize(1366, 800);
    page->resize(window_->size());
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    eventbus().fire(EventPageViewChange{double(MainState::kTradePage), false});
    return page;
  }

  static void clickItem(ButtonSwitchPage* tabs, int index) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->itemRect(index).center());
  }

  // Types `stock`'s code into a form's stock search and clicks its row.
  static void pickIn(SearchCodePopView* search, const std::shared_ptr<StockInfo>& stock) {
    QLineEdit* edit = search->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, stock->code);
    ASSERT_TRUE(waitUntil([&] { return search->popup() && search->popup()->isOpen(); }));
    QListView* list = search->popup()->listView();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      if (search->popup()->model()->stockAt(row) != stock) continue;
      const QModelIndex at = list->model()->index(row, 0);
      list->scrollTo(at);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
      return;
    }
    FAIL() << "no row for " << stock->code.toStdString();
  }

  std::unique_ptr<QWidget> window_;
};

TEST_F(TradeSandboxTest, APickedStockLoadsItsSnapshotHoursAndIntradayAndPickingItAgainLoadsNothing) {
  TradeLogic& logic = start();
  const TradeState& s = logic.state();
  const std::shared_ptr<StockInfo> stock = hkStock();

  logic.clickOptionList(stock->innerCode);
  EXPECT_EQ(s.stockInfo, stock);
  ASSERT_TRUE(waitUntil([&] { return s.feed.minuteParam().has_value() && !stock->updateTime.isEmpty(); }, 10000));
  EXPECT_EQ(queried(kTick, QStringLiteral("contractNo")), stock->innerCode);
  EXPECT_EQ(queried(kTick, QStringLiteral("businType")), QStringLiteral("5"));
  EXPECT_EQ(queried(kMinute, QStringLiteral("contractNo")), stock->innerCode);
  EXPECT_EQ(queried(kMinute, QStringLiteral("isDelay")), QStringLiteral("1"));
  const Json hours = lastRequest(QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime"))["json"];
  EXPECT_EQ(hours["id"], std::to_string(stock->id));
  EXPECT_EQ(hours["type"], 3);
  EXPECT_EQ(s.fixed, 3);
  ASSERT_TRUE(answered());

  // The same stock again asks for nothing.
  logic.onStockClick(stock);
  EXPECT_FALSE(loadingShown());

  // The hourly tab; its bars keep period tab 1 for their labels.
  logic.changeKChartType(5);
  ASSERT_TRUE(waitUntil([&] { return s.feed.kLineParam().has_value(); }, 10000));
  EXPECT_EQ(queried(kKLine, QStringLiteral("klineType")), QStringLiteral("60"));
  EXPECT_EQ(queried(kKLine, QStringLiteral("limit")), QStringLiteral("200"));
  EXPECT_EQ(s.feed.kLineParam()->tab, 1);
  ASSERT_TRUE(answered());

  // A reload loads the same stock again and keeps the tab.
  logic.reload();
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(waitUntil([&] { return s.feed.kLineParam().has_value(); }, 10000));
  EXPECT_EQ(s.kChartSelectedType(), 5);
  EXPECT_EQ(s.stockInfo, stock);

  // An inner code the stock cache lacks leaves the shown stock.
  logic.clickOptionList(QStringLiteral("NOSUCH_103"));
  EXPECT_EQ(s.stockInfo, stock);
}

TEST_F(TradeSandboxTest, ListsFormsAndOptionTabsReachTheScreenOnlyWhileItIsOpen) {
  EXPECT_FALSE(TradeScreenPick::pick(hkStock()->innerCode)) << "no screen yet";
  TradeLogic& logic = start();
  EXPECT_TRUE(TradeScreenPick::pick(hkStock()->innerCode));
  EXPECT_EQ(logic.state().stockInfo, hkStock());
  ASSERT_TRUE(answered());

  platform::Get::remove<TradeLogic>();
  EXPECT_FALSE(TradeScreenPick::pick(hkStock(1)->innerCode)) << "a closed screen answers no more";
}

TEST_F(TradeSandboxTest, LateChartRepliesOfAStockOrTabNoLongerShownAreDropped) {
  TradeLogic& logic = start();
  const TradeState& s = logic.state();
  const std::shared_ptr<StockInfo> first = shanghaiStock(0);
  const std::shared_ptr<StockInfo> second = hkStock(3);

  // The first stock's intraday comes late, after the second's was drawn.
  fault(kMinute, Json{{"delayMs", 1500}});
  logic.onStockClick(first);
  spin(100);
  logic.onStockClick(second);
  ASSERT_TRUE(waitUntil([&] { return s.feed.minuteParam().has_value(); }, 30000));
  const MinuteChartParamInfo shown = *s.feed.minuteParam();
  spin(2000);
  ASSERT_TRUE(s.feed.minuteParam().has_value());
  EXPECT_EQ(s.feed.minuteParam()->list.size(), shown.list.size());
  EXPECT_EQ(s.feed.minuteParam()->list.first().price, shown.list.first().price);
  EXPECT_EQ(s.stockInfo, second);

  // The minute bars come late, after the daily ones were drawn.
  fault(kKLine, Json{{"delayMs", 1500}});
  logic.changeKChartType(1);
  spin(100);
  logic.changeKChartType(6);
  ASSERT_TRUE(waitUntil([&] { return s.feed.kLineParam().has_value(); }, 10000));
  spin(2000);
  const QList<KLineInfo>& bars = s.feed.kLineParam()->list;
  ASSERT_GE(bars.size(), 3);
  // Daily bars lie a day or more apart; minute bars would not.
  EXPECT_GE(bars[1].time - bars[0].time, 20 * 3600 * 1000LL);
}

TEST_F(TradeSandboxTest, AStockClickedInTheWatchlistPanelIsChartedAndMovedByPushes) {
  ASSERT_NO_FATAL_FAILURE(connectSocket());
  // The trade screen is shown: the watchlist loads.
  TradePage* page = showScreen();
  const TradeState& s = page->logic().state();
  auto* panel = page->findChild<OptionalListView*>(QStringLiteral("tradeOptionalList"));
  ASSERT_TRUE(panel);
  MarketTableView* table = panel->table();
  ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() > 0; }, 30000));
  ASSERT_TRUE(s.isActive);

  const QRect row = table->visualRect(table->model()->index(0, 0));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
  ASSERT_TRUE(waitUntil([&] { return s.stockInfo != nullptr; }, 30000));
  EXPECT_EQ(s.stockInfo, *splash_.state().stockListMaps.find(s.stockInfo->innerCode));
  ASSERT_TRUE(waitUntil([&] { return s.feed.minuteParam().has_value(); }, 30000));
  TradeMiniChart* chart = page->stockChart();
  ASSERT_TRUE(waitUntil([&] { return chart->shownChart()->objectName() == QStringLiteral("tradeMinuteChart"); }));
  EXPECT_EQ(chart->headTexts()[0]->text(), s.stockInfo->code);

  http_.post(base(), QStringLiteral("__sandbox/socket/quote-rate"), Json{{"ms", 50}});
  const QString before = chart->headTexts()[2]->text();
  const double loaded = s.feed.minuteParam()->list.last().price;
  ASSERT_TRUE(waitUntil(
      [&] {
        const double price = s.feed.minuteParam()->list.last().price;
        return price != loaded && chart->headTexts()[2]->text() != before;
      },
      20000));
  // The head is repainted once per frame while the stock's record takes each
  // push at once: with pushes every 50 ms a loaded machine may never paint
  // between two of them. Once the stream is quiet the head shows the record.
  http_.post(base(), QStringLiteral("__sandbox/socket/quote-rate"), Json{{"ms", 60000}});
  EXPECT_TRUE(waitUntil(
      [&] { return chart->headTexts()[2]->text() == decimal::fixedText(s.stockInfo->lastPrice.toDouble(), s.fixed); },
      10000))
      << chart->headTexts()[2]->text().toStdString() << " vs " << s.stockInfo->lastPrice.toString().toStdString();
}

}  // namespace

namespace {

// What a client reads and what he orders are one stock: picked in the
// enquiry form, it is the stock of the chart and of the order form, its
// search and its book, once he switches to stock trading, on either side;
// picked in the order form, it is the enquiry form's once he switches back.
TEST_F(TradeSandboxTest, TheChartAndEveryFormHoldTheStockPickedInAnyOfThem) {
  TradePage* page = showScreen();
  const TradeState& s = page->logic().state();
  auto* buyPage = page->findChild<TradeNewBuyPage*>();
  ASSERT_NE(buyPage, nullptr);
  const OrderFormState& buy = buyPage->logic().state();
  auto* enquiryPage = page->findChild<OptionEnquiryPage*>();
  ASSERT_NE(enquiryPage, nullptr);
  const OptionEnquiryState& enquiry = platform::Get::find<OptionEnquiryLogic>().state();
  const auto bookShows = [](const OrderFormPage* form, const StockInfo& stock) {
    return form->book()->limitUpText() == QString::number(stock.limitUpPrice, 'f', form->logic().state().digitInt);
  };

  // Stock trading: a stock picked in the buy form.
  const std::shared_ptr<StockInfo> first = hkStock(2);
  ASSERT_NO_FATAL_FAILURE(pickIn(buyPage->search(), first));
  ASSERT_TRUE(waitUntil([&] { return s.stockInfo == first && buy.stockInfo == first && buy.changeModel; }, 10000));
  ASSERT_TRUE(answered());

  // Option trading: another picked in the enquiry form.
  clickItem(page->modeSwitch(), 1);
  ASSERT_EQ(page->modePager()->currentIndex(), 1);
  const std::shared_ptr<StockInfo> second = shanghaiStock(1);
  ASSERT_NO_FATAL_FAILURE(pickIn(enquiryPage->findChild<SearchCodePopView*>(), second));
  ASSERT_TRUE(waitUntil([&] { return s.stockInfo == second; }, 10000));
  EXPECT_EQ(enquiry.stockInfo, second);
  EXPECT_EQ(page->optionChart()->headTexts()[0]->text(), second->code);

  // Back to stock trading: the chart and the order form show that one.
  clickItem(page->modeSwitch(), 0);
  ASSERT_EQ(page->modePager()->currentIndex(), 0);
  ASSERT_TRUE(waitUntil([&] { return buy.stockInfo == second && buy.changeModel && !loadingShown(); }, 10000));
  EXPECT_EQ(page->stockChart()->headTexts()[0]->text(), second->code);
  EXPECT_EQ(buyPage->search()->codeLabel()->text(), second->code);
  ASSERT_TRUE(waitUntil([&] { return bookShows(buyPage, *second); }, 10000))
      << buyPage->book()->limitUpText().toStdString();
  EXPECT_NE(buyPage->book()->limitUpText(), QStringLiteral("--"));

  // The sell form, built when first shown, opens on it too.
  auto* box = page->findChild<TradeNewPage*>();
  ASSERT_NE(box, nullptr);
  clickItem(box->sideSwitch(), 1);
  auto* sellPage = qobject_cast<TradeNewSellPage*>(box->pager()->currentWidget());
  ASSERT_NE(sellPage, nullptr);
  ASSERT_TRUE(waitUntil([&] { return sellPage->logic().state().stockInfo == second && !loadingShown(); }, 10000));
  EXPECT_EQ(sellPage->search()->codeLabel()->text(), second->code);
  EXPECT_TRUE(waitUntil([&] { return bookShows(sellPage, *second); }, 10000));

  // A stock picked in the sell form is the enquiry form's and the buy form's.
  const std::shared_ptr<StockInfo> third = hkStock(4);
  ASSERT_NO_FATAL_FAILURE(pickIn(sellPage->search(), third));
  ASSERT_TRUE(waitUntil([&] { return s.stockInfo == third; }, 10000));
  EXPECT_EQ(sellPage->logic().state().stockInfo, third);
  EXPECT_EQ(buy.stockInfo, third);
  clickItem(page->modeSwitch(), 1);
  EXPECT_EQ(enquiry.stockInfo, third);
  EXPECT_EQ(page->optionChart()->headTexts()[0]->text(), third->code);
  EXPECT_TRUE(answered());
}

}  // namespace
