// The login screen across sessions: the quick login of a client still
// signed in by e-mail, the forced logout, the client's own sign-out, the
// version offer, and where the secrets do not go.
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "login_test_support.h"
#include "utils/common/console_capture.h"
#include "utils/eventbus/eventbus_util.h"
#include "platform/dialog_factories.h"
#include "utils/http/session_guard.h"

namespace {

using login_testing::Json;
using login_testing::kDemoEmail;
using login_testing::kDemoPassword;
using login_testing::kDemoTradePassword;
using login_testing::kUserInfo;
using login_testing::kVersion;
using login_testing::LoginScreenTest;

// Drives the login screen through restarts, sign-outs and scripted server replies, and checks
// which step it shows: the quick step, the e-mail step or the trading account step. Most tests
// sign in first, change something stored (a flag, the token, the server's answer), then open the
// screen again over the same stores. The two helpers differ in what a restart means: one keeps the
// loaded preferences, the other reads them and the token anew. The connection count is shared with
// the base class, so a test that relies on it has to know when it was last set to zero.
class SessionTest : public LoginScreenTest {
 protected:
  // A full sign-in to "/main", then the window closed by its close button
  // ("isRunning" false) and the application started again: a new login
  // screen over the same preferences and database.
  void signInAndRestart() {
    signInByPassword();
    loginTradingAccount(false);
    SharedPrefs::set(PrefKeys::isRunning, false);
    // The sign-in above may have connected the sockets. Counting from zero here, a test sees only
    // the connections that the new screen causes.
    connects_ = 0;
    openLogin();
  }

  // Starts the application again as a new process would: the preferences
  // and the token read anew from the file and the secret service, where the
  // token is only found when the secret service kept it.
  void restartReadingTheStores(bool tokenKept) {
    // The token is still being written for a while after a sign-in. Deleting or reopening earlier
    // could race with that write and read a half-finished store.
    ASSERT_TRUE(testing_support::waitUntil([] { return !SharedPrefs::secretStore().isWriting(); }, 20000));
    // Only the secret goes. The e-mail login flag stays in the preferences, which gives the state
    // "flag set, token gone".
    if (!tokenKept) prefs_testing::deleteSecret(service_, PrefKeys::token);
    SharedPrefs::reopenForTests(service_);
    // The session is restored after the preferences are reopened and before the screen opens, so
    // the screen chooses its step from what was read anew.
    platform::Get::find<Session>().restore();
    openLogin();
    ASSERT_TRUE(testing_support::waitUntil([&] { return SharedPrefs::secretStore().isLoaded(); }, 20000));
    settle();
  }
};

TEST_F(SessionTest, AfterARestartTheQuickLoginGreetsAndReachesTheMainWindow) {
  signInAndRestart();
  ASSERT_NE(quickStep(), nullptr);
  // Checked for being non-empty first: two empty strings would also satisfy the comparison below.
  const QString masked = SharedPrefs::getString(PrefKeys::loginEmailX);
  EXPECT_FALSE(masked.isEmpty());
  EXPECT_EQ(state().quickLoginEmail(), masked);
  EXPECT_EQ(quickStep()->greeting()->text(), QStringLiteral("尊敬的%1客户, 欢迎您!").arg(masked));
  EXPECT_EQ(state().imageCaptcha(), QString()) << "no step-1 code on this path";

  click(quickStep()->loginButton());
  ASSERT_TRUE(waitForRoute(TdRouter::main)) << toast().toStdString();
  ASSERT_TRUE(answered());
  EXPECT_TRUE(lastRequest(kUserInfo).has_value());
  // The count was set to zero after the first sign-in, so the 1 comes from the quick login alone.
  EXPECT_EQ(connects_, 1) << "the trading account is logged in: both sockets connect";
}

TEST_F(SessionTest, TheQuickLoginIsOfferedOnlyWhileTheTokenIsKept) {
  signInAndRestart();
  ASSERT_NE(quickStep(), nullptr);
  // Both restarts run over the same preferences. Only the token differs between them, so it alone
  // decides between the quick step and step one.
  restartReadingTheStores(true);
  EXPECT_NE(quickStep(), nullptr);
  EXPECT_EQ(state().imageCaptcha(), QString());

  // No secret service kept the token: the e-mail flag alone offers nothing.
  restartReadingTheStores(false);
  // The flag must still be set here, otherwise step one could be shown for the wrong reason.
  ASSERT_TRUE(SharedPrefs::getBool(PrefKeys::emailLogin, false));
  ASSERT_NE(emailStep(), nullptr);
  EXPECT_EQ(state().loginStep(), LoginState::kEmailStep);
  EXPECT_EQ(state().imageCaptcha().size(), 4);
}

TEST_F(SessionTest, WhileTheLastWindowStillRunsTheQuickLoginAsksForTheFullSignIn) {
  signInAndRestart();
  // Set while the quick step is already on screen, so it is the click that has to notice the flag,
  // not the opening of the screen.
  SharedPrefs::set(PrefKeys::isRunning, true);
  ASSERT_NE(quickStep(), nullptr);
  click(quickStep()->loginButton());
  settle();
  ASSERT_NE(emailStep(), nullptr);
  EXPECT_EQ(state().imageCaptcha().size(), 4);
  EXPECT_FALSE(overlay_->isLoadingShown());
  // The click turns back before it asks the server anything, and no loading overlay is left
  // behind.
  EXPECT_FALSE(lastRequest(kUserInfo).has_value());
}

TEST_F(SessionTest, SwitchingTheAddressShowsStepOneAndTheNextStartStepThreeAgain) {
  signInAndRestart();
  click(quickStep()->changeEmailButton());
  settle();
  ASSERT_NE(emailStep(), nullptr);
  EXPECT_EQ(state().imageCaptcha().size(), 4);
  // The switch changed only the shown step. The stored login is untouched, so a new screen over it
  // offers the quick login again.
  openLogin();
  EXPECT_NE(quickStep(), nullptr);
}

TEST_F(SessionTest, AQuickLoginToAnOpenedAccountGoesToTheTradingAccountStep) {
  signInByPassword();
  // Not logged in to the trading account: the stored row keeps status 2.
  SharedPrefs::set(PrefKeys::isRunning, false);
  openLogin();
  ASSERT_NE(quickStep(), nullptr);
  click(quickStep()->loginButton());
  ASSERT_TRUE(answered());
  settle();
  ASSERT_NE(accountStep(), nullptr) << toast().toStdString();
  EXPECT_EQ(accountStep()->accountField()->lineEdit()->text(), login_testing::kDemoAccount);
  EXPECT_EQ(state().accountImageCaptcha().size(), 4);
  // This test does not reset the count itself, so zero covers the password sign-in as well as the
  // quick login.
  EXPECT_EQ(connects_, 0);
}

TEST_F(SessionTest, AForcedLogoutReturnsToStepOneWithAFreshCodeAndNoPasswords) {
  signInByPassword();
  // Typed but not submitted, so that there is a trading password for the logout to wipe.
  type(accountStep()->passwordField(), kDemoTradePassword);
  const QString stepOneCode = state().imageCaptcha();
  // The login password is still held after the sign-in. Without this check the empty text expected
  // below would prove nothing.
  ASSERT_FALSE(state().passwordController->text().isEmpty());
  overlay_->showDialog(new QWidget);
  ASSERT_EQ(overlay_->dialogCount(), 1);

  eventbus().fire(EventLoginOutRefresh{});
  ASSERT_TRUE(testing_support::waitUntil([&] { return emailStep() != nullptr; }));
  settle();
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_EQ(state().loginStep(), LoginState::kEmailStep);
  EXPECT_EQ(state().imageCaptcha().size(), 4);
  EXPECT_NE(state().imageCaptcha(), stepOneCode);
  EXPECT_EQ(state().passwordController->text(), QString());
  EXPECT_EQ(state().accountPwdController->text(), QString());
  // The field is checked besides the controller, so the password lingers neither in the state nor
  // in the new step's widget.
  EXPECT_EQ(emailStep()->secondField()->lineEdit()->text(), QString());
  EXPECT_EQ(state().loginType(), LoginState::kByPassword) << "the mode stays";
}

TEST_F(SessionTest, AnExpiredStoredSessionEndsInTheFullSignIn) {
  signInAndRestart();
  // The stored token still brings up the quick step. Only the server's answer to the click tells
  // that the session has ended.
  fault(kUserInfo, Json{{"code", "000002"}, {"msg", "登录已失效"}});
  click(quickStep()->loginButton());
  ASSERT_TRUE(testing_support::waitUntil([&] { return emailStep() != nullptr; }, 30000));
  settle();
  EXPECT_EQ(router_->currentRoute(), TdRouter::login);
  EXPECT_EQ(state().imageCaptcha().size(), 4);
  // With true as the default, a missing key would fail here: the flag must really be stored as
  // false.
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin, true));
  EXPECT_EQ(connects_, 0);
}

TEST_F(SessionTest, SigningOutForgetsTheSessionWhileClosingTheWindowKeepsIt) {
  signInByPassword();
  loginTradingAccount(false);
  ASSERT_FALSE(SharedPrefs::getString(PrefKeys::token).isEmpty());

  // Closing the window is no sign-out: the next start offers the quick login.
  SharedPrefs::set(PrefKeys::isRunning, false);
  openLogin();
  EXPECT_NE(quickStep(), nullptr);

  // The cast is unchecked and holds only as long as the fixture registers a RecordingSocketControl
  // as the socket control.
  auto& sockets = static_cast<testing_support::RecordingSocketControl&>(platform::Get::find<SocketControl>());
  LoginLogic::signOut();
  settle();
  EXPECT_EQ(sockets.tradeCloses, 1);
  EXPECT_EQ(sockets.marketDisconnects, 1);
  EXPECT_EQ(router_->currentRoute(), TdRouter::login);
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin, true));
  // The default "unset" tells a token stored as empty from one that has no entry.
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::token, QStringLiteral("unset")), QString());
  ASSERT_NE(emailStep(), nullptr) << "the next screen asks for the full sign-in";
  openLogin();
  EXPECT_NE(emailStep(), nullptr);
}

TEST_F(SessionTest, TheForgottenPasswordDialogsAreTheOnesRegisteredUnderTheirNames) {
  openLogin();
  auto& factories = platform::Get::find<platform::DialogFactories>();
  // An empty builder under the name counts as nothing registered.
  factories.set(LoginLogic::kForgetLoginPasswordDialog, {});
  LoginLogic::openForgetLoginPassword();
  EXPECT_EQ(overlay_->dialogCount(), 0) << "nothing registered, nothing opens";

  factories.set(LoginLogic::kForgetLoginPasswordDialog, [] { return new QLabel(QStringLiteral("login password")); });
  factories.set(LoginLogic::kForgetTradePasswordDialog, [] { return new QLabel(QStringLiteral("trade password")); });
  LoginLogic::openForgetLoginPassword();
  LoginLogic::openForgetTradePassword();
  settle();
  ASSERT_EQ(overlay_->dialogCount(), 2);
  // The trading dialog was opened last and lies on top. Its text shows that each name led to its
  // own builder.
  auto* top = qobject_cast<QLabel*>(overlay_->topDialog());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->text(), QStringLiteral("trade password"));
  // A click beside does not close them.
  QWidget* beside = window_.childAt(5, 5);
  ASSERT_NE(beside, nullptr);
  // The click goes to the widget found at that corner, so the point is converted from window to
  // widget coordinates.
  QTest::mouseClick(beside, Qt::LeftButton, {}, beside->mapFrom(&window_, QPoint(5, 5)));
  settle();
  EXPECT_EQ(overlay_->dialogCount(), 2);
  overlay_->closeDialogs(2);
}

TEST_F(SessionTest, PasswordsAndCodesReachNoLogPreferencesOrDatabase) {
  // Capturing starts before the screen opens, so the log of the whole sign-in is searched.
  testing_support::ConsoleCapture console;
  openLogin();
  type(emailStep()->emailField(), kDemoEmail);
  click(codeLink());
  ASSERT_TRUE(answered());
  const QString mailed = mailedCode(kDemoEmail);
  type(emailStep()->secondField(), mailed);
  type(emailStep()->imageCaptchaField(), state().imageCaptcha());
  click(emailStep()->loginButton());
  ASSERT_TRUE(answered());
  settle();
  ASSERT_NE(accountStep(), nullptr);
  loginTradingAccount(true);
  // Waits for the trading login to reach the database row, so that the files are searched after
  // everything has been saved.
  testing_support::waitUntil([&] {
    const auto user = DBManager::getInstance().getUser();
    return user && user->grantLoginState == 1;
  }, 30000);
  testing_support::waitUntil([] { return !SharedPrefs::secretStore().isWriting(); }, 20000);
  SharedPrefs::reopenForTests(service_);

  // The digest is searched for too, since a hashed copy would escape a search for the plain
  // password.
  const QStringList secrets{mailed, kDemoTradePassword, TdUtils::stringMD5(kDemoTradePassword)};
  const QString log = console.take().join(QLatin1Char('\n'));
  QByteArray files;
  QDirIterator it(roots_.root(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadOnly)) files += file.readAll();
  }
  // An empty buffer contains no secret either, so the search counts only if some file was read.
  ASSERT_FALSE(files.isEmpty());
  for (const QString& secret : secrets) {
    SCOPED_TRACE(secret.toStdString());
    EXPECT_FALSE(log.contains(secret));
    EXPECT_FALSE(files.contains(secret.toUtf8()));
  }
}

TEST_F(SessionTest, ANewerVersionIsOfferedAsTheServerSays) {
  struct Case {
    const char* hasNew;
    const char* force;
    int offers;
    bool forced;
  };
  // A forced flag without a new version offers nothing, as in the last row. The forced value is
  // compared only where an offer is expected.
  const Case cases[] = {{"1", "0", 1, false}, {"1", "1", 1, true}, {"0", "1", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hasNew) + "/" + c.force);
    int offers = 0;
    bool forced = false;
    QString name;
    struct Offers : LoginOffers {
      // A local struct cannot use the local variables of the function around it, so the offer is
      // passed out through this callback.
      std::function<void(bool, const QString&)> seen;
      void offerUpdate(bool force, const QString& versionName, const QString&) override { seen(force, versionName); }
    };
    auto offersService = std::make_unique<Offers>();
    offersService->seen = [&](bool force, const QString& versionName) {
      ++offers;
      forced = force;
      name = versionName;
    };
    platform::Get::put<LoginOffers>(std::unique_ptr<LoginOffers>(std::move(offersService)));
    fault(kVersion, Json{{"code", "0"},
                         {"msg", "ok"},
                         {"data",
                          {{"hasNewVersion", c.hasNew},
                           {"versionName", "1.0.3"},
                           {"versionNo", 10003},
                           {"forceUpdate", c.force},
                           {"url", "http://127.0.0.1/update"}}}});
    openLogin();
    ASSERT_TRUE(testing_support::waitUntil([&] { return lastRequest(kVersion).has_value(); }, 30000));
    // Nothing signals that no offer was made, so after the request the event loop gets some time
    // before the count is read.
    testing_support::spin(300);
    EXPECT_EQ(offers, c.offers);
    if (c.offers) {
      EXPECT_EQ(forced, c.forced);
      EXPECT_EQ(name, QStringLiteral("1.0.3"));
    }
    // What this round left in the sandbox must not carry over into the next one.
    http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/reset"), Json::object());
  }
}

}  // namespace
