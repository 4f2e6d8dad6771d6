// The watchlist as page 1 of the main window: choosing it registers nothing
// new and asks for the list, and a double click on a row shows the stock page.
#include <gtest/gtest.h>

#include <QTest>

#include "optional_test_support.h"
#include "pages/main/main_view_fixture.h"
#include "pages/market/market_test_support.h"
#include "pages/market/widget/market_table_model.h"
#include "pages/market/widget/market_table_view.h"
#include "pages/optional/optional_page.h"

namespace {

using testing_support::waitUntil;

class OptionalInMainWindowTest : public main_view_test::MainViewTest {
 protected:
  void SetUp() override {
    MainViewTest::SetUp();
    if (HasFatalFailure()) return;
    SplashState& splash = platform::Get::find<SplashLogic>().state();
    market_test::fillMarkets(splash, 5);
    optional_ = page_->findChild<OptionalPage*>();
    ASSERT_TRUE(optional_);
    EXPECT_EQ(&platform::Get::find<OptionalLogic>(), &optional_->logic());
  }

  void clickRow(int row) {
    MarketTableView* table = optional_->table();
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
  for (int n = 0; n < 4; ++n) codes.append((splash.stockListMaps.begin() + n * 5)->first);
  optional_->logic().onOptionalList(optional_test::replyOf(splash, codes));
  EXPECT_TRUE(waitUntil([&] { return optional_->table()->hasFocus(); }));

  clickRow(2);
  QTest::qWait(120);
  clickRow(2);
  ASSERT_TRUE(waitUntil([&] { return state().pageController.page() == MainState::kStockPage; }));
  EXPECT_TRUE(optional_->logic().state().stockList[2]->isSelected);
  ASSERT_TRUE(waitUntil([&] { return !optional_->logic().state().isVisible; }));
}

}  // namespace
