// The stock page's compact watchlist against the sandbox's real servers,
// offscreen: the page shown first after sign-in (the watchlist page never
// visited) fills the panel, and showing it again makes the watchlist the
// market-data socket's page subscription once more.
#include <gtest/gtest.h>

#include <QTest>

#include "pages/main/main_state.h"
#include "pages/optional/optional_logic.h"
#include "pages/stock/stock_page.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "stock_test_support.h"
#include "support/market_data_sandbox_fixture.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/messages.h"
#include "widgets/market_table_model.h"
#include "widgets/market_table_view.h"
#include "widgets/optioanl_list_view.h"
#include "widgets/optional_empty_state.h"

namespace {

using testing_support::waitUntil;

class StockWatchlistPanelTest : public market_testing::MarketDataSandboxTest<api_testing::SignedInSandboxTest> {
 protected:
  void SetUp() override {
    MarketDataSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    // As the main shell builds them: the watchlist's controller first, then
    // the stock page with the compact panel on its left.
    watchlist_ = &platform::Get::put<OptionalLogic>(std::make_unique<OptionalLogic>(splash_.state()));
    page_ = new StockPage;
    panel_ = new OptionalListView(*watchlist_, [this](const std::shared_ptr<StockInfo>& s) {
      watchlist_->onStockClick(s);
      page_->logic().onStockClick(s);
    });
    page_->setOptionalPanel(panel_);
    ASSERT_NO_FATAL_FAILURE(stock_test::show(page_));
  }

  void TearDown() override {
    stock_test::close(page_);
    platform::Get::remove<OptionalLogic>();
    MarketDataSandboxTest::TearDown();
  }

  // The main window's page view makes `page` the current page.
  static void showPage(int page) { eventbus().fire(EventPageViewChange{double(page), false}); }

  int panelRows() const { return panel_->table()->marketModel().rowCount(); }

  OptionalLogic* watchlist_ = nullptr;
  StockPage* page_ = nullptr;
  OptionalListView* panel_ = nullptr;
};

TEST_F(StockWatchlistPanelTest, TheFirstVisitAfterSignInFillsThePanelAndALaterOneSubscribesTheWatchlistAgain) {
  ASSERT_NO_FATAL_FAILURE(connectSocket());
  ASSERT_TRUE(panel_->isVisible());
  EXPECT_EQ(panelRows(), 0);
  EXPECT_TRUE(panel_->emptyState()->isVisible());

  // The stock page is the first page shown: the watchlist was never loaded.
  showPage(MainState::kStockPage);
  ASSERT_TRUE(waitUntil([&] { return panelRows() == 9; }, 10000)) << panelRows();
  EXPECT_FALSE(panel_->emptyState()->isVisible());
  // Its first snapshot gives the page a stock to show.
  ASSERT_TRUE(waitUntil([&] { return page_->logic().state().stockInfo != nullptr; }, 10000));
  EXPECT_EQ(page_->logic().state().stockInfo, watchlist_->state().stockList.first());
  QStringList codes;
  for (const auto& row : watchlist_->state().stockAllListMaps) codes.append(row->innerCode);
  ASSERT_TRUE(waitUntil([&] { return subscribedKeys().size() == codes.size(); }, 10000)) << subscribedKeys().join(',').toStdString();

  // Another page, then the stock page again: the rows are there, so the
  // watchlist only subscribes its codes again before the page adds its stock.
  showPage(MainState::kMarketPage);
  ASSERT_TRUE(waitUntil([&] { return !page_->logic().state().isVisible; }));
  const int unsubscribed = unsubscribes();
  showPage(MainState::kStockPage);
  ASSERT_TRUE(waitUntil([&] { return unsubscribes() > unsubscribed; }, 10000));
  ASSERT_TRUE(waitUntil([&] { return subscribedKeys().size() == codes.size(); }, 10000));
  QStringList subscribed = subscribedKeys();
  subscribed.sort();
  codes.sort();
  EXPECT_EQ(subscribed, codes);
  EXPECT_EQ(panelRows(), 9);
}

}  // namespace
