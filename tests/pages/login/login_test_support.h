// The login screen over a real sandbox: started on free ports with the
// business base pointed at it, a fresh preference store, database and
// documents folder, and a window with the overlay (toasts, loading
// indicator, dialogs) and a router whose "/login" is the real screen and
// whose "/main" is a stand-in page.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <optional>

#include "utils/common/server_endpoints.h"
#include "common/tool/td_utils.h"
#include "default_services.h"
#include "my_app.h"
#include "pages/login/login_offers.h"
#include "pages/login/login_view.h"
#include "pages/login/widget/login_account_login_page.h"
#include "pages/login/widget/login_email_captcha.h"
#include "pages/login/widget/login_email_login_page.h"
#include "pages/login/widget/login_email_quick_login_page.h"
#include "pages/login/widget/login_image_captcha.h"
#include "pages/login/widget/login_text_field.h"
#include "widgets/login_widgets.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "platform/translations.h"
#include "router/td_router.h"
#include "support/demo_account.h"
#include "support/sandbox_http.h"
#include "support/recording_socket_control.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"
#include "utils/database/db_manager.h"
#include "utils/shared_prefs/prefs_test_support.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"
#include "widgets/td_click_image_top_title_btn.h"

namespace login_testing {

using sandbox_test::Json;

using testing_support::demo_text::kDemoAccount;
using testing_support::demo_text::kDemoEmail;
using testing_support::demo_text::kDemoPassword;
using testing_support::demo_text::kDemoTradePassword;

inline const QString kUserLogin = QStringLiteral("FinanceAppAPI/user/userLogin");
inline const QString kAccountLogin = QStringLiteral("FinanceAppAPI/user/loginByTradeAccount");
inline const QString kGrantLogin = QStringLiteral("FinanceAppAPI/user/setGrantLogin");
inline const QString kUserInfo = QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount");
inline const QString kSendMessage = QStringLiteral("FinanceAppAPI/user/sendMessage");
inline const QString kVersion = QStringLiteral("FinanceAppAPI/version/queryAppVersion");

class LoginScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedPrefs::reopenForTests(service_);
    DBManager::reopenForTests();
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    ServerEndpoints::current().businessApiBaseUrl = sandbox_.businessUrl().toString();
    connects_ = 0;
    // The sockets only count; the rest are the terminal's own services.
    struct CountingSockets : testing_support::RecordingSocketControl {
      int* counter;
      explicit CountingSockets(int* c) : counter(c) {}
      void connectAll() override { ++*counter; }
    };
    platform::Get::put<SocketControl>(std::unique_ptr<SocketControl>(new CountingSockets(&connects_)));
    registerDefaultServices();
    router_ = new platform::Router({{QStringLiteral("/"), [] { return new QWidget; }},
                                    {TdRouter::login, [] { return static_cast<QWidget*>(new LoginPage); }},
                                    {TdRouter::main, [] { return new QWidget; }}},
                                   &window_);
    window_.resize(LoginPage::kWindowWidth, LoginPage::kWindowHeight);
    router_->resize(window_.size());
    overlay_ = new platform::Overlay(&window_);
    // The shell's handler of an ended session, over this window.
    QObject::connect(&platform::Get::find<Session>(), &Session::ended, &window_,
                     [this](Session::EndReason reason) { MyApp::leaveSession(router_, overlay_, reason); });
    router_->toNamed(QStringLiteral("/"));
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  void TearDown() override {
    delete router_;
    router_ = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::Get::reset();
    ServerEndpoints::current().businessApiBaseUrl.clear();
    testing_support::waitUntil([] { return !SharedPrefs::secretStore().isWriting(); }, 20000);
    SharedPrefs::reopenForTests(service_);
    prefs_testing::deleteSecret(service_, PrefKeys::token);
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-closed"));
    DBManager::reopenForTests();
  }

  // Opens the login route as the splash does (or as a logout does).
  LoginPage* openLogin() {
    router_->offNamed(TdRouter::login);
    settle();
    return page();
  }
  LoginPage* page() const { return qobject_cast<LoginPage*>(router_->currentPage()); }
  LoginLogic& logic() const { return page()->logic(); }
  LoginState& state() const { return logic().state(); }
  template <class Step>
  Step* step() const {
    return page() ? qobject_cast<Step*>(page()->currentStep()) : nullptr;
  }
  TdEmailLoginPage* emailStep() const { return step<TdEmailLoginPage>(); }
  TdAccountLoginPage* accountStep() const { return step<TdAccountLoginPage>(); }
  TdEmailQuickLoginPage* quickStep() const { return step<TdEmailQuickLoginPage>(); }

  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Types `text` into a field the way a user does, key by key.
  static void type(TdLoginTextField* field, const QString& text) {
    QLineEdit* edit = field->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, text);
  }
  static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

  // The mailed-code link of step 1 (code mode).
  login_link::LoginEmailCaptcha* codeLink() const {
    return emailStep()->findChild<login_link::LoginEmailCaptcha*>();
  }

  bool answered() { return testing_support::waitUntil([this] { return !overlay_->isLoadingShown(); }, 30000); }
  bool waitForRoute(const QString& route) {
    return testing_support::waitUntil([&] { return router_->currentRoute() == route; }, 30000);
  }
  QString toast() const { return overlay_->currentToast(); }

  // The last request the sandbox received on `path`, or nothing.
  std::optional<Json> lastRequest(const QString& path) {
    return sandbox_test::lastRequestJson(http_, sandbox_.businessUrl(), path);
  }
  // The code the sandbox last mailed to `email`.
  QString mailedCode(const QString& email) { return sandbox_test::mailedCode(http_, sandbox_.businessUrl(), email); }
  void fault(const QString& path, Json fault) {
    fault["path"] = path.toStdString();
    ASSERT_TRUE(sandbox_test::setFault(http_, sandbox_.businessUrl(), fault));
  }

  // Step 1 by password with the demo user, from a fresh screen; lands on
  // step 2 (the demo trading account is opened, automatic login not granted).
  void signInByPassword(bool remember = false) {
    openLogin();
    ASSERT_NE(emailStep(), nullptr);
    if (state().loginType() != LoginState::kByPassword) click(emailStep()->changeLoginButton());
    settle();
    type(emailStep()->emailField(), kDemoEmail);
    type(emailStep()->secondField(), kDemoPassword);
    type(emailStep()->imageCaptchaField(), state().imageCaptcha());
    if (remember) click(emailStep()->rememberBox());
    click(emailStep()->loginButton());
    ASSERT_TRUE(answered());
    settle();
    ASSERT_NE(accountStep(), nullptr) << "toast: " << toast().toStdString();
  }

  // Step 2 with the demo trading account, by the button.
  void loginTradingAccount(bool authorize) {
    ASSERT_NE(accountStep(), nullptr);
    type(accountStep()->passwordField(), kDemoTradePassword);
    type(accountStep()->imageCaptchaField(), state().accountImageCaptcha());
    if (authorize) click(accountStep()->authorizeBox());
    click(accountStep()->loginButton());
    ASSERT_TRUE(waitForRoute(TdRouter::main)) << "toast: " << toast().toStdString();
    ASSERT_TRUE(answered());
  }

  testing_support::TempRoots roots_;
  QString service_ = prefs_testing::uniqueService();
  testing_support::SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  QWidget window_;
  platform::Router* router_ = nullptr;
  platform::Overlay* overlay_ = nullptr;
  int connects_ = 0;
};

}  // namespace login_testing
