// The market list as page 0 of the main window: a double click on a row
// opens the stock page, and the list stops taking quotes while another page
// is shown.
#include <gtest/gtest.h>

#include <QTest>

#include "market_test_support.h"
#include "pages/main/main_view_fixture.h"
#include "pages/market/market_page.h"
#include "widgets/market_table_model.h"
#include "widgets/market_table_view.h"

namespace {

using testing_support::waitUntil;

class MarketInMainWindowTest : public main_view_test::MainViewTest {
 protected:
  void SetUp() override {
    MainViewTest::SetUp();
    if (HasFatalFailure()) return;
    market_test::fillMarkets(platform::Get::find<SplashLogic>().state(), 50);
    market_ = page_->findChild<MarketPage*>();
    ASSERT_TRUE(market_);
    // The rows are read when a market is chosen: back to the start market.
    market_->logic().onChooseSubMarket(0, 1);
    market_->logic().onChooseSubMarket(0, 0);
    ASSERT_EQ(market_->logic().state().listCount(), 100);
  }

  void clickRow(int row) {
    MarketTableView* table = market_->table();
    const QPoint at = table->visualRect(table->marketModel().index(row, MarketState::kCode)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
  }

  MarketPage* market_ = nullptr;
};

TEST_F(MarketInMainWindowTest, ADoubleClickOnARowShowsTheStockPage) {
  ASSERT_EQ(state().pageController.page(), MainState::kMarketPage);
  clickRow(3);
  QTest::qWait(120);
  clickRow(3);
  ASSERT_TRUE(waitUntil([&] { return state().pageController.page() == MainState::kStockPage; }));
  EXPECT_TRUE(market_->logic().state().row(3)->isSelected);
  // Hidden now: the list no longer takes quotes.
  ASSERT_TRUE(waitUntil([&] { return !market_->logic().state().isVisible; }));

  // Back on the markets: the list has the keyboard again.
  logic().switchTap(MainState::kMarketPage);
  ASSERT_TRUE(waitUntil([&] { return market_->logic().state().isVisible; }));
  EXPECT_TRUE(waitUntil([&] { return market_->table()->hasFocus(); }));
}

}  // namespace
