// The stock page driven offscreen with real clicks: the texts with no
// instrument, the head bar's toggles folding the side panels, the period
// tabs switching the chart against the sandbox, the tick list and its bound,
// and the language switch.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "kline_chart/kx_k_line_chart.h"
#include "kline_chart/kx_minute_line_chart.h"
#include "pages/splash/splash_logic.h"
#include "pages/stock/stock_page.h"
#include "pages/stock/widget/stock_detail_view.h"
#include "pages/stock/widget/stock_handicap_view.h"
#include "pages/stock/widget/stock_period_tabs.h"
#include "pages/stock/widget/stock_quote_text.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/translations.h"
#include "services/api/market_api.h"
#include "services/protobuf/HqMsg.pb.h"
#include "stock_test_support.h"
#include "support/sandbox_api_fixture.h"
#include "utils/common/server_endpoints.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/messages.h"
#include "widgets/stock_gear_market.h"
#include "widgets/td_icon_button.h"

namespace {

using testing_support::waitUntil;

// Each test gets a new page of its own, built in Chinese against the sandbox. The tests drive it
// in two ways, by clicks on its widgets and by calls on page_->logic(), and then read back what
// the widgets show.
class StockPageViewTest : public api_testing::ApiSandboxTest {
 protected:
  void SetUp() override {
    ApiSandboxTest::SetUp();
    // An ASSERT that fails in the base's SetUp returns from that function only, so the failure has
    // to be asked for here before going on.
    if (HasFatalFailure()) return;
    Messages::install();
    // Locale, delay preference and endpoint are set before the page is built, so that it starts
    // out with them. The tests compare its texts with Chinese literals.
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    SharedPrefs::set(PrefKeys::isDelayMarket, true);
    ServerEndpoints::current().marketDataApiBaseUrl = sandbox_.marketDataUrl().toString();
    page_ = new StockPage;
    ASSERT_NO_FATAL_FAILURE(stock_test::show(page_));
  }

  void TearDown() override {
    // The page is closed first, while the endpoint and the sandbox it works against are still
    // there. The locale and the endpoint are shared by the whole process, so they are put back for
    // the tests that follow: the language test leaves the locale in English.
    stock_test::close(page_);
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    ServerEndpoints::current().marketDataApiBaseUrl.clear();
    ApiSandboxTest::TearDown();
  }

  // A missing child is recorded as a failure under its name, but null is still returned: ASSERT
  // cannot be used in a function that returns a value. Callers use the result unchecked, so the
  // name and the type must both match.
  template <class T>
  T* find(const char* name) {
    T* child = page_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // A label's text, or a head figure's.
  QString text(const char* name) {
    // Asked of the page directly and not through find(), as a miss here is no failure: it only
    // means that the name belongs to a plain label.
    if (auto* figure = page_->findChild<StockQuoteText*>(QString::fromLatin1(name))) return figure->text();
    return find<QLabel>(name)->text();
  }
  void click(QWidget* widget, QPoint at = {}) {
    // A null point stands for the widget's centre. QPoint(0, 0) is null too, so the very corner
    // cannot be clicked through this helper.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
  }

  // A stock of the sandbox's list.
  std::shared_ptr<StockInfo> sandboxStock() {
    std::optional<RespStockIndex> list;
    MarketApi::getStockIndex(&context_, [&](const RespStockIndex& reply) { list = reply; });
    EXPECT_TRUE(waitUntil([&] { return list.has_value(); }, 30000));
    // The local SplashLogic only sorts the reply into its maps. The stock outlives it through the
    // shared pointer returned. The reply must hold at least one Hong Kong stock, as the first of
    // that map is taken.
    SplashLogic splash;
    splash.onStockIndex(*list);
    return splash.state().hkStockListMaps.begin()->second;
  }

  StockPage* page_ = nullptr;
};

TEST_F(StockPageViewTest, WithoutAnInstrumentEveryTextIsADash) {
  // The names mix plain labels and head figures; text() finds out which each one is.
  for (const char* name : {"stockHeadCode", "stockHeadName", "stockHeadPrice", "stockHeadChange", "stockRightName",
                           "stockRightPrice", "stockMoneyType"})
    EXPECT_EQ(text(name), QStringLiteral("--")) << name;
  EXPECT_EQ(text("stockHeadPercent"), QStringLiteral("--%"));
  EXPECT_EQ(text("stockRightPercent"), QStringLiteral("--%"));
  EXPECT_EQ(text("stockSession"), QStringLiteral("当前场次：不在交易时间段"));
  EXPECT_FALSE(find<QLabel>("stockDelayTag")->isVisible());
  for (const TdStockGearMarket::Row& row : page_->findChild<TdStockGearMarket*>()->rows()) {
    EXPECT_EQ(row.price, QStringLiteral("--"));
    EXPECT_EQ(row.quantity, QStringLiteral("--"));
  }
  for (const auto& cell : page_->findChild<TdStockHandicapView*>()->leftColumn()) EXPECT_EQ(cell.value, "--");
  EXPECT_TRUE(page_->findChild<TdStockDetailView*>()->showsEmptyText());
  // The two charts are named stockMinuteChart and stockKLineChart, so a current widget without a
  // name is neither of them.
  EXPECT_EQ(page_->findChild<QStackedWidget*>()->currentWidget()->objectName(), QString());
}

TEST_F(StockPageViewTest, TheTogglesFoldTheRightPanelAndFullScreenShowsBothSidesWhenLeft) {
  QWidget* right = find<QWidget>("stockRightPanel");
  auto* rightToggle = find<TdIconButton>("stockRightToggle");
  auto* leftToggle = find<TdIconButton>("stockLeftToggle");
  auto* full = find<TdIconButton>("stockFullScreenToggle");
  // Taken before anything folds, as the measure for the chart's growth below.
  const int chartWidth = page_->findChild<QStackedWidget*>()->width();
  // The title tells what the next click will do, not the present state: it reads "fold" while the
  // panel is open.
  EXPECT_EQ(rightToggle->info().title, QStringLiteral("收起右侧"));

  click(rightToggle);
  EXPECT_FALSE(right->isVisible());
  EXPECT_EQ(rightToggle->info().title, QStringLiteral("展开右侧"));
  // The layout hands the freed width to the chart only once events are processed, hence the retry.
  QTRY_VERIFY(page_->findChild<QStackedWidget*>()->width() > chartWidth);
  // Both sides are now folded before full screen is entered. Leaving it is therefore seen to open
  // both, and not to bring back the folded state from before.
  click(leftToggle);
  EXPECT_FALSE(leftToggle->info().isSelected);

  click(full);
  EXPECT_EQ(full->info().title, QStringLiteral("收起全屏"));
  EXPECT_FALSE(right->isVisible());
  click(full);
  EXPECT_TRUE(right->isVisible());
  EXPECT_TRUE(leftToggle->info().isSelected);
  EXPECT_TRUE(rightToggle->info().isSelected);
  EXPECT_EQ(full->info().title, QStringLiteral("全屏"));
}

TEST_F(StockPageViewTest, ClickedTabsSwitchBetweenTheIntradayAndTheKLineChart) {
  StockLogic& logic = page_->logic();
  const std::shared_ptr<StockInfo> stock = sandboxStock();
  logic.onStockClick(stock);
  auto* charts = page_->findChild<QStackedWidget*>();
  // The chart is switched some time after the click, and the price is waited for separately, as
  // the chart being current does not mean that a quote is shown.
  ASSERT_TRUE(waitUntil([&] { return charts->currentWidget()->objectName() == QStringLiteral("stockMinuteChart"); }, 10000));
  ASSERT_TRUE(waitUntil([&] { return text("stockHeadPrice") != QStringLiteral("--"); }, 10000));
  EXPECT_EQ(text("stockHeadCode"), stock->code);
  EXPECT_EQ(text("stockRightName"), stock->name);
  EXPECT_TRUE(find<QLabel>("stockDelayTag")->isVisible());  // a Hong Kong stock, delayed quotes
  EXPECT_EQ(text("stockMoneyType"), *stock->detail().moneyType);

  auto* tabs = find<StockPeriodTabs>("stockPeriodTabs");
  EXPECT_EQ(tabs->titles().size(), 7);
  // itemRect() is in the tabs' own coordinates, which is what the click takes. Of the seven tabs,
  // 0 to 6, this is the last.
  click(tabs, tabs->itemRect(6).center());
  // The selection changes within the click itself, so it is checked without waiting; only the
  // chart is waited for.
  EXPECT_EQ(logic.state().kChartSelectedType(), 6);
  EXPECT_EQ(tabs->selected(), 6);
  ASSERT_TRUE(waitUntil([&] { return charts->currentWidget()->objectName() == QStringLiteral("stockKLineChart"); }, 10000));
  // The cast rests on the object name just waited for.
  EXPECT_EQ(static_cast<KxKLineChart*>(charts->currentWidget())->param().tab, 6);

  click(tabs, tabs->itemRect(0).center());
  ASSERT_TRUE(waitUntil([&] { return charts->currentWidget()->objectName() == QStringLiteral("stockMinuteChart"); }, 10000));
}

TEST_F(StockPageViewTest, TheStarAddsTheStockToTheWatchlistAndRemovesItAgain) {
  ASSERT_NO_FATAL_FAILURE(signIn());
  StockLogic& logic = page_->logic();
  const std::shared_ptr<StockInfo> stock = sandboxStock();
  const QString membership = QStringLiteral("FinanceAppAPI/trade/queryHaveAddOptionalCommodity");
  logic.onStockClick(stock);
  // The star's state depends on the answer to this query, so it is read only after the request for
  // this very stock has gone out and been answered, with a little time for the page to take the
  // answer in.
  ASSERT_TRUE(waitUntil([&] { return lastRequest(membership)["json"]["id"] == std::to_string(stock->id); }, 10000));
  ASSERT_TRUE(answered());
  testing_support::spin(300);
  auto* star = find<TdIconButton>("stockOptionalToggle");
  const bool listed = star->info().isSelected;

  // Whichever the demo watchlist holds: the star takes it out, then back.
  QStringList toasts;
  QObject::connect(overlay_, &platform::Overlay::toastShown, page_, [&](const QString& text) { toasts.append(text); });
  // A listed stock gives false, then true: removed, then added. An unlisted one gives true, then
  // false. Either way both requests are made and the watchlist ends as it began.
  for (bool adding : {!listed, listed}) {
    SCOPED_TRACE(adding);
    // Emptied for each round, so that the comparison below also proves that one click shows
    // exactly one toast.
    toasts.clear();
    click(star);
    ASSERT_TRUE(waitUntil([&] { return star->info().isSelected == adding; }, 10000));
    const QString path = adding ? QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity")
                                : QStringLiteral("FinanceAppAPI/trade/deleteOptionalCommodity");
    EXPECT_EQ(lastRequest(path)["json"]["id"], std::to_string(stock->id));
    EXPECT_EQ(toasts, QStringList{adding ? QStringLiteral("添加自选成功") : QStringLiteral("删除自选成功")});
  }
}

TEST_F(StockPageViewTest, TheTickListKeepsTheNewestThousandRows) {
  StockLogic& logic = page_->logic();
  auto stock = std::make_shared<StockInfo>();
  stock->innerCode = QStringLiteral("000001_XSHE");
  stock->preClosePrice = 10;
  // Put straight into the state, not through onStockClick(), so the rows come from the pushes
  // below alone. The quote's contract number equals this stock's innerCode.
  logic.state().stockInfo = stock;
  HqMsg::YsHqInfo quote;
  quote.set_contractno1("000001_XSHE");
  quote.set_qpreclosingprice(10);
  // The quantity i + 1 serves as a serial number for the row, and the time runs one second per
  // push from 10:00:00. Prices alternate around the previous close of 10: 9.5 for even i, 10.5 for
  // odd.
  for (int i = 0; i < StockState::kMaxDetailRows + 25; ++i) {
    quote.set_tapidtstamp(QStringLiteral("2026-12-15 10:%1:%2")
                              .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(i % 60, 2, 10, QLatin1Char('0'))
                              .toStdString());
    quote.set_qlastprice(i % 2 ? 10.5 : 9.5);
    quote.set_qlastqty(i + 1);
    logic.handleMarket(quote);
  }
  // A push without a last quantity moves the quote but adds no row.
  quote.set_qlastqty(0);
  logic.handleMarket(quote);

  const QList<StockDetailInfo>& rows = logic.state().detailList;
  ASSERT_EQ(rows.size(), StockState::kMaxDetailRows);
  // Newest first: of the quantities 1 to 1025, the oldest 25 were dropped, which leaves 1025 at
  // the top and 26 at the bottom.
  EXPECT_EQ(rows.first().lastQty, StockState::kMaxDetailRows + 25);
  EXPECT_EQ(rows.last().lastQty, 26);

  auto* view = page_->findChild<TdStockDetailView*>();
  // The state is up to date at once, but the view follows later, so it is waited for.
  EXPECT_TRUE(waitUntil([&] { return !view->showsEmptyText(); }, 1000));
  const QAbstractItemModel* model = view->table()->model();
  ASSERT_EQ(model->rowCount(), StockState::kMaxDetailRows);
  // The last push has i = 1024, which is 17 minutes and 4 seconds. As i is even its price is 9.50,
  // below the previous close, hence the falling colour.
  EXPECT_EQ(model->index(0, StockDetailModel::kTime).data().toString(), QStringLiteral("10:17:04"));
  EXPECT_EQ(model->index(0, StockDetailModel::kPrice).data().toString(), QStringLiteral("9.50"));
  EXPECT_EQ(model->index(0, StockDetailModel::kPrice).data(Qt::ForegroundRole).value<QColor>(),
            TdFixedColors::of(TdFixedColors::kFall));
}

TEST_F(StockPageViewTest, ABurstOfPushesIsDrawnOnceAtTheNextFrame) {
  StockLogic& logic = page_->logic();
  auto stock = std::make_shared<StockInfo>();
  stock->innerCode = QStringLiteral("000001_XSHE");
  stock->type = 3;
  logic.state().stockInfo = stock;
  HqMsg::YsHqInfo quote;
  quote.set_contractno1("000001_XSHE");
  quote.set_tapidtstamp("2026-12-15 10:00:00");
  quote.set_qlastprice(10);
  logic.handleMarket(quote);
  auto* price = find<StockQuoteText>("stockHeadPrice");
  ASSERT_TRUE(waitUntil([&] { return price->text() == QStringLiteral("10.00"); }, 1000));
  // Lets paints still due from the first quote pass before the counting starts.
  QTest::qWait(100);

  int paints = 0;
  struct PaintCount : QObject {
    int& count;
    explicit PaintCount(int& c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++count;
      // False passes the event on, so the figure still paints itself while being counted.
      return false;
    }
  } counter(paints);
  price->installEventFilter(&counter);
  // The loop never returns to the event loop, so no frame can come in between. The prices run from
  // 10.01 to 10.50.
  for (int i = 1; i <= 50; ++i) {
    quote.set_qlastprice(10 + i * 0.01);
    quote.set_qlastqty(i);
    logic.handleMarket(quote);
  }
  // Nothing is redrawn per quote: the texts wait for the frame, which
  // draws the last one.
  EXPECT_EQ(price->text(), QStringLiteral("10.00"));
  EXPECT_TRUE(waitUntil([&] { return price->text() == QStringLiteral("10.50"); }, 1000));
  // Leaves time for a second paint, which would otherwise come too late to be counted.
  QTest::qWait(100);
  EXPECT_EQ(paints, 1);
  // Drawing is merged but ticks are not: each push of the loop has its row. The first quote set no
  // last quantity and so added none.
  EXPECT_EQ(page_->findChild<TdStockDetailView*>()->table()->model()->rowCount(), 50);
}

TEST_F(StockPageViewTest, InEnglishTheSessionLabelAndTabsAreTranslated) {
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  // Fired after the locale is set, so that texts read again on this event come out in English.
  eventbus().fire(EventLanguage{});
  QTRY_COMPARE(find<StockPeriodTabs>("stockPeriodTabs")->titles().first(), QStringLiteral("1D"));
  QTRY_COMPARE(text("stockSession"), QStringLiteral("Current session：Not during trading hours"));
  EXPECT_EQ(find<TdIconButton>("stockLeftToggle")->info().title, QStringLiteral("Fold Left"));
}

}  // namespace
