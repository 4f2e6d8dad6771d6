// The watchlist page and the compact panel driven offscreen with real clicks
// and keys: selection and the double click that opens the stock page, the
// keys, the title taps that sort, the market buttons, the cells, the empty
// state, and the panel sharing the page's selection and sort.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/config/app_theme.h"
#include "common/config/deployment_settings.h"
#include "optional_test_support.h"
#include "pages/market/market_state.h"
#include "pages/market/market_test_support.h"
#include "pages/optional/optional_page.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/protobuf/HqMsg.pb.h"
#include "support/test_helpers.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/messages.h"
#include "widgets/choose_market_btn.h"
#include "widgets/market_table_model.h"
#include "widgets/market_table_view.h"
#include "widgets/optioanl_list_view.h"
#include "widgets/optional_empty_state.h"

namespace {

using testing_support::spin;
using testing_support::waitUntil;

// Puts the panel and the page side by side in one window, both on the page's logic, so that an
// action in one can be checked in the other. Lists and quotes are handed straight to that logic
// without a server, and what the widgets announce on the event bus or through the panel's
// callbacks is collected in lists.
class OptionalViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    // The path lies under the test's own temporary root, so a settings file of the machine running
    // the test plays no part.
    DeploymentSettings::setFilePathForTests(roots_.root() + QStringLiteral("/none.ini"));
    SplashState& splash = platform::Get::put<SplashLogic>().state();
    // Four stocks for each of six markets, 24 in all. This must come before the first call of
    // code(), which reads these caches.
    market_test::fillMarkets(splash, 4);
    // Stocks 1-8 are of Shanghai and Shenzhen, 9-12 of Hong Kong, 13-24 US.
    codes_ = {code(13), code(2), code(9), code(5), code(10), code(20)};
    window_ = std::make_unique<QWidget>();
    AppTheme::apply(window_.get());
    auto* row = new QHBoxLayout(window_.get());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    page_ = new OptionalPage(window_.get());
    // The panel gets the page's logic rather than one of its own; selection and sort rule are
    // shared through it. Its two callbacks stand for the host that would embed the panel.
    panel_ = new OptionalListView(
        page_->logic(), [this](const std::shared_ptr<StockInfo>& s) { panelClicks_.append(s); },
        [this](const std::shared_ptr<StockInfo>& s) { panelDoubleClicks_.append(s); }, window_.get());
    panel_->setFixedWidth(273);
    row->addWidget(panel_);
    row->addWidget(page_, 1);
    window_->resize(1366, 800);
    window_->show();
    // Clicks are aimed at positions taken from the laid-out widgets, so the window has to be on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // Subscribed last, so whatever is fired while the widgets are built is not recorded.
    chosen_ = eventbus().on<EventChooseStock>([this](const EventChooseStock& e) { chosenStocks_.append(e); });
    jumps_ = eventbus().on<EventJumpPageView>([this](const EventJumpPageView& e) { jumped_.append(e.index); });
  }
  // The window goes first, so that the page and the panel are destroyed while the registered
  // controllers still exist. The locale is global and one test switches it to English, hence the
  // reset for the next test.
  void TearDown() override {
    window_.reset();
    platform::Get::reset();
    DeploymentSettings::setFilePathForTests({});
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
  }

  // The inner code of the n-th stock of the start-up cache, counted from 1. There is no range
  // check: n must lie within the 24 stocks filled in by SetUp.
  QString code(int n) const {
    const SplashState& splash = platform::Get::find<SplashLogic>().state();
    return (splash.stockListMaps.begin() + (n - 1))->first;
  }
  // Hands a reply to the logic as if the server had answered. The rows are in place when this
  // returns, so tests can check them without waiting.
  void load(const QStringList& codes) {
    logic().onOptionalList(optional_test::replyOf(platform::Get::find<SplashLogic>().state(), codes));
  }

  OptionalLogic& logic() { return page_->logic(); }
  OptionalState& state() { return logic().state(); }
  MarketTableView* table() { return page_->table(); }
  MarketTableModel& model() { return table()->marketModel(); }
  // The page's rows in their present order, limited to the chosen market. The panel lists
  // stockAllListMaps instead, so this does not describe it while a single market is chosen.
  QStringList shownCodes() {
    QStringList codes;
    for (const auto& row : state().stockList) codes.append(row->innerCode);
    return codes;
  }

  // The click goes to the viewport, because that is the widget of an item view that receives the
  // mouse. The cell must be scrolled into view, or its centre lies outside the viewport.
  void clickRow(MarketTableView* view, int row, int column) {
    const QPoint at = view->visualRect(view->marketModel().index(row, column)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  }
  void clickRow(int row) { clickRow(table(), row, MarketState::kName); }
  // The position is taken relative to the header's viewport, so it takes horizontal scrolling into
  // account; the column itself must be visible.
  void clickTitle(MarketTableView* view, int column) {
    QHeaderView* header = view->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  }

  testing_support::TempRoots roots_;
  std::unique_ptr<QWidget> window_;
  // The page and the panel belong to window_ and are gone once TearDown resets it.
  OptionalPage* page_ = nullptr;
  OptionalListView* panel_ = nullptr;
  // Two stocks of each market, deliberately not in code order: places 0 and 5 are US, 1 and 3 沪深,
  // 2 and 4 Hong Kong.
  QStringList codes_;
  Subscription chosen_, jumps_;
  QList<EventChooseStock> chosenStocks_;
  QList<int> jumped_;
  QList<std::shared_ptr<StockInfo>> panelClicks_, panelDoubleClicks_;
};

// A pushed quote for the given stock. The previous close is derived so that the numbers agree:
// last 50 and change 1 give 49. Other fields stay unset, and a test that needs them adds them.
HqMsg::YsHqInfo quoteOf(const StockInfo& stock, double last, double change) {
  HqMsg::YsHqInfo quote;
  quote.set_contractno1(stock.innerCode.toStdString());
  quote.set_tapidtstamp("2026-12-15 10:00:00.000");
  quote.set_qlastprice(last);
  quote.set_qchangevalue(change);
  quote.set_qpreclosingprice(last - change);
  return quote;
}

// With no rows there is no selection for the keys to move or open. One load then hides the empty
// state in both widgets.
TEST_F(OptionalViewTest, AnEmptyWatchlistShowsTheEmptyStateAndTheKeysDoNothing) {
  EXPECT_TRUE(page_->emptyState()->isVisible());
  EXPECT_TRUE(panel_->emptyState()->isVisible());
  EXPECT_EQ(page_->emptyState()->geometry(), table()->viewport()->rect());
  table()->setFocus();
  QTest::keyClick(table(), Qt::Key_Down);
  QTest::keyClick(table(), Qt::Key_Return);
  QTest::keyClick(table(), Qt::Key_F5);
  // Gives a jump that is delivered late the time to arrive, so the check below does not pass
  // merely by being early.
  spin(50);
  EXPECT_TRUE(jumped_.isEmpty());

  load(codes_);
  EXPECT_FALSE(page_->emptyState()->isVisible());
  EXPECT_FALSE(panel_->emptyState()->isVisible());
  EXPECT_EQ(model().rowCount(), 6);
  EXPECT_EQ(panel_->table()->marketModel().rowCount(), 6);
}

// The first click on a row only selects it; a later click on the row that is already selected
// opens it. Moving from row 1 to row 3 is therefore still a selection, although it is the second
// click.
TEST_F(OptionalViewTest, ASecondReleaseOnTheSelectedRowOpensTheStockPage) {
  load(codes_);
  clickRow(1);
  EXPECT_TRUE(state().stockList[1]->isSelected);
  EXPECT_EQ(state().selectedIndex, 1);
  QTest::qWait(150);
  clickRow(3);
  EXPECT_FALSE(state().stockList[1]->isSelected);
  EXPECT_TRUE(state().stockList[3]->isSelected);
  spin(50);
  EXPECT_TRUE(jumped_.isEmpty());
  QTest::qWait(150);
  clickRow(3);
  ASSERT_TRUE(waitUntil([&] { return !jumped_.isEmpty(); }));
  // Exactly one choice: neither the load nor the two selecting clicks announced a stock.
  ASSERT_EQ(chosenStocks_.size(), 1);
  EXPECT_EQ(chosenStocks_.first().stock, state().stockList[3]);
  EXPECT_FALSE(chosenStocks_.first().onlyWhenEmpty);
  EXPECT_EQ(jumped_, QList<int>{2});
}

// The selection stops at both ends of the list instead of wrapping round.
TEST_F(OptionalViewTest, ArrowKeysMoveTheSelectionAndEnterOpensIt) {
  load(codes_);
  clickRow(0);
  QTest::keyClick(table(), Qt::Key_Up);
  EXPECT_EQ(state().selectedIndex, 0);
  QTest::keyClick(table(), Qt::Key_Down);
  QTest::keyClick(table(), Qt::Key_Down);
  EXPECT_EQ(state().selectedIndex, 2);
  EXPECT_TRUE(state().stockList[2]->isSelected);
  EXPECT_FALSE(state().stockList[0]->isSelected);
  // More presses than there are rows: from row 2 the selection reaches row 5, the last of six,
  // after three of them and stays there.
  for (int i = 0; i < 10; ++i) QTest::keyClick(table(), Qt::Key_Down);
  EXPECT_EQ(state().selectedIndex, 5);
  // F5 opens the selected row just as a second click on it does.
  QTest::keyClick(table(), Qt::Key_F5);
  ASSERT_TRUE(waitUntil([&] { return !jumped_.isEmpty(); }));
  EXPECT_EQ(chosenStocks_.last().stock, state().stockList[5]);
}

// Follows one rule through both widgets: 0, then 3 by the page's price title, 4 by the panel's, 1
// by the panel's name title and 2 by the page's index title.
TEST_F(OptionalViewTest, TitleTapsSortThePageAndThePanelAlike) {
  load(codes_);
  // Rule 0: inner codes ascending.
  QStringList sorted = codes_;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(shownCodes(), sorted);
  double last = 1;
  for (const QString& c : codes_) {
    // The map and the shown list share their row objects, so a price set here is the one the sort
    // compares. The prices run 1 to 6 in the order of codes_, so descending gives codes_ reversed
    // and ascending gives codes_ itself.
    const auto row = state().stockListMaps.value(c);
    row->lastPrice = last;
    last += 1;
  }
  clickTitle(table(), MarketState::kLastPrice);
  EXPECT_EQ(state().sortRule(), 3);
  EXPECT_EQ(shownCodes(), (QStringList{codes_[5], codes_[4], codes_[3], codes_[2], codes_[1], codes_[0]}));
  EXPECT_EQ(model().cell(0, MarketState::kCode).text, state().stockList[0]->code);
  // The panel's price title is the same column: ascending next.
  clickTitle(panel_->table(), MarketState::kLastPrice);
  EXPECT_EQ(state().sortRule(), 4);
  EXPECT_EQ(shownCodes(), codes_);
  EXPECT_EQ(panel_->table()->marketModel().stock(0).innerCode, codes_[0]);
  // The panel's name title sorts by code; "序号" on the page acts as "代码".
  clickTitle(panel_->table(), MarketState::kName);
  EXPECT_EQ(state().sortRule(), 1);
  clickTitle(table(), MarketState::kIndex);
  EXPECT_EQ(state().sortRule(), 2);
  EXPECT_EQ(shownCodes(), sorted);
}

// The buttons are, by index, all, 沪深, Hong Kong and US. They narrow the page's rows only; the
// panel keeps all six whichever is chosen.
TEST_F(OptionalViewTest, MarketButtonsShowTheirRowsAndPushesReachOnlyThose) {
  load(codes_);
  TdChooseMarketBtn* hk = page_->marketButtons()[2];
  QTest::mouseClick(hk, Qt::LeftButton, {}, QPoint(60, 16));
  EXPECT_EQ(state().marketType, OptionalState::kHk);
  EXPECT_TRUE(hk->button().isSelected);
  EXPECT_FALSE(page_->marketButtons()[0]->button().isSelected);
  // Places 2 and 4 of codes_ are the two Hong Kong stocks, here in code order under rule 0.
  EXPECT_EQ(shownCodes(), (QStringList{codes_[2], codes_[4]}));
  EXPECT_EQ(model().rowCount(), 2);
  EXPECT_EQ(panel_->table()->marketModel().rowCount(), 6);

  // A push for a US row changes nothing, also not in the panel.
  const auto us = state().stockUSListMaps.first();
  logic().handleMarket(quoteOf(*us, 50, 1));
  EXPECT_EQ(us->updateTime, QString());
  // The same kind of quote for a Hong Kong row, which is shown, does arrive; this proves that the
  // US push was held back by the market and not by its content.
  logic().handleMarket(quoteOf(*state().stockList[0], 50, 1));
  EXPECT_EQ(model().cell(0, MarketState::kLastPrice).text, QStringLiteral("50.00"));
  EXPECT_EQ(model().cell(0, MarketState::kUpdateTime).text, QStringLiteral("2026-12-15 10:00:00.000"));

  // 沪深 has no rows: the empty state; then back to all.
  QTest::mouseClick(page_->marketButtons()[1], Qt::LeftButton, {}, QPoint(60, 16));
  EXPECT_EQ(shownCodes(), (QStringList{codes_[1], codes_[3]}));
  // 99 belongs to no button, so the page has no rows left and shows its empty state. The panel
  // still has its rows and does not.
  logic().changeMarket(99);
  EXPECT_TRUE(page_->emptyState()->isVisible());
  EXPECT_FALSE(panel_->emptyState()->isVisible());
  QTest::mouseClick(page_->marketButtons()[0], Qt::LeftButton, {}, QPoint(60, 16));
  EXPECT_EQ(model().rowCount(), 6);
}

// Uses a Hong Kong row, found by its object because sorting by code has moved it away from its
// place in codes_.
TEST_F(OptionalViewTest, CellsShowDashesForMissingLimitsAndThePanelTagsItsMarkets) {
  load(codes_);
  // Limits for every market: "--" while unset, then the price in the up colour.
  const int hk = int(state().stockList.indexOf(state().stockListMaps.value(codes_[2])));
  EXPECT_EQ(model().cell(hk, MarketState::kLimitUp).text, QStringLiteral("--"));
  EXPECT_EQ(model().cell(hk, MarketState::kLimitUp).color, TdColorConfig().COLOR_FFFFFF_2222222);
  EXPECT_EQ(model().cell(hk, MarketState::kLimitDown).text, QStringLiteral("--"));
  StockInfo& row = *state().stockList[hk];
  // Written straight into the row without telling the model. The next call of cell() shows it,
  // because the model reads the row each time it is asked.
  row.limitUpPrice = 12.5;
  EXPECT_EQ(model().cell(hk, MarketState::kLimitUp).text, QStringLiteral("12.50"));
  EXPECT_EQ(model().cell(hk, MarketState::kLimitUp).color, TdFixedColors::rise());
  // The list's values until a quote comes.
  EXPECT_EQ(model().cell(hk, MarketState::kLastPrice).text, QStringLiteral("10.00"));
  EXPECT_EQ(model().cell(hk, MarketState::kRiseNum).text, QStringLiteral("+0.50"));
  EXPECT_EQ(model().cell(hk, MarketState::kBidQty).text, QStringLiteral("0"));
  EXPECT_EQ(model().cell(hk, MarketState::kUpdateTime).text, QString());

  // The tag and its colour depend on the market number alone, so no panel is needed to ask for
  // them. An unknown number gives an empty tag.
  EXPECT_EQ(OptionalListView::getMarket(QStringLiteral("101")), QStringLiteral("SH"));
  EXPECT_EQ(OptionalListView::getMarket(QStringLiteral("102")), QStringLiteral("SZ"));
  EXPECT_EQ(OptionalListView::getMarket(QStringLiteral("103")), QStringLiteral("HK"));
  EXPECT_EQ(OptionalListView::getMarket(QStringLiteral("105")), QStringLiteral("US"));
  EXPECT_EQ(OptionalListView::getColor(QStringLiteral("106")), QColor::fromRgba(0xFF946CDE));
  EXPECT_EQ(OptionalListView::getMarket(QStringLiteral("999")), QString());
}

// A row without a quote yet shows zeros and "--" for its limits; its first
// quote fills them all and sweeps no cell, while the next change does.
TEST_F(OptionalViewTest, ARowsFirstQuoteFlashesNoCell) {
  // The start-up cache's own record, changed before the load because replyOf() copies its prices
  // into the reply. Zeroed afterwards, the row would still show the old list price.
  StockInfo& listed = **platform::Get::find<SplashLogic>().state().stockListMaps.find(codes_[1]);
  listed.lastPrice = 0.0;
  listed.riseNum = 0.0;
  listed.risePercent = 0.0;
  listed.preClosePrice = 0;
  load(codes_);
  qint64 now = 100000;
  // The model takes its time from this variable, so the test decides when time passes and the
  // flash does not depend on the machine's speed.
  model().setClock([&now] { return now; });
  const int row = int(state().stockList.indexOf(state().stockListMaps.value(codes_[1])));
  // indexOf() gives -1 for a missing row, which would make the list access below invalid.
  ASSERT_GE(row, 0);
  const StockInfo& fresh = *state().stockList[row];
  ASSERT_EQ(model().cell(row, MarketState::kLastPrice).text, QStringLiteral("0.00"));
  ASSERT_EQ(model().cell(row, MarketState::kLimitUp).text, QStringLiteral("--"));

  // Last 12.34 and change 0.34 make the previous close 12.00, and 0.34 of 12.00 is the 2.83
  // percent set next.
  HqMsg::YsHqInfo quote = quoteOf(fresh, 12.34, 0.34);
  quote.set_qchangerate(2.83);
  quote.set_qopeningprice(12.1);
  quote.set_qhighprice(12.5);
  quote.set_qlowprice(11.9);
  quote.add_qbidprice(12.33);
  quote.add_qaskprice(12.35);
  quote.set_qlimitupprice(13.2);
  quote.set_qlimitdownprice(10.8);
  logic().handleMarket(quote);
  // Checks both halves for each column that can flash: the quote did fill the cell, and the change
  // from its placeholder did not count as a movement.
  for (const int column : MarketTableModel::kFlashColumns) {
    SCOPED_TRACE(column);
    const MarketTableModel::Cell cell = model().cell(row, column);
    EXPECT_NE(cell.text, QStringLiteral("--"));
    EXPECT_EQ(cell.flash, 0);
  }

  // The second quote differs only in its upper limit, 13.2 to 13.3. As the row already has a
  // quote, this change does flash.
  now += 10;
  quote.set_qlimitupprice(13.3);
  logic().handleMarket(quote);
  EXPECT_GT(model().cell(row, MarketState::kLimitUp).flash, 0);
}

// The panel moves the page's selection, but hands the row to its host's callbacks instead of
// opening the stock page itself.
TEST_F(OptionalViewTest, ThePanelSharesTheSelectionAndHandsRowsToItsHost) {
  load(codes_);
  clickRow(2);  // the page's third row
  panel_->table()->setFocus();
  // Moves on from row 2, which was selected in the page, to row 3. A key move reaches the host
  // through the same callback as a click.
  QTest::keyClick(panel_->table(), Qt::Key_Down);
  ASSERT_EQ(panelClicks_.size(), 1);
  // From the same index of the all-rows list.
  EXPECT_EQ(panelClicks_.first(), state().stockAllListMaps[3]);
  EXPECT_EQ(state().selectedIndex, 3);
  // Enter and F5 do nothing in the panel.
  QTest::keyClick(panel_->table(), Qt::Key_Return);
  QTest::keyClick(panel_->table(), Qt::Key_F5);
  spin(50);
  EXPECT_TRUE(jumped_.isEmpty());

  clickRow(panel_->table(), 5, MarketState::kName);
  ASSERT_EQ(panelClicks_.size(), 2);
  EXPECT_EQ(panelClicks_.last(), state().stockAllListMaps[5]);
  QTest::qWait(120);
  // Row 5 is already selected, so this click counts as the double click, even though it lands in
  // another column than the first.
  clickRow(panel_->table(), 5, MarketState::kLastPrice);
  ASSERT_EQ(panelDoubleClicks_.size(), 1);
  EXPECT_EQ(panelDoubleClicks_.first(), state().stockAllListMaps[5]);
  EXPECT_EQ(panel_->table()->rowHeight(), OptionalState::kPanelRowHeight);
}

// The market, the rule and the selected button must survive the retitling of the widgets.
TEST_F(OptionalViewTest, ALanguageSwitchKeepsTheChosenButtonRowsAndRule) {
  load(codes_);
  logic().onChooseMarket(3);
  // Titles are passed in Chinese whatever the language; from rule 0 this one gives 5, the
  // descending rule of its column.
  logic().sort(QStringLiteral("涨跌"));
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  // The locale is switched before the event is fired, so that widgets reacting to it already find
  // the English texts.
  eventbus().fire(EventLanguage{});
  ASSERT_TRUE(waitUntil([&] { return page_->marketButtons()[0]->button().title == QStringLiteral("All"); }));
  EXPECT_TRUE(page_->marketButtons()[3]->button().isSelected);
  EXPECT_EQ(state().marketType, OptionalState::kUs);
  EXPECT_EQ(state().sortRule(), 5);
  EXPECT_EQ(model().headerData(MarketState::kLastPrice, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("Price"));
  // This title stays Chinese in the English locale, unlike the price title above.
  EXPECT_EQ(model().headerData(MarketState::kLimitUp, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("涨停"));
  EXPECT_EQ(panel_->table()->marketModel().headerData(MarketState::kName, Qt::Horizontal, Qt::DisplayRole),
            QStringLiteral("Name/Code"));
}

}  // namespace
