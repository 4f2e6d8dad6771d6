// A real session against the sandbox for tests of the main window and the
// pages in it: the sandbox's endpoints, both sockets really connecting, the
// real login and main routes, and a splash whose caches hold the sandbox's
// stock list. signIn() goes through the login screen as a client does;
// openMine() and openFromOverview() take the way to the "me" page and its
// dialogs that a client takes.
#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <QTest>
#include <optional>
#include <QUrlQuery>
#include <QWidget>

#include "pages/login/login_test_support.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_logic_test_support.h"
#include "pages/main/main_page.h"
#include "pages/main/widget/side_navigation_item.h"
#include "pages/mine/account/my_account/my_account_page.h"
#include "pages/mine/account/my_account/widget/my_operation_page.h"
#include "pages/mine/mine_page.h"
#include "common/tool/rate_util.h"
#include "pages/splash/splash_logic.h"
#include "services/api/market_api.h"
#include "utils/socket/live_socket_control.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"

namespace main_testing {

// The splash controller of a start-up that has already run.
class FinishedSplash : public SplashLogic {
 public:
  void onInit() override {}
};

class ShellSessionTest : public login_testing::LoginScreenTest {
 protected:
  void SetUp() override {
    LoginScreenTest::SetUp();
    if (HasFatalFailure()) return;
    ServerEndpoints& endpoints = ServerEndpoints::current();
    endpoints.marketDataApiBaseUrl = sandbox_.marketDataUrl().toString();
    endpoints.tradeSocketHost = endpoints.marketSocketHost = QStringLiteral("127.0.0.1");
    endpoints.tradeSocketPort = sandbox_.tradeSocketPort();
    endpoints.marketSocketPort = sandbox_.marketSocketPort();
    // Connectivity is what the test says; the shell reaches the real socket
    // managers as a running terminal does.
    platform::NetworkMonitor::instance().setBackend(std::make_unique<FakeConnectivity>(network_));
    platform::Get::put<SocketControl>(std::make_unique<LiveSocketControl>());
    ASSERT_TRUE(control("socket/quote-rate", sandbox_test::Json{{"ms", 100}})["ok"].get<bool>());
    QObject::connect(overlay_, &platform::Overlay::toastShown, &window_,
                     [this](const QString& text) { toasts_.append(text); });

    // The real routes, above a splash whose caches hold the sandbox's lists.
    delete router_;
    router_ = new platform::Router({{QStringLiteral("/"), [] { return new QWidget; }},
                                    {TdRouter::login, [] { return static_cast<QWidget*>(new LoginPage); }},
                                    {TdRouter::main, [] { return static_cast<QWidget*>(new MainPage); }}},
                                   &window_);
    router_->resize(window_.size());
    router_->show();
    overlay_->raise();
    splash_ = &platform::Get::put<SplashLogic>(std::unique_ptr<SplashLogic>(new FinishedSplash));
    bool listed = false;
    MarketApi::getStockIndex(&window_, [&](const RespStockIndex& reply) {
      splash_->onStockIndex(reply);
      listed = true;
    });
    ASSERT_TRUE(testing_support::waitUntil([&] { return listed; }, 30000));
    // And the start-up's rates: without them every holding outside Hong Kong
    // is valued at an unknown rate.
    bool rated = false;
    MarketApi::queryRate(&window_, [&](const RespRate& reply) {
      splash_->state().rateMaps = rateMapOf(reply.data);
      rated = true;
    });
    ASSERT_TRUE(testing_support::waitUntil([&] { return rated; }, 30000));
  }

  void TearDown() override {
    SocketManager::getInstance().closeSocket();
    MQSocketManager::getInstance().disconnect();
    platform::NetworkMonitor::instance().setBackend(nullptr);
    ServerEndpoints::current() = ServerEndpoints{};
    LoginScreenTest::TearDown();
  }

  sandbox_test::Json control(const char* name, const sandbox_test::Json& body = sandbox_test::Json::object()) {
    return http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/") + QString::fromLatin1(name), body).json;
  }

  // What the sandbox saw of the last request on `path`: its "count", its
  // "json" body and so on (nothing while none came).
  sandbox_test::Json sandboxRequest(const QString& path) {
    return http_
        .get(sandbox_.businessUrl(), QStringLiteral("__sandbox/request"), QUrlQuery{{QStringLiteral("path"), path}})
        .json;
  }
  // How many requests reached `path`.
  int requestCount(const QString& path) {
    const sandbox_test::Json seen = sandboxRequest(path);
    return seen.is_object() && seen.contains("count") && seen["count"].is_number() ? seen["count"].get<int>() : 0;
  }
  // Waits up to 10 s for a toast of `text`.
  bool toasted(const QString& text) {
    return testing_support::waitUntil([&] { return toasts_.contains(text); }, 10000);
  }

  // Signs in as the login screen does and waits for the main window.
  MainLogic& signIn() {
    signInByPassword();
    loginTradingAccount(false);
    EXPECT_NE(qobject_cast<MainPage*>(router_->currentPage()), nullptr);
    return platform::Get::find<MainLogic>();
  }

  // Signs in (as a client of `organUserType` where one is given, which the
  // house then reports at sign-in) and opens the "me" page from the side
  // navigation. Null, with a failure added, where a step is missing.
  MinePage* openMine(std::optional<int> organUserType = std::nullopt) {
    if (organUserType) {
      EXPECT_TRUE(control("account/user", sandbox_test::Json{{"organUserType", *organUserType}}).value("ok", false));
    }
    signIn();
    auto* main = qobject_cast<MainPage*>(router_->currentPage());
    EXPECT_NE(main, nullptr);
    if (!main) return nullptr;
    auto* item = main->findChild<SideNavigationItem*>(QStringLiteral("sideNavItem4"));
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    QTest::mouseClick(item, Qt::LeftButton);
    auto* mine = main->findChild<MinePage*>();
    EXPECT_NE(mine, nullptr);
    return mine;
  }

  // Waits until the shell holds the HKD and CNH assets the overview's
  // money dialogs start from.
  bool assetsLoaded() {
    const MainState& state = platform::Get::find<MainLogic>().state();
    return testing_support::waitUntil([&] { return state.hkdUnitAsset && state.cnhUnitAsset; }, 30000);
  }

  // The overview's action `name` ("statementButton", "exchangeButton", ...),
  // once the row of actions is built and the action is enabled.
  QAbstractButton* overviewAction(MinePage* mine, const char* name) {
    MyAccountPage* account = mine->accountPage();
    const auto button = [&]() -> QAbstractButton* {
      return account->actions() ? account->actions()->button(name) : nullptr;
    };
    EXPECT_TRUE(testing_support::waitUntil([&] { return button() && button()->isEnabled(); }, 30000)) << name;
    return button();
  }

  // Presses the overview's action `name` and returns the dialog it opens
  // over the window, as a `Dialog`.
  template <class Dialog>
  Dialog* openFromOverview(MinePage* mine, const char* name) {
    QAbstractButton* button = mine ? overviewAction(mine, name) : nullptr;
    if (!button) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(testing_support::waitUntil([&] { return qobject_cast<Dialog*>(overlay_->topDialog()) != nullptr; },
                                           10000))
        << name;
    return qobject_cast<Dialog*>(overlay_->topDialog());
  }

  SplashLogic* splash_ = nullptr;
  // Every toast shown since the test began, in order.
  QStringList toasts_;
  std::shared_ptr<FakeConnectivity::Shared> network_ = std::make_shared<FakeConnectivity::Shared>();
};

}  // namespace main_testing
