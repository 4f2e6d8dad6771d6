// The watchlist against the sandbox's real servers: the load when the page is
// shown, the quote snapshot query and the subscription on the market-data
// socket as the sandbox received them, adding and removing a stock, pushed
// quotes merged only into the chosen market's rows, a late reply of an
// earlier load dropped, and a failed snapshot's message.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "pages/main/main_state.h"
#include "pages/optional/optional_logic.h"
#include "platform/get.h"
#include "support/market_data_sandbox_fixture.h"
#include "utils/eventbus/eventbus_util.h"

namespace {

using sandbox_test::Json;
using testing_support::spin;
using testing_support::waitUntil;

class OptionalSandboxTest : public market_testing::MarketDataSandboxTest<api_testing::SignedInSandboxTest> {
 protected:
  void TearDown() override {
    platform::Get::remove<OptionalLogic>();
    MarketDataSandboxTest::TearDown();
  }

  OptionalLogic& start() {
    logic_ = &platform::Get::put<OptionalLogic>(std::make_unique<OptionalLogic>(splash_.state()));
    return *logic_;
  }
  // The page becomes the current page: the list loads.
  void showPage() {
    logic_->onPageViewChange(EventPageViewChange{double(MainState::kOptionalPage), false});
    ASSERT_TRUE(waitUntil([&] { return logic_->state().allListCount() > 0; }, 10000));
  }

  static QStringList codesOf(const QList<std::shared_ptr<StockInfo>>& rows) {
    QStringList codes;
    for (const auto& row : rows) codes.append(row->innerCode);
    return codes;
  }
  // A listed stock that the demo watchlist does not hold.
  std::shared_ptr<StockInfo> stockNotListed() {
    for (const auto& [code, stock] : splash_.state().hsStockListMaps)
      if (!logic_->isOptional(code)) return stock;
    return nullptr;
  }

  OptionalLogic* logic_ = nullptr;
};

TEST_F(OptionalSandboxTest, ShowingThePageLoadsAsksForTheSnapshotAndSubscribesEveryRow) {
  ASSERT_NO_FATAL_FAILURE(connectSocket());
  QList<EventChooseStock> chosen;
  const Subscription choose = eventbus().on<EventChooseStock>([&](const EventChooseStock& e) { chosen.append(e); });
  OptionalLogic& logic = start();
  EXPECT_FALSE(logic.isOptional(QString()));
  ASSERT_NO_FATAL_FAILURE(showPage());
  const OptionalState& s = logic.state();

  // The demo watchlist: three stocks of each market, in code order (rule 0).
  ASSERT_EQ(s.stockAllListMaps.size(), 9);
  EXPECT_EQ(s.stockHKListMaps.size(), 3);
  EXPECT_EQ(s.stockUSListMaps.size(), 3);
  EXPECT_EQ(s.stockHSListMaps.size(), 3);
  EXPECT_EQ(s.listCount(), 9);
  QStringList sorted = codesOf(s.stockAllListMaps);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(codesOf(s.stockList), sorted);
  // Rows of their own, not the start-up cache's records.
  EXPECT_NE(s.stockList.first(), *splash_.state().stockListMaps.find(s.stockList.first()->innerCode));

  ASSERT_TRUE(waitUntil([&] { return lastContract() == contractOf(sorted); }, 10000)) << lastContract().toStdString();
  EXPECT_EQ(lastBusinType(), QStringLiteral("2"));
  ASSERT_TRUE(waitUntil([&] { return subscribedKeys() == sorted; }, 10000));
  ASSERT_TRUE(waitUntil([&] { return !chosen.isEmpty(); }, 10000));
  EXPECT_EQ(chosen.first().stock, s.stockList.first());
  EXPECT_TRUE(chosen.first().onlyWhenEmpty);
  EXPECT_FALSE(chosen.first().isIndex);
  EXPECT_FALSE(s.stockList.first()->updateTime.isEmpty());
  EXPECT_GT(s.stockList.first()->preClosePrice, 0);
  EXPECT_TRUE(logic.isOptional(sorted.first()));
  EXPECT_FALSE(logic.isOptional(sorted.first().toLower()));

  // Tapping the navigation item again only refocuses; another page and back reloads.
  logic.onPageViewChange(EventPageViewChange{double(MainState::kOptionalPage), true});
  logic.onPageViewChange(EventPageViewChange{double(MainState::kStockPage), false});
  EXPECT_FALSE(s.isVisible);
  const int unsubscribed = unsubscribes();
  logic.onPageViewChange(EventPageViewChange{double(MainState::kOptionalPage), false});
  ASSERT_TRUE(waitUntil([&] { return unsubscribes() > unsubscribed; }, 10000));
  EXPECT_EQ(subscribedKeys(), sorted);
}

TEST_F(OptionalSandboxTest, AddingAndRemovingAStockReloadsTheList) {
  OptionalLogic& logic = start();
  ASSERT_NO_FATAL_FAILURE(showPage());
  const std::shared_ptr<StockInfo> stock = stockNotListed();
  ASSERT_TRUE(stock);

  bool added = false;
  logic.addOptional(*stock, [&] { added = true; });
  ASSERT_TRUE(waitUntil([&] { return logic.isOptional(stock->innerCode); }, 10000));
  EXPECT_TRUE(added);
  EXPECT_EQ(logic.state().allListCount(), 10);
  const Json add = lastRequest(QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity"));
  EXPECT_EQ(api_testing::shapeOf(add["json"]), api_testing::withEnvelope("types:int id:text"));
  EXPECT_EQ(add["json"]["types"], 3);
  EXPECT_EQ(add["json"]["id"], QString::number(stock->id).toStdString());

  logic.deleteOptional(*stock);
  ASSERT_TRUE(waitUntil([&] { return !logic.isOptional(stock->innerCode); }, 10000));
  EXPECT_EQ(logic.state().allListCount(), 9);
  const Json removed = lastRequest(QStringLiteral("FinanceAppAPI/trade/deleteOptionalCommodity"));
  EXPECT_EQ(removed["json"]["id"], QString::number(stock->id).toStdString());
}

TEST_F(OptionalSandboxTest, PushesReachOnlyTheChosenMarketsRows) {
  ASSERT_NO_FATAL_FAILURE(connectSocket());
  OptionalLogic& logic = start();
  ASSERT_NO_FATAL_FAILURE(showPage());
  const OptionalState& s = logic.state();
  ASSERT_TRUE(waitUntil([&] { return subscribedKeys().size() == 9; }, 10000));
  logic.onChooseMarket(2);  // 港股
  ASSERT_EQ(s.marketType, OptionalState::kHk);
  EXPECT_EQ(codesOf(s.stockList).size(), 3);
  // Every watchlist stock stays subscribed whatever the button.
  EXPECT_EQ(subscribedKeys().size(), 9);

  const std::shared_ptr<StockInfo> us = s.stockUSListMaps.first();
  const QString usTime = us->updateTime;
  const double usLast = us->lastPrice.toDouble();
  QSignalSpy page(&logic, &OptionalLogic::rowChanged);
  QSignalSpy panel(&logic, &OptionalLogic::panelRowChanged);
  http_.post(base(), QStringLiteral("__sandbox/socket/quote-rate"), Json{{"ms", 50}});
  ASSERT_TRUE(waitUntil([&] { return page.size() > 30; }, 20000));
  for (const QList<QVariant>& args : page) EXPECT_LT(args.at(0).toInt(), 3);
  // The panel hears of the same rows, at their places among all rows. The
  // list's snapshot, whose reply may come this late on a slow machine, tells
  // it of every row in one sweep (0, 1, ..., n-1): that is no push.
  QList<int> heard;
  for (const QList<QVariant>& args : panel) heard.append(args.at(0).toInt());
  const int all = int(s.stockAllListMaps.size());
  for (qsizetype at = 0; at + all <= heard.size(); ++at) {
    bool sweep = true;
    for (int row = 0; row < all && sweep; ++row) sweep = heard[at + row] == row;
    if (sweep) heard.remove(at, all);
  }
  QSet<int> panelRows(heard.cbegin(), heard.cend());
  QSet<int> hkRows;
  for (const auto& row : s.stockHKListMaps) hkRows.insert(int(s.stockAllListMaps.indexOf(row)));
  EXPECT_TRUE(hkRows.contains(panelRows)) << panelRows.size();
  EXPECT_EQ(us->updateTime, usTime);
  EXPECT_EQ(us->lastPrice.toDouble(), usLast);
}

TEST_F(OptionalSandboxTest, ALateReplyOfAnEarlierLoadIsDropped) {
  OptionalLogic& logic = start();
  ASSERT_NO_FATAL_FAILURE(showPage());
  const std::shared_ptr<StockInfo> stock = stockNotListed();
  ASSERT_TRUE(stock);

  // The next load (of the nine rows) is held back; the add's load, of ten
  // rows, answers first.
  fault(QStringLiteral("FinanceAppAPI/trade/queryUserOptionalCommodity"), Json{{"delayMs", 1500}});
  logic.getOptionalList();
  spin(100);
  logic.addOptional(*stock);
  ASSERT_TRUE(waitUntil([&] { return logic.state().allListCount() == 10; }, 10000));
  spin(1800);
  EXPECT_EQ(logic.state().allListCount(), 10);
  EXPECT_TRUE(logic.isOptional(stock->innerCode));
  logic.deleteOptional(*stock);
  ASSERT_TRUE(waitUntil([&] { return !logic.isOptional(stock->innerCode); }, 10000));
}

TEST_F(OptionalSandboxTest, AFailedSnapshotShowsItsMessageAndKeepsTheRows) {
  fault(QStringLiteral("HqQueryApi/GetTick"), Json{{"code", 7}, {"msg", "行情服务繁忙"}});
  QSignalSpy toasts(overlay_, &platform::Overlay::toastShown);
  OptionalLogic& logic = start();
  ASSERT_NO_FATAL_FAILURE(showPage());
  ASSERT_TRUE(waitUntil([&] { return !toasts.isEmpty(); }, 10000));
  EXPECT_EQ(toasts.first().first().toString(), QStringLiteral("行情服务繁忙"));
  EXPECT_EQ(logic.state().allListCount(), 9);
  EXPECT_TRUE(logic.state().stockList.first()->updateTime.isEmpty());
}

}  // namespace
