// The settings dialog over a real sandbox: the login screen signs the demo
// user in (by password) and logs the trading account in, "/main" opens the
// real main window, and the settings button of its side navigation opens the
// dialog. The sockets only count what is asked of them.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "pages/login/login_test_support.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_logic_test_support.h"
#include "pages/main/main_page.h"
#include "pages/main/widget/side_navigation.h"
#include "pages/setting/set_button_segement.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_headline/setting_headline_view.h"
#include "pages/splash/splash_logic.h"
#include "platform/network_monitor.h"
#include "support/recording_socket_control.h"

namespace setting_testing {

using login_testing::Json;
using login_testing::kDemoAccount;
using login_testing::kDemoEmail;
using login_testing::kDemoPassword;
using login_testing::kDemoTradePassword;

// The splash controller of a start-up that has already run.
class FinishedSplash : public SplashLogic {
 public:
  void onInit() override {}
};

class SettingsTest : public login_testing::LoginScreenTest {
 protected:
  void SetUp() override {
    LoginScreenTest::SetUp();
    if (HasFatalFailure()) return;
    ServerEndpoints::current().marketDataApiBaseUrl = sandbox_.marketDataUrl().toString();
    sockets_ = new testing_support::RecordingSocketControl;
    platform::Get::put<SocketControl>(std::unique_ptr<SocketControl>(sockets_));
    platform::NetworkMonitor::instance().setBackend(std::make_unique<main_testing::FakeConnectivity>(network_));
    delete router_;
    router_ = new platform::Router({{QStringLiteral("/"), [] { return new QWidget; }},
                                    {TdRouter::login, [] { return static_cast<QWidget*>(new LoginPage); }},
                                    {TdRouter::main, [] { return static_cast<QWidget*>(new MainPage); }}},
                                   &window_);
    window_.resize(1100, 700);
    router_->resize(window_.size());
    router_->show();
    overlay_->raise();
    splash_ = &platform::Get::put<SplashLogic>(std::unique_ptr<SplashLogic>(new FinishedSplash));
  }

  void TearDown() override {
    platform::NetworkMonitor::instance().setBackend(nullptr);
    ServerEndpoints::current() = ServerEndpoints{};
    LoginScreenTest::TearDown();
  }

  // Signs in as the login screen does and waits for the main window.
  MainPage* signIn() {
    signInByPassword();
    loginTradingAccount(false);
    settle();
    auto* main = qobject_cast<MainPage*>(router_->currentPage());
    EXPECT_NE(main, nullptr);
    sockets_->clear();
    return main;
  }

  // Opens the settings dialog with the side navigation's button.
  SettingDialog* openSettings() {
    auto* main = qobject_cast<MainPage*>(router_->currentPage());
    if (!main) return nullptr;
    auto* navigation = main->findChild<SideNavigation*>();
    if (!navigation) return nullptr;
    click(navigation->settingsButton());
    settle();
    return qobject_cast<SettingDialog*>(overlay_->topDialog());
  }

  // Taps tab `index` of the open settings dialog.
  void tapTab(SettingDialog* dialog, int index) {
    ButtonSegmentPage* bar = dialog->headline()->bar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(index).center());
    settle();
  }

  template <class T>
  T* tab(SettingDialog* dialog) {
    return qobject_cast<T*>(dialog->headline()->tabPage());
  }

  template <class T>
  T* topDialog() const {
    return qobject_cast<T*>(overlay_->topDialog());
  }

  static void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    QTest::keyClicks(field, text);
  }

  // Sets the demo user's fields on the sandbox (state, organUserType, ...).
  void setUser(const Json& fields) {
    ASSERT_TRUE(http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/account/user"), fields)
                    .json.value("ok", false));
  }

  testing_support::RecordingSocketControl* sockets_ = nullptr;
  SplashLogic* splash_ = nullptr;
  std::shared_ptr<main_testing::FakeConnectivity::Shared> network_ =
      std::make_shared<main_testing::FakeConnectivity::Shared>();
};

}  // namespace setting_testing
