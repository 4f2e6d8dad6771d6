// The market list driven offscreen with real clicks, keys and the wheel:
// its columns per market, selection and the double click that opens the
// stock page, the keys, the window following the scrolling, the sub-market
// list, the language switch, and the cells with their flash.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/config/app_theme.h"
#include "common/config/deployment_settings.h"
#include "market_test_support.h"
#include "pages/market/market_page.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/protobuf/HqMsg.pb.h"
#include "support/test_helpers.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/messages.h"
#include "widgets/choose_market_btn.h"
#include "widgets/market_item_delegate.h"
#include "widgets/market_table_model.h"
#include "widgets/market_table_view.h"

namespace {

using testing_support::spin;
using testing_support::waitUntil;

// Each market gets 120 instruments. The start list joins two markets, so it has 240 rows, rows 0
// to 119 from the first and 120 onwards from the second. That makes row kPerMarket the first row
// of the second market, and it leaves row 100 far enough down to move the quote window away from
// the top.
constexpr int kPerMarket = 120;

// Shows a real MarketPage in its own window and records the two events that opening a stock fires.
// Tests act through clicks, keys or direct calls to the controller, then read the controller's
// state, the model's cells or the painted pixels.
class MarketPageViewTest : public ::testing::Test {
 protected:
  // The order matters: the language is set and the splash state filled before the page is built,
  // because the page reads its titles and its first rows from them. Tests then find rows without
  // choosing a market first.
  void SetUp() override {
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    // Points the settings at a path under the test's temporary root, so settings from the machine
    // running the test play no part.
    DeploymentSettings::setFilePathForTests(roots_.root() + QStringLiteral("/none.ini"));
    SplashState& splash = platform::Get::put<SplashLogic>().state();
    market_test::fillMarkets(splash, kPerMarket);
    window_ = std::make_unique<QWidget>();
    AppTheme::apply(window_.get());
    auto* column = new QVBoxLayout(window_.get());
    column->setContentsMargins(0, 0, 0, 0);
    page_ = new MarketPage(window_.get());
    column->addWidget(page_);
    // At 1366 px the window is narrower than the columns of either list (1872 and 1676 px), so the
    // right-hand columns start out of sight.
    window_->resize(1366, 800);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // The handlers append to the fixture's lists, so a test can check how many events came as well
    // as what they carried.
    chosen_ = eventbus().on<EventChooseStock>([this](const EventChooseStock& e) { chosen_stocks_.append(e.stock); });
    jumps_ = eventbus().on<EventJumpPageView>([this](const EventJumpPageView& e) { jumped_.append(e.index); });
  }
  void TearDown() override {
    // The window goes first and takes the page with it, while the registry still holds the splash
    // controller whose state the page works on.
    window_.reset();
    platform::Get::reset();
    // The settings path and the language belong to the whole process. They are put back here
    // because a later test would otherwise inherit them, for instance the English set by the
    // language test.
    DeploymentSettings::setFilePathForTests({});
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
  }

  MarketLogic& logic() { return page_->logic(); }
  MarketState& state() { return logic().state(); }
  MarketTableView* table() { return page_->table(); }
  QWidget* viewport() { return table()->viewport(); }
  MarketTableModel& model() { return table()->marketModel(); }

  // The centre of `row`'s cell in `column`, in the viewport.
  QPoint cellCentre(int row, int column = MarketState::kName) {
    // visualRect follows the current scroll position, so a row has to be scrolled into sight
    // before its centre is a point that can be clicked.
    return table()->visualRect(model().index(row, column)).center();
  }
  void clickRow(int row) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellCentre(row)); }
  // Sends one raw mouse event, for drags that QTest's click cannot express. The buttons argument
  // is what is held once the event has happened: the left button for a press or a move,
  // Qt::NoButton for a release.
  void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, viewport()->mapTo(window_.get(), at), viewport()->mapToGlobal(at), Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &event);
  }
  void key(Qt::Key k) { QTest::keyClick(table(), k); }
  void clickButton(int index) {
    // The point has to lie inside the button, whose drop-down list hangs 32 px below its top; y 16
    // is half of that.
    TdChooseMarketBtn* button = page_->marketButtons()[index];
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(60, 16));
  }
  int visibleWidth() {
    int width = 0;
    // Sums the columns on show, so hiding the two limit columns is visible as a smaller total.
    for (int c = 0; c < MarketState::kColumnCount; ++c)
      if (!table()->isColumnHidden(c)) width += table()->horizontalHeader()->sectionSize(c);
    return width;
  }

  testing_support::TempRoots roots_;
  std::unique_ptr<QWidget> window_;
  // Owned by window_ through the Qt parent, so it dangles once TearDown has reset the window.
  MarketPage* page_ = nullptr;
  Subscription chosen_, jumps_;
  // Holds the shared pointers themselves, so a test can check that the event carried the very
  // object of the row and not an equal copy.
  QList<std::shared_ptr<StockInfo>> chosen_stocks_;
  QList<int> jumped_;
};

// Builds a push for the stock, matched to its row by innerCode. Opening, high, low, ask and limit
// prices stay unset, and a test that needs them adds them. The time stamp is fixed; tests look at
// whether a row's updateTime is still empty to tell if a push was taken.
HqMsg::YsHqInfo quoteOf(const StockInfo& stock, double last, double change) {
  HqMsg::YsHqInfo quote;
  quote.set_contractno1(stock.innerCode.toStdString());
  quote.set_tapidtstamp("2026-12-15 10:00:00.000");
  quote.set_qlastprice(last);
  quote.set_qchangevalue(change);
  // The percentage is taken on the previous close, last - change. For 10.01 and 0.51 that is 0.51
  // / 9.50 * 100, about 5.37. The two arguments must differ, or the divisor is zero.
  quote.set_qchangerate(change / (last - change) * 100);
  quote.set_qpreclosingprice(last - change);
  // The bid fields are repeated, so one entry stands for the best bid; clearing the price list
  // gives a push with no bid.
  quote.add_qbidprice(last - 0.01);
  quote.add_qbidqty(1200);
  quote.set_qtotalqty(2500000);
  return quote;
}

TEST_F(MarketPageViewTest, TheShanghaiShenzhenListShowsAllColumnsAndHongKongLeavesOutTheLimits) {
  EXPECT_EQ(model().rowCount(), 2 * kPerMarket);
  EXPECT_EQ(visibleWidth(), 1872);
  EXPECT_EQ(table()->verticalHeader()->defaultSectionSize(), MarketState::kRowHeight);
  EXPECT_EQ(model().headerData(MarketState::kLimitUp, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("涨停"));

  // This button has no list to open: one click switches the market at once, which is why the state
  // is checked without waiting.
  clickButton(1);
  EXPECT_EQ(state().market, MarketState::kHk);
  EXPECT_EQ(state().businType, 5);
  EXPECT_EQ(model().rowCount(), kPerMarket);
  // 1872 - 1676 = 196 px, the width of the two limit columns that are hidden.
  EXPECT_EQ(visibleWidth(), 1676);
  EXPECT_TRUE(table()->isColumnHidden(MarketState::kLimitUp));
  EXPECT_TRUE(table()->isColumnHidden(MarketState::kLimitDown));
  // The model blanks the cell as well, so the value is gone even for code that reads a hidden
  // column.
  EXPECT_EQ(model().cell(0, MarketState::kLimitUp).text, QString());
  EXPECT_TRUE(page_->marketButtons()[1]->button().isSelected);
  EXPECT_FALSE(page_->marketButtons()[0]->button().isSelected);
}

TEST_F(MarketPageViewTest, ASecondReleaseOnTheSelectedRowOpensTheStockPage) {
  clickRow(2);
  EXPECT_TRUE(state().row(2)->isSelected);
  EXPECT_EQ(state().selectedIndex, 2);
  QTest::qWait(150);
  // The first release only selected the row. This one falls on the row already selected, and that
  // is what opens it.
  clickRow(2);
  ASSERT_TRUE(waitUntil([&] { return !jumped_.isEmpty(); }));
  ASSERT_EQ(chosen_stocks_.size(), 1);
  EXPECT_EQ(chosen_stocks_.first(), state().row(2));
  // Comparing the whole list also catches a second jump. Page 2 is the stock page.
  EXPECT_EQ(jumped_, QList<int>{2});
}

TEST_F(MarketPageViewTest, ReleasesOnTwoRowsSelectTheSecondAndADragSelectsNothing) {
  clickRow(1);
  QTest::qWait(150);
  clickRow(4);
  // Gives a wrongly fired event time to arrive; without the wait the empty check could pass too
  // early.
  spin(50);
  EXPECT_TRUE(chosen_stocks_.isEmpty());
  EXPECT_FALSE(state().row(1)->isSelected);
  EXPECT_TRUE(state().row(4)->isSelected);

  // Six pixels straight away from the window's origin.
  const QPoint at = cellCentre(6);
  const QPointF inWindow = viewport()->mapTo(window_.get(), at);
  // Lengthens the vector from the window's origin by six. For (300, 400), of length 500, the
  // factor is 1.012 and the result (303.6, 404.8), rounded to (304, 405). The pointer and its
  // distance from the origin thus change by about the same amount, so either way of measuring sees
  // the drag.
  const QPointF away = inWindow * (1 + 6 / std::hypot(inWindow.x(), inWindow.y()));
  const QPoint moved = viewport()->mapFrom(window_.get(), away.toPoint());
  mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
  mouse(QEvent::MouseMove, moved, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, moved, Qt::NoButton);
  // The drag neither selects row 6 nor drops the selection made before it.
  EXPECT_FALSE(state().row(6)->isSelected);
  EXPECT_TRUE(state().row(4)->isSelected);
  EXPECT_EQ(state().selectedIndex, 4);
}

TEST_F(MarketPageViewTest, ArrowKeysMoveTheSelectionIntoSightAndEnterOpensIt) {
  clickRow(0);
  // Up on the first row leaves the selection where it is instead of clearing or wrapping it.
  key(Qt::Key_Up);
  EXPECT_TRUE(state().row(0)->isSelected);
  EXPECT_EQ(state().selectedIndex, 0);

  // Whole rows that fit, rounded down. If 20 fit, the 23 presses from row 0 end on row 23, past
  // the lower edge, so the list has to scroll.
  const int visibleRows = viewport()->height() / MarketState::kRowHeight;
  for (int i = 0; i < visibleRows + 3; ++i) key(Qt::Key_Down);
  const int selected = visibleRows + 3;
  EXPECT_EQ(state().selectedIndex, selected);
  EXPECT_TRUE(state().row(selected)->isSelected);
  EXPECT_FALSE(state().row(0)->isSelected);
  // The selected row's bottom ends at the list's bottom.
  ASSERT_TRUE(waitUntil([&] {
    // (selected + 1) * kRowHeight is the row's lower edge in the content. Subtracting the viewport
    // height gives the smallest scroll in pixels that shows the whole row.
    return table()->verticalScrollBar()->value() ==
           (selected + 1) * MarketState::kRowHeight - viewport()->height();
  }));

  key(Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return !jumped_.isEmpty(); }));
  EXPECT_EQ(chosen_stocks_.first(), state().row(selected));

  // Down on the last row does nothing.
  state().selectedIndex = model().rowCount() - 1;
  // The index was set directly to 239, the last of 240 rows, which spares pressing the key all the
  // way down.
  key(Qt::Key_Down);
  EXPECT_EQ(state().selectedIndex, model().rowCount() - 1);
}

TEST_F(MarketPageViewTest, PageKeysAndTheWheelScrollAndTheWindowFollowsAfterThePause) {
  QScrollBar* bar = table()->verticalScrollBar();
  key(Qt::Key_PageDown);
  key(Qt::Key_PageDown);
  // One page is exactly the viewport's height in pixels, not a number of whole rows.
  EXPECT_EQ(bar->value(), 2 * viewport()->height());
  const int first = table()->firstVisibleRow();
  // The scroll must go beyond this threshold, or the wait below would be for a window that has no
  // reason to move.
  ASSERT_GT(first, MarketState::kWindowMoveRows);
  // Scrolling alone leaves the quote window as it was; it moves after the pause, to start
  // kWindowAbove rows above the first visible row.
  EXPECT_EQ(logic().window(), std::make_pair(0, 40));
  ASSERT_TRUE(waitUntil([&] { return logic().window().first == first - MarketState::kWindowAbove; }, 3000));
  EXPECT_EQ(state().firstIndex, first);

  key(Qt::Key_PageUp);
  EXPECT_EQ(bar->value(), viewport()->height());

  // The wheel back to the top: the window returns to row 0.
  for (int i = 0; i < 20; ++i) {
    // An angle delta of 120 is one notch of a common wheel, and a positive one scrolls up. The
    // pixel delta is left empty, so the angle is what counts.
    QWheelEvent wheel(QPointF(100, 100), viewport()->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &wheel);
  }
  // Twenty notches are more than the one page left to scroll, so the bar stops at its minimum.
  EXPECT_EQ(bar->value(), 0);
  // Near the top there are no rows above to include, so the window starts at 0 and not at a
  // negative row.
  ASSERT_TRUE(waitUntil([&] { return logic().window() == std::make_pair(0, 40); }, 3000));
}

TEST_F(MarketPageViewTest, TheSubMarketListChoosesAMarketAndATapBesideItOnlyClosesIt) {
  clickButton(0);
  ASSERT_TRUE(page_->dropDown());
  EXPECT_TRUE(state().marketBtn[0].isDropDownOpen);
  TdMarketDropDown* list = page_->dropDown()->list();
  // Both corners are mapped to the window, since the list and the button have different parents
  // and their own positions could not be compared.
  EXPECT_EQ(list->mapTo(window_.get(), QPoint(0, 0)), page_->marketButtons()[0]->mapTo(window_.get(), QPoint(0, 32)));
  QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(40, 45));  // the second entry
  // dropDown() turns null once the list has closed, so the list pointer taken above must not be
  // used from here on.
  ASSERT_TRUE(waitUntil([&] { return !page_->dropDown(); }));
  EXPECT_EQ(state().market, MarketState::kShanghai);
  EXPECT_EQ(state().businType, 2);
  // The button takes over the name of the sub-market chosen from its list.
  EXPECT_EQ(page_->marketButtons()[0]->button().title, QStringLiteral("上海主板"));
  EXPECT_TRUE(page_->marketButtons()[0]->button().isSelected);
  EXPECT_FALSE(state().marketBtn[0].isDropDownOpen);

  clickButton(2);
  ASSERT_TRUE(page_->dropDown());
  // The click goes to the drop-down widget itself, which reaches beyond its list; a tap there
  // closes it and leaves the market alone.
  QTest::mouseClick(page_->dropDown(), Qt::LeftButton, {}, QPoint(900, 500));
  ASSERT_TRUE(waitUntil([&] { return !page_->dropDown(); }));
  EXPECT_FALSE(state().marketBtn[2].isDropDownOpen);
  EXPECT_EQ(state().market, MarketState::kShanghai);

  // An open list goes with the page.
  clickButton(2);
  ASSERT_TRUE(page_->dropDown());
  page_->hide();
  // Hiding the page closes the list at once, so there is nothing to wait for.
  EXPECT_FALSE(page_->dropDown());
  EXPECT_FALSE(state().marketBtn[2].isDropDownOpen);
}

TEST_F(MarketPageViewTest, ALanguageSwitchKeepsTheMarketShownAndItsButton) {
  // Three choices in a row leave a chosen sub-market behind on button 0 and the shown market on
  // button 2. The switch must keep both, not just the one on show.
  logic().onChooseSubMarket(0, 2);  // 深证主板
  clickButton(1);                   // 港股
  logic().onChooseSubMarket(2, 3);  // 纳斯达克
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  // Fired after the locale has changed, so whoever rebuilds titles on this event reads the new
  // language.
  eventbus().fire(EventLanguage{});
  ASSERT_TRUE(waitUntil([&] { return page_->marketButtons()[2]->button().title == QStringLiteral("NASDAQ"); }));
  EXPECT_TRUE(page_->marketButtons()[2]->button().isSelected);
  EXPECT_EQ(page_->marketButtons()[0]->button().title, QStringLiteral("SZSE"));
  EXPECT_EQ(page_->marketButtons()[1]->button().title, QStringLiteral("HK"));
  EXPECT_EQ(state().market, MarketState::kNasdaq);
  EXPECT_TRUE(table()->isColumnHidden(MarketState::kLimitUp));
  EXPECT_EQ(model().headerData(MarketState::kLastPrice, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("Price"));
  // This heading is expected to read the same after the switch, unlike the price heading above.
  EXPECT_EQ(model().headerData(MarketState::kLimitUp, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("涨停"));
  // The chosen entry is still the marked one.
  EXPECT_TRUE(state().marketBtn[2].subItems[3].isSelected);
}

TEST_F(MarketPageViewTest, CellsShowTheirValuesInTheirColours) {
  SplashState& splash = platform::Get::find<SplashLogic>().state();
  StockInfo& flat = *state().row(0);
  flat.riseNum = 0.0;
  flat.risePercent = 0.0;
  flat.tradeState = 1;
  EXPECT_EQ(model().cell(0, MarketState::kRiseNum).text, QStringLiteral("0.00"));
  // The price takes its colour from the sign of the rise: neutral at 0, the fall colour for the
  // push of -0.2 further down.
  EXPECT_EQ(model().cell(0, MarketState::kLastPrice).color, TdColorConfig().COLOR_FFFFFF_2222222);
  EXPECT_EQ(model().cell(1, MarketState::kRiseNum).text, QStringLiteral("+0.50"));
  EXPECT_EQ(model().cell(1, MarketState::kRisePercent).color, TdFixedColors::rise());
  // Before any quote: the list's price, zeros elsewhere.
  EXPECT_EQ(model().cell(1, MarketState::kLastPrice).text, QStringLiteral("10.00"));
  EXPECT_EQ(model().cell(1, MarketState::kBidPrice).text, QStringLiteral("0.00"));
  EXPECT_EQ(model().cell(1, MarketState::kTotalQty).text, QStringLiteral("0"));
  // The index column counts from one, so row 1 shows 2.
  EXPECT_EQ(model().cell(1, MarketState::kIndex).text, QStringLiteral("2"));
  // Market "101" is known, "102" is not.
  EXPECT_EQ(model().cell(0, MarketState::kMarket).text, QStringLiteral("上交所"));
  EXPECT_EQ(model().cell(kPerMarket, MarketState::kMarket).text, QStringLiteral("--"));
  (void)splash;

  // A push with an empty bid list leaves the bid price at 0.
  HqMsg::YsHqInfo quote = quoteOf(*state().row(3), 11.5, -0.2);
  quote.clear_qbidprice();
  logic().handleMarket(quote);
  // The row keeps a list holding one 0 rather than an empty list.
  EXPECT_EQ(state().row(3)->bidPrices, QList<double>{0});
  EXPECT_EQ(model().cell(3, MarketState::kLastPrice).text, QStringLiteral("11.50"));
  EXPECT_EQ(model().cell(3, MarketState::kRiseNum).text, QStringLiteral("-0.20"));
  EXPECT_EQ(model().cell(3, MarketState::kLastPrice).color, TdFixedColors::fall());
  // Large volumes are shown in units of ten thousand: 2500000 / 10000 = 250.00.
  EXPECT_EQ(model().cell(3, MarketState::kTotalQty).text, QStringLiteral("250.00万"));
  // A push for a row of another market changes nothing.
  logic().handleMarket(quoteOf(*(splash.hkStockListMaps.begin())->second, 50, 1));
  // An empty updateTime shows that the push never reached the stock, though the stock is in the
  // splash state.
  EXPECT_EQ((splash.hkStockListMaps.begin())->second->updateTime, QString());
}

TEST_F(MarketPageViewTest, AChangedPriceSweepsOnceAndZerosOrFirstValuesDoNot) {
  qint64 now = 100000;
  // Sweeps are timed by this clock, so the test sets their progress by hand and does not depend on
  // the machine's speed.
  model().setClock([&now] { return now; });

  logic().handleMarket(quoteOf(*state().row(1), 10.01, 0.51));
  EXPECT_GT(model().cell(1, MarketState::kLastPrice).flash, 0);
  // The plain volume column never sweeps (its colour has no flash).
  EXPECT_EQ(TextChangeAnimation::flashColor(model().cell(1, MarketState::kTotalQty).color).alpha(), 0);

  now += 300;
  logic().handleMarket(quoteOf(*state().row(1), 10.02, 0.52));
  // The second push does not restart the running sweep. 300 ms of its 1000 have passed since the
  // first push, hence 0.3; at 999 ms it is 0.999, and at 1000 it has ended and reads 0.
  EXPECT_DOUBLE_EQ(model().cell(1, MarketState::kLastPrice).flash, 0.3);
  now += 699;
  EXPECT_GT(model().cell(1, MarketState::kLastPrice).flash, 0.99);
  now += 1;
  EXPECT_EQ(model().cell(1, MarketState::kLastPrice).flash, 0);

  // The same text again: no sweep.
  logic().handleMarket(quoteOf(*state().row(1), 10.02, 0.52));
  EXPECT_EQ(model().cell(1, MarketState::kLastPrice).flash, 0);

  // From "0.00": no sweep. The row shows 0.00 when it comes into the window.
  StockInfo& zero = *state().row(2);
  zero.lastPrice = 0.0;
  // Moving the window away and back makes the row enter it again, so the model takes 0.00 as the
  // text shown before. Without that it would compare the push with the older price.
  logic().getStockMarketInit(100);
  logic().getStockMarketInit(0);
  logic().handleMarket(quoteOf(zero, 12.34, 0.1));
  EXPECT_EQ(model().cell(2, MarketState::kLastPrice).flash, 0);
  EXPECT_EQ(model().cell(2, MarketState::kLastPrice).text, QStringLiteral("12.34"));
}

// A row that had no quote yet shows zeros; its first quote fills every
// price cell at once and sweeps none of them, while the next change does.
TEST_F(MarketPageViewTest, ARowsFirstQuoteFlashesNoCell) {
  qint64 now = 100000;
  model().setClock([&now] { return now; });
  StockInfo& fresh = *state().row(3);
  fresh.lastPrice = 0.0;
  fresh.riseNum = 0.0;
  fresh.risePercent = 0.0;
  fresh.preClosePrice = 0;
  logic().getStockMarketInit(100);
  logic().getStockMarketInit(0);

  HqMsg::YsHqInfo quote = quoteOf(fresh, 12.34, 0.34);
  // These fields are filled so that each flashing column gets a value other than 0.00; a column
  // left at zero would fail the text check in the loop.
  quote.set_qopeningprice(12.1);
  quote.set_qhighprice(12.5);
  quote.set_qlowprice(11.9);
  quote.add_qaskprice(12.35);
  quote.add_qaskqty(800);
  quote.set_qlimitupprice(13.2);
  quote.set_qlimitdownprice(10.8);
  logic().handleMarket(quote);
  for (const int column : MarketTableModel::kFlashColumns) {
    SCOPED_TRACE(column);
    const MarketTableModel::Cell cell = model().cell(3, column);
    EXPECT_NE(cell.text, QStringLiteral("0.00"));
    EXPECT_EQ(cell.flash, 0);
  }

  now += 10;
  // The other fields stay as they were, so the step from 12.34 to 12.35 is what starts the sweep.
  quote.set_qlastprice(12.35);
  logic().handleMarket(quote);
  EXPECT_GT(model().cell(3, MarketState::kLastPrice).flash, 0);
}

TEST_F(MarketPageViewTest, ABurstOfPushesIsOneRepaintOfTheDirtyRows) {
  // Lets the repaints of the start pass before counting begins.
  spin(100);
  QSignalSpy repaints(&model(), &QAbstractItemModel::dataChanged);
  for (int i = 0; i < 200; ++i) {
    // Spreads the 200 pushes over rows 5 to 14, twenty for each row.
    const int row = 5 + i % 10;
    logic().handleMarket(quoteOf(*state().row(row), 10 + i * 0.01, 0.5));
  }
  // A push only marks its row; the signal comes from a later turn of the event loop, which is how
  // a burst becomes one repaint.
  EXPECT_EQ(repaints.size(), 0);
  ASSERT_TRUE(waitUntil([&] { return repaints.size() >= 1; }));
  const QModelIndex top = repaints.first().at(0).value<QModelIndex>();
  const QModelIndex bottom = repaints.first().at(1).value<QModelIndex>();
  EXPECT_EQ(top.row(), 5);
  EXPECT_EQ(bottom.row(), 14);
  // While the sweeps run, at most one repaint per frame.
  repaints.clear();
  spin(500);
  // The extra one allows for a frame that falls on the edge of the 500 ms. The real clock runs
  // here, and the sweeps last long enough to cover the span.
  EXPECT_LE(repaints.size(), 500 / MarketTableModel::kFrameMs + 1);
  EXPECT_GE(repaints.size(), 5);
}

// Collects the areas of the list's paints.
class PaintSpy : public QObject {
 public:
  QRegion painted;
  bool eventFilter(QObject*, QEvent* event) override {
    // Adds up over all paints until a test clears it. Returning false afterwards lets the paint go
    // ahead.
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// The list paints only the cells that changed. Whatever changes, what the
// window shows afterwards must be what a paint of the whole list shows: a
// cell left out of a repaint would still show its old text, colour, ground
// or sweep.
TEST_F(MarketPageViewTest, WhatTheListShowsAfterEachChangeIsAWholePaintOfIt) {
  qint64 now = 100000;
  model().setClock([&now] { return now; });
  PaintSpy spy;
  viewport()->installEventFilter(&spy);
  const auto settle = [&] {
    // Hands out the marked changes now instead of at the next frame; the turns of the event loop
    // after it let the resulting paints reach the window.
    model().flush();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  };
  const auto cellRect = [&](int row, int column) { return table()->visualRect(model().index(row, column)); };
  const auto showsWholePaint = [&]() -> ::testing::AssertionResult {
    settle();
    const QRect area(viewport()->mapTo(window_.get(), QPoint(0, 0)), viewport()->size());
    // This reads what earlier partial paints left on the screen, while grab() below draws the
    // whole window anew. A difference is therefore a cell that should have been repainted and was
    // not.
    const QImage shown = window_->screen()->grabWindow(window_->winId()).toImage().copy(area).convertToFormat(QImage::Format_RGB32);
    const QImage whole = window_->grab().toImage().copy(area).convertToFormat(QImage::Format_RGB32);
    // Checked first, because the loop reads both images at the same coordinates.
    if (shown.size() != whole.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != whole.pixel(x, y))
          return ::testing::AssertionFailure() << "stale pixel at " << x << "," << y << " (row "
                                               << table()->rowAt(y) << ", column " << table()->columnAt(x) << ")";
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(showsWholePaint());

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on each other. Row 1 starts sweeping at 100000 and is half way at 100500, when
  // row 2 is pushed; row 3 follows at 100600 and is 300 ms in at the next check. Changing the
  // order or a time changes what later steps show.
  const Step steps[] = {
      {"a rising price starts sweeps", [&] { logic().handleMarket(quoteOf(*state().row(1), 10.01, 0.51)); }},
      {"half way through the sweeps", [&] { now += 500; }},
      {"a falling price turns the colours",
       [&] {
         logic().handleMarket(quoteOf(*state().row(2), 9.5, -0.5));
         now += 100;
       }},
      {"a click selects a row", [&] { clickRow(3); }},
      {"the selected row sweeps on its own ground",
       [&] {
         logic().handleMarket(quoteOf(*state().row(3), 10.2, 0.7));
         now += 300;
       }},
      {"another row is selected", [&] { clickRow(5); }},
      {"only the volume changes",
       [&] {
         HqMsg::YsHqInfo quote = quoteOf(*state().row(3), 10.2, 0.7);
         // Price and change repeat the previous push of this row, so the volume is the one value
         // that differs.
         quote.set_qtotalqty(9900000);
         logic().handleMarket(quote);
       }},
      {"every sweep ended", [&] { now += TextChangeAnimation::kDurationMs; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_TRUE(showsWholePaint());
  }

  // A price change paints its cells, not its row's others nor other rows.
  settle();
  // The grabs made by the checks above also paint the viewport, so their areas have to be cleared
  // before measuring.
  spy.painted = {};
  HqMsg::YsHqInfo quote = quoteOf(*state().row(1), 10.05, 0.51);
  logic().handleMarket(quote);
  settle();
  EXPECT_TRUE(spy.painted.contains(cellRect(1, MarketState::kLastPrice)));
  EXPECT_FALSE(spy.painted.intersects(cellRect(1, MarketState::kCode)));
  EXPECT_FALSE(spy.painted.intersects(cellRect(1, MarketState::kName)));
  EXPECT_FALSE(spy.painted.intersects(cellRect(0, MarketState::kLastPrice)));
  EXPECT_FALSE(spy.painted.intersects(cellRect(2, MarketState::kLastPrice)));

  // Once its sweeps ended and the cells were cleared, a row is not painted again.
  now += TextChangeAnimation::kDurationMs;
  // Ended sweeps need one last paint to remove their ground; that paint is let through here and
  // then cleared from the record.
  settle();
  spy.painted = {};
  for (int i = 0; i < 3; ++i) settle();
  EXPECT_TRUE(spy.painted.isEmpty());
  viewport()->removeEventFilter(&spy);
}

// The list draws a row's changed cells together (one ground under a run of
// them, copied on screen at once); what the window shows must be each cell
// as the delegate draws it alone: rows rising and falling half way through
// their sweeps, a selected row, a row of which only some cells changed.
TEST_F(MarketPageViewTest, TheWindowShowsEachCellAsTheDelegateDrawsItAlone) {
  qint64 now = 100000;
  model().setClock([&now] { return now; });
  clickRow(4);
  logic().handleMarket(quoteOf(*state().row(1), 10.01, 0.51));
  logic().handleMarket(quoteOf(*state().row(2), 9.5, -0.5));
  logic().handleMarket(quoteOf(*state().row(4), 10.2, 0.7));
  HqMsg::YsHqInfo volume = quoteOf(*state().row(6), 10.0, 0.0);
  volume.set_qtotalqty(9900000);
  logic().handleMarket(volume);
  model().flush();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  // The first changes are on screen by now. Rows 1 and 4 are pushed again 400 ms into their
  // sweeps, so the next paint covers cells under way and not a fresh row.
  now += 400;
  logic().handleMarket(quoteOf(*state().row(1), 10.03, 0.53));
  logic().handleMarket(quoteOf(*state().row(4), 10.1, 0.6));
  model().flush();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();

  const QRect area(viewport()->mapTo(window_.get(), QPoint(0, 0)), viewport()->size());
  const QImage shown =
      window_->screen()->grabWindow(window_->winId()).toImage().copy(area).convertToFormat(QImage::Format_RGB32);
  const auto* delegate = dynamic_cast<const MarketItemDelegate*>(table()->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  // The first eight rows include the changed rows 1, 2, 4 and 6 as well as untouched ones between
  // them.
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < MarketState::kColumnCount; ++column) {
      if (table()->isColumnHidden(column)) continue;
      // Cut to the viewport, since a cell on its edge is seen in part and one beyond it not at
      // all.
      const QRect cell = table()->visualRect(model().index(row, column)) & viewport()->rect();
      if (cell.isEmpty()) continue;
      // As large as the viewport, so the delegate paints at the same coordinates as on the screen.
      QImage alone(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
      alone.fill(Qt::black);
      {
        // The inner block ends the painter before the image is copied from.
        QPainter painter(&alone);
        // Gets the full rectangle, not the cut one, because the text is laid out within the whole
        // cell.
        delegate->paintCell(painter, table()->visualRect(model().index(row, column)), model(), row, column);
      }
      const QImage expected = alone.copy(cell).convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(shown.copy(cell), expected) << "row " << row << ", column " << column;
    }
  }
}

// The rows lay their own ground; where the window reaches past the last
// column, the view shows its ground there.
TEST_F(MarketPageViewTest, TheViewShowsItsGroundBesideTheLastColumn) {
  const QRgb ground = TdColorConfig().COLOR_1E1F22_FFFFFF.rgb();
  const auto screenOfViewport = [&] {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const QRect area(viewport()->mapTo(window_.get(), QPoint(0, 0)), viewport()->size());
    return window_->screen()->grabWindow(window_->winId()).toImage().copy(area).convertToFormat(QImage::Format_RGB32);
  };
  window_->resize(visibleWidth() + 300, 800);
  QImage shown = screenOfViewport();
  // Makes sure that the sample points, 50 px past the last column and at the right edge, really
  // lie beside the columns.
  ASSERT_GT(shown.width(), visibleWidth() + 100);
  for (const int y : {2, shown.height() / 2, shown.height() - 2}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(shown.pixel(visibleWidth() + 50, y), ground);
    EXPECT_EQ(shown.pixel(shown.width() - 1, y), ground);
  }

  // Scrolled to the far right: the ground beside the rows follows the view.
  window_->resize(1366, 800);
  // Widening from 1366 to 1500 lowers the scroll maximum by the 134 px gained, so a view standing
  // at its old maximum has to shift.
  table()->horizontalScrollBar()->setValue(table()->horizontalScrollBar()->maximum());
  window_->resize(1500, 800);
  shown = screenOfViewport();
  EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() / 2), ground);
}

TEST_F(MarketPageViewTest, LeavingThePageStopsPushesAndComingBackAsksForTheWindowAgain) {
  logic().onListScrolled(60);
  // Leaves the page while the pause started by the scroll is still running; the wait after it is
  // 200 ms longer than that pause.
  logic().onPageViewChange(EventPageViewChange{1, false});
  spin(MarketState::kScrollPauseMs + 200);
  // The refresh that came due while the page was hidden was dropped.
  EXPECT_EQ(state().firstIndex, 0);
  logic().handleMarket(quoteOf(*state().row(1), 20, 1));
  EXPECT_EQ(state().row(1)->updateTime, QString());

  // Coming back makes the list take pushes again: the same push that was ignored above now sets
  // updateTime.
  logic().onPageViewChange(EventPageViewChange{0, false});
  EXPECT_TRUE(state().isVisible);
  EXPECT_TRUE(table()->hasFocus());
  logic().handleMarket(quoteOf(*state().row(1), 20, 1));
  EXPECT_FALSE(state().row(1)->updateTime.isEmpty());
}

}  // namespace
