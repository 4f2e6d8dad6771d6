// The main window after a real sign-in against the sandbox: the login screen
// signs the demo user in and logs the trading account in (both sockets
// connect), "/main" opens the real main window, and the shell follows the
// sandbox's pushed quotes.
#include <QLineEdit>
#include <QStackedWidget>

#include "main_logic_test_support.h"
#include "pages/main/shell_session_fixture.h"
#include "pages/login/login_test_support.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/widget/stock_search_field.h"
#include "widgets/stock_suggestion_model.h"
#include "widgets/stock_suggestion_popup.h"
#include "pages/main/widget/window_buttons.h"
#include "pages/splash/splash_logic.h"
#include "services/api/market_api.h"
#include "platform/dialog_factories.h"
#include "services/bean/option_requests.h"
#include "utils/socket/live_socket_control.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"

namespace {

using sandbox_test::Json;

// Runs the main window against the sandbox, from sign-in to forced logout. A test signs in, takes
// the MainLogic that signIn() returns and checks what replies and pushed quotes leave in
// MainState, SharedPrefs, the sockets and the overlay. Those arrive asynchronously, so the tests
// poll with waitUntil for up to 30000 ms instead of reading at once. MainShellLoadsTest builds on
// this class: it signs in during SetUp, and its tests queue a chosen reply first and then call the
// load that receives it.
class MainShellSessionTest : public main_testing::ShellSessionTest {};

TEST_F(MainShellSessionTest, TickersPositionsAndHkdAssetsFollowPushedQuotes) {
  MainLogic& logic = signIn();
  MainState& state = logic.state();
  EXPECT_EQ(state.loginType, MainState::kStockAccountLoggedIn);

  // The index tickers: the main-index reply, in its order, as the splash's
  // own records.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !state.indexInfos.isEmpty(); }, 30000));
  EXPECT_EQ(state.indexInfos.first()->innerCode, "000001_XSHG");
  // The raw pointers are compared because the ticker must share the splash's object; an equal copy
  // would miss quotes written to that record.
  EXPECT_EQ(state.indexInfos.first().get(), splash_->state().stockIndexListMaps.find("000001_XSHG")->get());
  const double indexBefore = state.indexInfos.first()->lastPrice.toDouble();
  EXPECT_TRUE(testing_support::waitUntil(
      [&] { return state.indexInfos.first()->lastPrice.toDouble() != indexBefore; }, 30000))
      << "a pushed quote moves the Shanghai index ticker"
      << http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/socket/status")).json.dump();

  // Positions and the HKD unit assets.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return !state.positionList.isEmpty() && state.hkdUnitAsset != nullptr; }, 30000));
  // Prices are copied out by code, since a kept position pointer would later be compared with its
  // own updated value. A code that was absent here reads back as 0.
  QHash<QString, double> pricesBefore;
  for (const auto& [code, position] : state.positionList) pricesBefore.insert(code, position->currentPrice);
  const double holdBefore = state.hkdUnitAsset->holdyk;
  int assetRebuilds = 0;
  // The watcher goes in before the wait, so that the rebuild caused by the first moving quote is
  // counted.
  logic.watch(&window_, {main_update::kUnitAsset}, [&] { ++assetRebuilds; });
  ASSERT_TRUE(testing_support::waitUntil(
      [&] {
        for (const auto& [code, position] : state.positionList)
          if (position->currentPrice != pricesBefore.value(code)) return true;
        return false;
      },
      30000))
      << "pushed quotes move the positions' prices";
  // The number of quotes that arrive during the wait varies, so only a lower bound can be checked.
  EXPECT_GT(assetRebuilds, 0);
  // The total is summed again from the positions straight after the wait, before the next request,
  // so that both sides reflect the same quotes.
  double hkdHoldYk = 0;
  for (const auto& [code, position] : state.positionList) hkdHoldYk += position->hkdHoldYk;
  EXPECT_DOUBLE_EQ(state.hkdUnitAsset->holdyk, hkdHoldYk);
  EXPECT_NE(state.hkdUnitAsset->holdyk, holdBefore);
  // Current cash follows the floating profit: with 1000 real cash, 200 profit and 50 frozen it
  // must be 1000 + 200 - 50 = 1150.
  EXPECT_DOUBLE_EQ(state.hkdUnitAsset->currentCash,
                   state.hkdUnitAsset->realcash + hkdHoldYk - state.hkdUnitAsset->frozencash);

  // The market-data socket carries the position keys.
  const Json status = http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/socket/status")).json;
  // One position key on any market connection is enough; the other keys on the socket may belong
  // to other subscribers.
  bool subscribed = false;
  for (const Json& connection : status["market"]["connections"]) {
    for (const Json& key : connection["keys"]) {
      if (state.positionList.contains(QString::fromStdString(key.get<std::string>()))) subscribed = true;
    }
  }
  EXPECT_TRUE(subscribed) << status.dump();
}

TEST_F(MainShellSessionTest, TheUnreadDotAndTheQuoteLevelComeFromTheServer) {
  MainLogic& logic = signIn();
  EXPECT_TRUE(testing_support::waitUntil([&] { return logic.state().hasUnreadMessage; }, 30000))
      << "the demo user's newest notice is unread";
  const auto request = lastRequest(QStringLiteral("FinanceAppAPI/sysnotice/query"));
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ((*request)["size"], 1);
  EXPECT_EQ((*request)["state"], 2);
  // Only the presence of the setting is checked, because the server's answer decides whether it is
  // true or false.
  EXPECT_TRUE(testing_support::waitUntil(
      [] { return SharedPrefs::get(QStringLiteral("is_delay_market")).has_value(); }, 30000));
}

TEST_F(MainShellSessionTest, TheSideNavigationSwitchesThePages) {
  MainLogic& logic = signIn();
  auto* page = qobject_cast<MainPage*>(router_->currentPage());
  ASSERT_NE(page, nullptr);
  // Each index differs from the one before it, so every later click has to cause a real switch,
  // and the last one goes back to page 0.
  for (int index : {3, 1, 4, 0}) {
    auto* item = page->findChild<QWidget*>(QStringLiteral("sideNavItem%1").arg(index));
    ASSERT_NE(item, nullptr);
    click(item);
    settle();
    // The visible page and the selected index are held separately, so both must follow the click.
    EXPECT_EQ(page->pageHost()->currentIndex(), index);
    EXPECT_EQ(logic.state().selectedIndex(), index);
  }
}

// The title bar's search over the sandbox's whole stock list: the stocks
// whose code holds the query, then those whose name does, then those whose
// pinyin does.
TEST_F(MainShellSessionTest, TheSearchListsCodeThenNameThenPinyinMatches) {
  signIn();
  auto* page = qobject_cast<MainPage*>(router_->currentPage());
  ASSERT_NE(page, nullptr);
  StockSearchField* field = page->titleBar()->searchField();
  const StockMap& stocks = splash_->state().stockListMaps;

  // A Shanghai/Shenzhen stock, found by its code, its name and its pinyin.
  std::shared_ptr<StockInfo> target;
  // The first stock in map order that fits is taken, so the test does not depend on a fixed code.
  // Without pinyin the third query would be empty.
  for (const auto& [code, stock] : stocks) {
    if (stock->kind == 1 && stock->type == 3 && !stock->searchPinyin.isEmpty()) {
      target = stock;
      break;
    }
  }
  ASSERT_NE(target, nullptr);
  const QString initials = target->searchPinyin.left(2);
  // The initials are typed in upper case to show that case is ignored: "AB" has to find pinyin
  // holding "ab".
  for (const QString& query : {target->code, target->name, initials.toUpper()}) {
    click(field->lineEdit());
    field->lineEdit()->clear();
    // Key by key, as typed (names are Chinese, so by their text).
    for (const QChar ch : query) {
      QTest::sendKeyEvent(QTest::Click, field->lineEdit(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    settle();
    // A lost key would otherwise show up below as a wrong search result, so the typed text is
    // confirmed first.
    ASSERT_EQ(field->lineEdit()->text(), query);
    const QString q = query.toLower();
    // The expected rows are built independently of the search, one full pass over the stocks for
    // each field. This fixes the order: all code matches, then names, then pinyin, each group in
    // map order. Nothing is deduplicated, so a stock that matches by both code and name is
    // expected twice.
    QList<StockInfo*> expected;
    for (int pass = 0; pass < 3; ++pass) {
      for (const auto& [code, stock] : stocks) {
        if (stock->kind != 1) continue;
        // Code and name are lowered to match the lowered query; the pinyin is compared as stored,
        // which relies on it being lower case already.
        const QString text = pass == 0 ? stock->code.toLower() : pass == 1 ? stock->name.toLower() : stock->searchPinyin;
        if (text.contains(q)) expected.append(stock.get());
      }
    }
    const auto& shown = field->popup()->model()->stocks();
    // The sizes must agree before the loop below, which indexes both lists with the same i.
    ASSERT_EQ(shown.size(), expected.size()) << query.toStdString();
    for (int i = 0; i < shown.size(); ++i) ASSERT_EQ(shown[i].get(), expected[i]) << query.toStdString() << " row " << i;
    EXPECT_TRUE(shown.toList().contains(target)) << query.toStdString();
    EXPECT_TRUE(field->popup()->isOpen());
  }
}

TEST_F(MainShellSessionTest, F6WithThreeDialogsLeavesOneAndShowsTheWatchlist) {
  MainLogic& logic = signIn();
  for (int i = 0; i < 3; ++i) {
    auto* dialog = new QWidget;
    dialog->resize(200, 100);
    overlay_->showDialog(dialog);
  }
  // The key goes to the page while three dialogs are stacked above it. Two of them must close, and
  // both the page controller and the selected index must reach the watchlist.
  QTest::keyClick(router_->currentPage(), Qt::Key_F6);
  settle();
  EXPECT_EQ(overlay_->dialogCount(), 1);
  EXPECT_EQ(logic.state().pageController.page(), MainState::kOptionalPage);
  EXPECT_EQ(logic.state().selectedIndex(), MainState::kOptionalPage);
}

TEST_F(MainShellSessionTest, LosingTheNetworkClosesBothSocketsAndItsReturnReopensThem) {
  signIn();
  // The socket has to be connected first, or the closed status below would not prove that the
  // network loss closed it.
  ASSERT_TRUE(testing_support::waitUntil(
      [] { return MQSocketManager::getInstance().connectStatus() == ConnectStatusEnum::connect; }, 30000));
  network_->changed({platform::ConnectivityKind::None});
  // This is checked without waiting, so the close must happen inside the changed() call.
  // Reconnecting needs a round trip and is therefore polled for.
  EXPECT_EQ(MQSocketManager::getInstance().connectStatus(), ConnectStatusEnum::close);
  network_->changed({platform::ConnectivityKind::Wifi});
  EXPECT_TRUE(testing_support::waitUntil(
      [] { return MQSocketManager::getInstance().connectStatus() == ConnectStatusEnum::connect; }, 30000));
}

TEST_F(MainShellSessionTest, AForcedLogoutClosesTheShellAndANewLoginOpensAFreshOne) {
  signIn();
  // The count is taken while the shell is open, so it includes the shell's own key handler. With 3
  // handlers here, logout must leave 2 and the next sign-in must bring back 3; a leftover or
  // doubled handler would break one of the two checks.
  const int handlers = platform::HardwareKeyboard::instance().handlerCount();
  // The trade socket has logged in, so the server knows whom to expire.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] {
        const Json status = http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/socket/status")).json;
        return status["trade"]["logins"].get<int>() > 0;
      },
      30000));
  // A count above zero shows that the expiry reached at least one connection; otherwise the wait
  // for the login route could only time out.
  ASSERT_GT(control("socket/expire", Json{{"userId", testing_support::kDemoUserId}})["sent"].get<int>(), 0);
  ASSERT_TRUE(waitForRoute(TdRouter::login));
  settle();
  // The controller must leave the registry with its shell, so a MainLogic reference obtained
  // before the logout must not be used after it.
  EXPECT_FALSE(platform::Get::isRegistered<MainLogic>());
  EXPECT_EQ(platform::HardwareKeyboard::instance().handlerCount(), handlers - 1);
  signIn();
  EXPECT_EQ(platform::HardwareKeyboard::instance().handlerCount(), handlers);
}

// ---- Loads answered with chosen replies ---------------------------------------

Json positionRow(const char* code, double price) {
  // Only the code and the price vary. The code fills both contractNo and innerCode, and holdCount
  // stays at 100, which the profit figures expected by the tests rely on.
  return Json{{"no", "1"},          {"contractNo", code}, {"contractName", "Made-up Holdings"}, {"openType", 1},
              {"openTypeStr", "多"}, {"currentPrice", price}, {"rangeNum", 0},                   {"num", 0},
              {"currency", "HKD"},  {"avgPrice", 10},     {"holdCount", 100},                  {"availableCount", 100},
              {"marketCode", "103"}, {"stockId", 1},       {"type", 1},                         {"innerCode", code},
              {"beginCount", 100},  {"stockType", 1}};
}

Json assetRow(const char* currency, double realcash) {
  Json row = Json::object();
  row["accountno"] = testing_support::kDemoAccount;
  row["currency"] = currency;
  // This loop also zeroes realcash, so the caller's amount has to be written after it.
  for (const char* key : {"currentCash", "wccash", "fycash", "netIncome", "totalValue", "totalValuecy", "riskRate",
                          "totalyk", "holdyk", "todayyk", "realcash", "lastdaycash", "todayDeposit",
                          "todayWithdrawal", "wtbzj", "frozencash", "levelnum", "lastdayFrozenCash", "transfercash",
                          "totalTransfercash"})
    row[key] = 0;
  row["realcash"] = realcash;
  return row;
}

// Fixture for tests that reload one part of the shell with a chosen reply. SetUp signs in and lets
// the opening loads finish, so a test starts from real positions and assets and can tell what its
// own reload changed.
class MainShellLoadsTest : public MainShellSessionTest {
 protected:
  void SetUp() override {
    MainShellSessionTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the sign-in would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    logic_ = &signIn();
    // The opening loads are in (the sandbox's demo account holds positions).
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return logic_->state().hkdUnitAsset != nullptr && !logic_->state().positionList.isEmpty(); }, 30000));
    // The wait above covers only positions and HKD assets; this is asserted before a test body
    // starts queuing its own replies.
    ASSERT_TRUE(answered());
  }
  // Wraps the data in the server's code/msg/data envelope and queues it for the path; code "0"
  // means success and the tests use "1" for a failure. Call it before the load. A queued reply
  // serves one request, after which the sandbox answers for itself again, so a second load needs a
  // second call.
  void answer(const QString& path, Json data, const char* code = "0", const char* msg = "") {
    fault(path, Json{{"code", code}, {"msg", msg}, {"data", std::move(data)}});
  }
  MainState& state() { return logic_->state(); }
  // Points at the controller returned by signIn() and does not own it. It is null until SetUp has
  // signed in, so state() must not be called earlier.
  MainLogic* logic_ = nullptr;
};

const QString kHolding = QStringLiteral("FinanceAppAPI/stock/queryStockHolding");
const QString kAssets = QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList");

TEST_F(MainShellLoadsTest, APositionReloadKeepsTheFirstOfACodeAndAnnouncesItself) {
  int over = 0;
  // The listener is registered before the load so that its event cannot be missed.
  auto sub = eventbus().on<EventPositionRefreshOver>([&](const EventPositionRefreshOver&) { ++over; });
  // The third row repeats the first code with price 99. If the later row won, the price check
  // below would see 99 instead of 12.
  answer(kHolding, Json::array({positionRow("00001_XHKG", 12), positionRow("00002_XHKG", 0),
                                positionRow("00001_XHKG", 99)}));
  logic_->getPositionList();
  ASSERT_TRUE(testing_support::waitUntil([&] { return over == 1; }, 30000));
  ASSERT_EQ(state().positionList.keys(), (QList<QString>{"00001_XHKG", "00002_XHKG"}));
  const StockPositionInfo& first = **state().positionList.find("00001_XHKG");
  EXPECT_DOUBLE_EQ(first.currentPrice, 12);
  // The 100 held at 12 give 1200; the average price of 10 in the row does not enter the figure.
  EXPECT_DOUBLE_EQ(first.hkdHoldYk, 12 * 100 - 0);  // priced at once
  EXPECT_DOUBLE_EQ((*state().positionList.find("00002_XHKG"))->hkdHoldYk, 0);  // waits for its first quote
}

TEST_F(MainShellLoadsTest, AnEmptyReloadEmptiesThePositionsAndSaysSoOnlyWhenAsked) {
  answer(kHolding, Json::array());
  logic_->getPositionList(0, false);
  ASSERT_TRUE(testing_support::waitUntil([&] { return state().positionList.isEmpty(); }, 30000));
  // The first reload passes false, so an empty result must stay silent; the second passes true and
  // must show the message.
  EXPECT_NE(toast(), translate(QStringLiteral("暂无数据")));
  const double heldValue = state().hkdUnitAsset->totalValue;
  answer(kHolding, Json::array());
  logic_->getPositionList(0, true);
  // The positions are already empty from the first reload, so the state cannot show when the
  // second reply lands; the wait is on the request instead.
  ASSERT_TRUE(answered());
  EXPECT_EQ(toast(), translate(QStringLiteral("暂无数据")));
  EXPECT_DOUBLE_EQ(state().hkdUnitAsset->totalValue, heldValue) << "the assets keep their figures until reloaded";
}

TEST_F(MainShellLoadsTest, AFailedPositionReloadShowsItsMessageAndKeepsThePositions) {
  const QList<QString> before = state().positionList.keys();
  // A failure carries null data, which must not be taken for an empty list: the message is shown
  // and the old codes stay.
  answer(kHolding, nullptr, "1", "持仓查询失败");
  logic_->getPositionList(0, true);
  ASSERT_TRUE(answered());
  EXPECT_TRUE(testing_support::waitUntil([&] { return toast() == QStringLiteral("持仓查询失败"); }, 30000));
  EXPECT_EQ(state().positionList.keys(), before);
}

TEST_F(MainShellLoadsTest, AnAssetReloadReplacesCnhAndKeepsAnUnlistedHkd) {
  // Holding a shared pointer keeps the old record alive, so the comparison below cannot be fooled
  // by a new record at the same address.
  const std::shared_ptr<UnitAssetInfo> hkd = state().hkdUnitAsset;
  // The reply lists neither CNH nor HKD, yet they are treated differently: CNH is cleared while
  // HKD keeps the same object.
  answer(kAssets, Json::array({assetRow("USD", 5)}));
  logic_->getUserTradeInfoList(false);
  ASSERT_TRUE(testing_support::waitUntil([&] { return state().cnhUnitAsset == nullptr; }, 30000));
  EXPECT_EQ(state().hkdUnitAsset, hkd);

  // HKD appears twice, with 1000 and then 2000, and 2000 must remain. This is the reverse of the
  // position list, where the first row of a code is kept.
  answer(kAssets, Json::array({assetRow("HKD", 1000), assetRow("CNH", 7), assetRow("HKD", 2000)}));
  logic_->getUserTradeInfoList(false);
  ASSERT_TRUE(testing_support::waitUntil([&] { return state().cnhUnitAsset != nullptr; }, 30000));
  EXPECT_DOUBLE_EQ(state().hkdUnitAsset->realcash, 2000) << "a later record of a currency wins";
  EXPECT_DOUBLE_EQ(state().cnhUnitAsset->realcash, 7);
}

TEST_F(MainShellLoadsTest, TheUnreadQueryClearsOrSetsTheDot) {
  // An empty list has to clear the dot that sign-in may have set, which gives the second query a
  // change to make.
  answer(QStringLiteral("FinanceAppAPI/sysnotice/query"), Json::array());
  logic_->getMessageList();
  ASSERT_TRUE(testing_support::waitUntil([&] { return !state().hasUnreadMessage; }, 30000));
  logic_->getMessageList();  // the sandbox's own answer: the newest notice is unread
  EXPECT_TRUE(testing_support::waitUntil([&] { return state().hasUnreadMessage; }, 30000));
}

TEST_F(MainShellLoadsTest, TheQuoteLevelDecidesRealTimeOrDelayedQuotes) {
  struct Case {
    Json reply;
    bool delayed;
  };
  // With userType 1, an open value of 2 or 3 gives real-time quotes and 1 gives delayed ones. A
  // failed query also falls back to delayed.
  const Case cases[] = {
      {Json{{"code", "0"}, {"data", {{"userType", 1}, {"open", 2}}}}, false},
      {Json{{"code", "0"}, {"data", {{"userType", 1}, {"open", 3}}}}, false},
      {Json{{"code", "0"}, {"data", {{"userType", 1}, {"open", 1}}}}, true},
      {Json{{"code", "1"}, {"msg", "失败"}}, true},
  };
  // The shell asks for the level itself on sign-in; its answer must be in
  // before the cases begin, or it lands on top of one of them.
  ASSERT_TRUE(testing_support::waitUntil(
      [] { return SharedPrefs::get(QStringLiteral("is_delay_market")).has_value(); }, 30000));
  for (const Case& c : cases) {
    // The setting starts at the opposite of the expected value, so the wait cannot pass on what an
    // earlier case left behind.
    SharedPrefs::set(QStringLiteral("is_delay_market"), !c.delayed);
    fault(QStringLiteral("FinanceAppAPI/user/queryUserSub"), c.reply);
    logic_->queryMarketSub();
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return SharedPrefs::getBool(QStringLiteral("is_delay_market")) == c.delayed; }, 30000))
        << c.reply.dump();
  }
}

TEST_F(MainShellLoadsTest, TheOptionListFollowsItsReplies) {
  int rebuilds = 0;
  // The rebuild count shows when a reply has been applied: 1 after the filled list, 2 after the
  // empty one.
  logic_->watch(&window_, {main_update::kOptionList}, [&] { ++rebuilds; });
  const QString path = QStringLiteral("FinanceAppAPI/trade/getUsersOption");
  answer(path, Json::array({Json{{"openPrice", 1.5}, {"price", 2}, {"innerCode", "00001_XHKG"}}}));
  logic_->getOptionList(RepTradeOption{});
  ASSERT_TRUE(testing_support::waitUntil([&] { return rebuilds == 1; }, 30000)) << toast().toStdString();
  ASSERT_EQ(state().optionList.size(), 1);
  EXPECT_EQ(state().optionList.first()->innerCode, "00001_XHKG");

  answer(path, Json::array());
  logic_->getOptionList(RepTradeOption{});
  ASSERT_TRUE(testing_support::waitUntil([&] { return rebuilds == 2; }, 30000));
  EXPECT_TRUE(state().optionList.isEmpty());
  EXPECT_EQ(toast(), translate(QStringLiteral("暂无数据")));

  answer(path, nullptr, "1", "期权查询失败");
  logic_->getOptionList(RepTradeOption{});
  EXPECT_TRUE(testing_support::waitUntil([&] { return toast() == QStringLiteral("期权查询失败"); }, 30000));
  // A failed query shows its message without announcing a new list, so the count stays at 2.
  EXPECT_EQ(rebuilds, 2);
}

TEST_F(MainShellLoadsTest, TheOrderButtonIsBehindTheFrozenAccountGuard) {
  int opened = 0;
  platform::DialogFactories& dialogs = platform::Get::put<platform::DialogFactories>();
  // The factory must be registered before order() is called. It counts its calls, so the test can
  // tell a blocked order from one that opened the dialog.
  dialogs.set(MainLogic::kQuickOrderDialog, [&] {
    ++opened;
    auto* dialog = new QWidget;
    dialog->resize(300, 200);
    return dialog;
  });
  // The stored user is copied, changed and saved back. order() takes no argument, so the saved
  // state is what it has to go by: 2 blocks it, 1 lets it through.
  DBUser user = *DBManager::getInstance().getUser();
  user.state = 2;  // frozen
  ASSERT_TRUE(DBManager::getInstance().saveUserByDBUser(user).has_value());
  logic_->order();
  settle();
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(toast(), translate(QStringLiteral("当前状态不能操作此功能！")));

  user.state = 1;
  ASSERT_TRUE(DBManager::getInstance().saveUserByDBUser(user).has_value());
  logic_->order();
  settle();
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(overlay_->dialogCount(), 1);
  // A click beside the quick-order dialog does not close it.
  QTest::mouseClick(overlay_, Qt::LeftButton, {}, QPoint(2, 2));
  settle();
  EXPECT_EQ(overlay_->dialogCount(), 1);
}

}  // namespace
