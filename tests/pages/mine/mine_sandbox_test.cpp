// The "me" page end to end: the demo user signs in against the sandbox
// through the real login screen, the real main window opens, and the page
// is driven with real clicks. The overview follows a pushed asset event and
// the moving prices of held stocks; its actions follow the organisation type
// and stop at the frozen-account guard; today's rate replaces the
// application's rate table, and a rate its reply lacks shows as unknown.
#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>

#include "dialog/mine/mine_today_rate/today_rate_logic.h"
#include "dialog/mine/mine_today_rate/today_rate_page.h"
#include "pages/login/login_test_support.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_logic_test_support.h"
#include "pages/main/main_page.h"
#include "pages/main/shell_session_fixture.h"
#include "pages/mine/account/my_account/my_account_page.h"
#include "pages/mine/account/my_account/widget/my_operation_page.h"
#include "pages/mine/account/my_account/widget/my_refresh_page.h"
#include "pages/mine/account/my_account/widget/my_title_show_page.h"
#include "pages/mine/mine_page.h"
#include "pages/splash/splash_logic.h"
#include "common/tool/app_tool.h"
#include "common/tool/rate_util.h"
#include "services/api/market_api.h"
#include "utils/socket/live_socket_control.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"
#include "widgets/td_icon_button.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

const QString kFrozenTip = QStringLiteral("当前状态不能操作此功能！");

class MineSandboxTest : public main_testing::ShellSessionTest {
 protected:
  // Signs in as the login screen does, opens the "me" page from the side
  // navigation and waits until the overview shows the loaded assets.
  MyAccountPage* openMinePage() {
    MinePage* mine = openMine();
    if (!mine) return nullptr;
    main_ = qobject_cast<MainPage*>(router_->currentPage());
    EXPECT_EQ(main_->pageHost()->currentIndex(), MainState::kMinePage);
    account_ = mine->accountPage();
    EXPECT_TRUE(waitUntil([&] { return cell("HKD", "currentCash") != "--" && cell("CNH", "currentCash") != "--"; },
                          30000));
    return account_;
  }

  QString cell(const char* currency, const char* field) {
    QLabel* value = account_->assetTable()->value(QString::fromLatin1(currency), QString::fromLatin1(field));
    return value ? value->text() : QString();
  }
  QString principal() {
    auto* label = account_->findChild<QLabel*>(QStringLiteral("principalValue"));
    return label ? label->text() : QString();
  }
  QAbstractButton* action(const char* name) {
    return account_->actions() ? account_->actions()->button(name) : nullptr;
  }
  void refresh() {
    ASSERT_NE(account_->header()->refreshButton(), nullptr);
    QTest::mouseClick(account_->header()->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(answered());
  }

  MainPage* main_ = nullptr;
  MyAccountPage* account_ = nullptr;
};

TEST_F(MineSandboxTest, TheOverviewFollowsMovingPricesAndAPushedAssetEvent) {
  ASSERT_NE(openMinePage(), nullptr);
  MainState& state = platform::Get::find<MainLogic>().state();
  EXPECT_EQ(state.loginType, MainState::kStockAccountLoggedIn);
  EXPECT_NE(account_->header()->refreshButton(), nullptr);
  // The card's total is in HKD, converted at the start-up CNH rate.
  ASSERT_TRUE(waitUntil([&] { return principal().endsWith(QStringLiteral(" HKD")); }, 10000)) << principal().toStdString();

  // The held stocks' prices move: the HKD position P&L follows.
  ASSERT_TRUE(waitUntil([&] { return !state.positionList.isEmpty(); }, 30000));
  const QString holdBefore = cell("HKD", "holdyk");
  EXPECT_TRUE(waitUntil([&] { return cell("HKD", "holdyk") != holdBefore; }, 30000))
      << "a pushed quote of a held stock moves the HKD position P&L";

  // A buy of a Shanghai stock settles in CNH; the sandbox pushes an asset
  // event and the CNH half, which no price moves, follows the reload.
  const QString cnhBefore = cell("CNH", "fycash");
  const std::shared_ptr<StockInfo> shanghai = splash_->state().hsStockListMaps.begin()->second;
  const Json placed = control("trading/place", Json{{"instrumentId", shanghai->id}, {"quantity", 100}, {"direction", 1}});
  ASSERT_TRUE(placed.value("ok", false)) << placed.dump();
  EXPECT_TRUE(waitUntil([&] { return cell("CNH", "fycash") != cnhBefore; }, 30000))
      << cnhBefore.toStdString() << " stayed";
  EXPECT_EQ(cell("CNH", "fycash"),
            AppTool::formatMoney(state.cnhUnitAsset ? state.cnhUnitAsset->fycash : 0.0, 2));
}

TEST_F(MineSandboxTest, TheActionsFollowTheOrganisationTypeAndAFrozenAccountGetsTheTipAndNoDialog) {
  ASSERT_NE(openMinePage(), nullptr);
  // The demo user is of organisation type -1: every action is open.
  ASSERT_NE(action("depositButton"), nullptr);
  for (const char* name : {"depositButton", "withdrawButton", "exchangeButton", "transferButton", "statementButton"})
    EXPECT_TRUE(action(name)->isEnabled()) << name;

  // Type 1: no deposit, no withdrawal, no transfer.
  ASSERT_TRUE(control("account/user", Json{{"organUserType", 1}})["ok"].get<bool>());
  ASSERT_NO_FATAL_FAILURE(refresh());
  ASSERT_TRUE(waitUntil([&] { return action("depositButton") && !action("depositButton")->isEnabled(); }, 10000));
  EXPECT_FALSE(action("withdrawButton")->isEnabled());
  EXPECT_TRUE(action("exchangeButton")->isEnabled());
  EXPECT_FALSE(action("transferButton")->isEnabled());
  EXPECT_TRUE(action("statementButton")->isEnabled());
  // A dim button does nothing.
  QTest::mouseClick(action("depositButton"), Qt::LeftButton);
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_FALSE(toasts_.contains(kFrozenTip));

  ASSERT_TRUE(control("account/user", Json{{"organUserType", 0}})["ok"].get<bool>());
  ASSERT_NO_FATAL_FAILURE(refresh());
  ASSERT_TRUE(waitUntil([&] { return action("depositButton") && action("depositButton")->isEnabled(); }, 10000));
  EXPECT_TRUE(action("withdrawButton")->isEnabled());
  EXPECT_FALSE(action("transferButton")->isEnabled());

  ASSERT_TRUE(control("account/user", Json{{"organUserType", -1}, {"state", 2}})["ok"].get<bool>());
  ASSERT_NO_FATAL_FAILURE(refresh());
  ASSERT_TRUE(waitUntil([&] { return action("transferButton") && action("transferButton")->isEnabled(); }, 10000));
  toasts_.clear();
  for (const char* name : {"depositButton", "withdrawButton", "exchangeButton", "transferButton"}) {
    SCOPED_TRACE(name);
    toasts_.clear();
    QTest::mouseClick(action(name), Qt::LeftButton);
    EXPECT_TRUE(toasted(kFrozenTip));
    EXPECT_EQ(overlay_->dialogCount(), 0);
  }
  // Statement, today's rate and the explanations are not guarded.
  toasts_.clear();
  QTest::mouseClick(action("statementButton"), Qt::LeftButton);
  ASSERT_EQ(overlay_->dialogCount(), 1);
  EXPECT_EQ(overlay_->topDialog()->objectName(), "statementDialog");
  overlay_->closeDialogs(1);
  QTest::mouseClick(account_->actions()->todayRateButton(), Qt::LeftButton);
  ASSERT_EQ(overlay_->dialogCount(), 1);
  EXPECT_NE(qobject_cast<TodayRatePage*>(overlay_->topDialog()), nullptr);
  EXPECT_FALSE(toasts_.contains(kFrozenTip));
}

TEST_F(MineSandboxTest, TodaysRateReplacesTheRateTableAndAMissingRateIsUnknownNotOne) {
  ASSERT_NE(openMinePage(), nullptr);
  ASSERT_TRUE(waitUntil([&] { return principal().endsWith(QStringLiteral(" HKD")); }, 10000));

  // The reply lacks the CNH to HKD rate and the CNY/CNH buy rate, and names
  // the CNY/HKD sell rate twice.
  const Json rates = Json::array({Json{{"name", "RATE_CNY_HKD_STOCK_SELL"}, {"value", "1.0815"}},
                                  Json{{"name", "RATE_CNY_HKD_STOCK_SELL"}, {"value", "9.9999"}},
                                  Json{{"name", "RATE_CNY_HKD_STOCK_BUY"}, {"value", "1.0905"}},
                                  Json{{"name", "RATE_CNY_CNH_STOCK_SELL"}, {"value", "0.9992"}},
                                  Json{{"name", "RATE_USD_HKD_STOCK_SELL"}, {"value", "7.7880"}}});
  ASSERT_NO_FATAL_FAILURE(
      fault(QStringLiteral("FinanceAppAPI/trade/queryRate"), Json{{"code", "0"}, {"msg", "ok"}, {"data", rates}}));
  QTest::mouseClick(account_->actions()->todayRateButton(), Qt::LeftButton);
  ASSERT_EQ(overlay_->dialogCount(), 1);
  auto* dialog = qobject_cast<TodayRatePage*>(overlay_->topDialog());
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitUntil([&] { return dialog->rate(0)->text() == QStringLiteral("1.0815"); }, 10000));
  EXPECT_EQ(dialog->label(0)->text(), QStringLiteral("CNY/HKD客户卖出汇率"));
  EXPECT_EQ(dialog->rate(1)->text(), QStringLiteral("1.0905"));
  EXPECT_EQ(dialog->rate(2)->text(), QStringLiteral("0.9992"));
  EXPECT_EQ(dialog->rate(3)->text(), QStringLiteral("--")) << "a rate the reply lacks is unknown";

  const RateMap& table = splash_->state().rateMaps;
  EXPECT_EQ(table.size(), 4);
  EXPECT_EQ(table.find(QStringLiteral("RATE_CNY_HKD_STOCK_SELL"))->value, QStringLiteral("1.0815"));
  EXPECT_EQ(table.find(QStringLiteral("RATE_CNH_HKD_STOCK_SELL")), nullptr);
  // Every later look-up of a rate the reply lacked finds it unknown, not 1.
  EXPECT_EQ(getBuyRate(2, table), std::nullopt);
  EXPECT_EQ(getSellRate(2, table), 7.788);

  // A tap beside the dialog leaves it open; its button closes it and takes
  // its controller along.
  QTest::mouseClick(window_.childAt(5, 5), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(overlay_->dialogCount(), 1);
  QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("todayRateKnown")), Qt::LeftButton);
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_FALSE(platform::Get::isRegistered<TodayRateLogic>());

  // The next redraw of the figures cannot convert the CNH principal.
  platform::Get::find<MainLogic>().update({main_update::kUnitAsset});
  EXPECT_TRUE(waitUntil([&] { return principal() == QStringLiteral("--"); }, 5000)) << principal().toStdString();
}

TEST_F(MineSandboxTest, AFailedRateFetchShowsTheMessageAndKeepsTheTable) {
  ASSERT_NE(openMinePage(), nullptr);
  const int before = splash_->state().rateMaps.size();
  ASSERT_NO_FATAL_FAILURE(
      fault(QStringLiteral("FinanceAppAPI/trade/queryRate"), Json{{"code", "500"}, {"msg", "汇率服务不可用"}}));
  QTest::mouseClick(account_->actions()->todayRateButton(), Qt::LeftButton);
  EXPECT_TRUE(toasted(QStringLiteral("汇率服务不可用")));
  auto* dialog = qobject_cast<TodayRatePage*>(overlay_->topDialog());
  ASSERT_NE(dialog, nullptr);
  for (int row = 0; row < 4; ++row) EXPECT_EQ(dialog->rate(row)->text(), QStringLiteral("--")) << row;
  EXPECT_EQ(splash_->state().rateMaps.size(), before);
  EXPECT_NE(splash_->state().rateMaps.find(QStringLiteral("RATE_CNH_HKD_STOCK_SELL")), nullptr);
}

}  // namespace
