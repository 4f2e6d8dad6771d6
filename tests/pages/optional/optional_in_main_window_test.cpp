// The watchlist as page 1 of the main window: choosing it registers nothing
// new and asks for the list, and a double click on a row shows the stock page;
// on the stock page's left it is the compact panel.
#include <gtest/gtest.h>

#include <QTest>

#include "optional_test_support.h"
#include "pages/main/main_view_fixture.h"
#include "pages/market/market_state.h"
#include "pages/market/market_test_support.h"
#include "pages/optional/optional_page.h"
#include "pages/stock/stock_logic.h"
#include "pages/stock/stock_page.h"
#include "widgets/market_table_model.h"
#include "widgets/market_table_view.h"
#include "widgets/optioanl_list_view.h"

namespace {

using testing_support::waitUntil;

// Feeds watchlist replies straight into OptionalLogic and checks what real clicks on the rows do
// to the shell and the stock page. The watchlist page and the stock page's compact panel both show
// the list held by that one logic, so a click in either is read back from its stockList. A reply
// has to be delivered before a row is clicked, since the rows come from it.
class OptionalInMainWindowTest : public main_view_test::MainViewTest {
 protected:
  void SetUp() override {
    MainViewTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function; without this check the
    // code below would go on with a half-built window.
    if (HasFatalFailure()) return;
    SplashState& splash = platform::Get::find<SplashLogic>().state();
    market_test::fillMarkets(splash, 5);
    optional_ = page_->findChild<OptionalPage*>();
    ASSERT_TRUE(optional_);
    // Compares addresses: the registered logic must be the page's own, not a second instance.
    EXPECT_EQ(&platform::Get::find<OptionalLogic>(), &optional_->logic());
  }

  void clickRow(int row) {
    MarketTableView* table = optional_->table();
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
    // table. The row must be scrolled into view.
    const QPoint at = table->visualRect(table->marketModel().index(row, MarketState::kCode)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
  }

  OptionalPage* optional_ = nullptr;
};

TEST_F(OptionalInMainWindowTest, ADoubleClickOnARowShowsTheStockPage) {
  logic().switchTap(MainState::kOptionalPage);
  ASSERT_TRUE(waitUntil([&] { return optional_->logic().state().isVisible; }));
  ASSERT_TRUE(waitUntil([&] { return optional_->isVisible(); }));
  const SplashState& splash = platform::Get::find<SplashLogic>().state();
  QStringList codes;
  // Steps of five, the number given to fillMarkets, take the entries 0, 5, 10 and 15.
  for (int n = 0; n < 4; ++n) codes.append((splash.stockListMaps.begin() + n * 5)->first);
  optional_->logic().onOptionalList(optional_test::replyOf(splash, codes));
  EXPECT_TRUE(waitUntil([&] { return optional_->table()->hasFocus(); }));

  clickRow(2);
  // The pause keeps the clicks separate, yet short enough to count as a double click.
  QTest::qWait(120);
  clickRow(2);
  ASSERT_TRUE(waitUntil([&] { return state().pageController.page() == MainState::kStockPage; }));
  EXPECT_TRUE(optional_->logic().state().stockList[2]->isSelected);
  ASSERT_TRUE(waitUntil([&] { return !optional_->logic().state().isVisible; }));
}

TEST_F(OptionalInMainWindowTest, TheStockPagesLeftPanelIsTheWatchlistAndAClickThereShowsTheStock) {
  auto* stock = page_->findChild<StockPage*>();
  ASSERT_TRUE(stock);
  auto* panel = stock->findChild<OptionalListView*>();
  ASSERT_TRUE(panel) << "the stock page carries the compact watchlist";
  const SplashState& splash = platform::Get::find<SplashLogic>().state();
  QStringList codes;
  for (int n = 0; n < 3; ++n) codes.append((splash.stockListMaps.begin() + n * 5)->first);
  // Given to the watchlist's logic, never to the panel, whose three rows must come from there.
  optional_->logic().onOptionalList(optional_test::replyOf(splash, codes));

  logic().switchTap(MainState::kStockPage);
  ASSERT_TRUE(waitUntil([&] { return panel->isVisible(); }));
  ASSERT_EQ(panel->table()->marketModel().rowCount(), 3);
  // Noted before the click, so the comparison does not depend on what the click changes.
  const QString clicked = panel->table()->marketModel().stock(1).innerCode;
  MarketTableView* table = panel->table();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(table->marketModel().index(1, MarketState::kName)).center());
  const StockState& shown = stock->logic().state();
  ASSERT_TRUE(shown.stockInfo);
  EXPECT_EQ(shown.stockInfo->innerCode, clicked);
  EXPECT_TRUE(optional_->logic().state().stockList[1]->isSelected) << "the panel's row is selected";
}

}  // namespace
