// A real session against the sandbox for tests of the main window and the
// pages in it: the sandbox's endpoints, both sockets really connecting, the
// real login and main routes, and a splash whose caches hold the sandbox's
// stock list. signIn() goes through the login screen as a client does.
#pragma once

#include <QStringList>
#include <QUrlQuery>
#include <QWidget>

#include "pages/login/login_test_support.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_logic_test_support.h"
#include "pages/main/main_page.h"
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

  SplashLogic* splash_ = nullptr;
  // Every toast shown since the test began, in order.
  QStringList toasts_;
  std::shared_ptr<FakeConnectivity::Shared> network_ = std::make_shared<FakeConnectivity::Shared>();
};

}  // namespace main_testing
