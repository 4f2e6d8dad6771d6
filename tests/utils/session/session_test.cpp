// The session: what a sign-in keeps, what ending it does for each reason, and
// what the shell does once it has ended (on a real MyApp, offscreen).
#include <gtest/gtest.h>

#include <QLabel>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

#include "common/config/deployment_settings.h"
#include "my_app.h"
#include "platform/dialog_factories.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "router/td_router.h"
#include "support/recording_socket_control.h"
#include "support/test_helpers.h"
#include "utils/database/database_test_support.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/http/http_manager.h"
#include "utils/session/session.h"

namespace {

using database_testing::loginReply;
using Reason = Session::EndReason;
using testing_support::RecordingSocketControl;

// Drives a Session directly, with no shell around it. The session_ member is constructed before
// SetUp runs, so it does not show what a start with stored values restores; the restart test
// builds its own Session for that.
class SessionTest : public database_testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // One Get::put and the session closes these sockets instead of the real ones.
    sockets_ = static_cast<RecordingSocketControl*>(
        &platform::Get::put<SocketControl>(std::unique_ptr<SocketControl>(new RecordingSocketControl())));
    // Counts deliveries rather than calls to end(), so a test runs deliver() before it reads
    // logouts_.
    logout_ = eventbus().on<EventLoginOutRefresh>(&context_, [this](const EventLoginOutRefresh&) { ++logouts_; });
  }
  void TearDown() override {
    // The registry owns the recorder and sockets_ merely borrows it, so nothing may use sockets_
    // from here on.
    platform::Get::remove<SocketControl>();
    DatabaseTest::TearDown();
  }

  // Delivers what the event buses hold.
  static void deliver() {
    // Several turns leave room for work that one delivered event queues for a later turn.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  Session session_;
  RecordingSocketControl* sockets_ = nullptr;
  // Declared before logout_, so the subscription is destroyed first and its context outlives it.
  QObject context_;
  Subscription logout_;
  int logouts_ = 0;
};

// The choices passed are login type 2, the remember box ticked and the account as typed. The typed
// text and the reply's address differ on purpose, so a mix-up between loginAccount and loginEmail
// shows.
TEST_F(SessionTest, AnEmailSignInKeepsTheReplyThenTheLoginScreensChoicesThenTheFlag) {
  ASSERT_TRUE(session_.signedIn(loginReply(), {2, true, QStringLiteral("typed@example.com")}));
  // What the database keeps of the reply.
  EXPECT_EQ(SharedPrefs::get(PrefKeys::token), QVariant(QStringLiteral("secret-token-1")));
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::userId), 1001);
  EXPECT_EQ(SharedPrefs::get(PrefKeys::mobile), QVariant(QStringLiteral("13800000000")));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::email), QVariant(QStringLiteral("zhangsan@example.com")));
  // One user row and two account rows: the reply goes to the database tables as well as to the
  // preferences.
  EXPECT_EQ(count(QStringLiteral("User")), "1");
  EXPECT_EQ(count(QStringLiteral("UserTradeAccount")), "2");
  // What the login screen had in use.
  EXPECT_EQ(SharedPrefs::get(PrefKeys::loginType), QVariant(2));
  // The masked form keeps the first and last letter of the part before the @ sign, so zhangsan
  // becomes z***n.
  EXPECT_EQ(SharedPrefs::get(PrefKeys::loginEmailX), QVariant(QStringLiteral("z***n@example.com")));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::loginAccount), QVariant(QStringLiteral("typed@example.com")));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::loginEmail), QVariant(QStringLiteral("zhangsan@example.com")));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::emailLogin), QVariant(true));
  // Asked of the class, not of session_, so the answer comes from shared state. The user id and
  // token below are asked of the object.
  EXPECT_TRUE(Session::isActive());
  EXPECT_EQ(session_.userId(), 1001);
  EXPECT_EQ(session_.token(), QStringLiteral("secret-token-1"));
}

TEST_F(SessionTest, WithoutTheRememberBoxTheAccountAndAddressAreNotKept) {
  ASSERT_TRUE(session_.signedIn(loginReply(), {1, false, QStringLiteral("typed@example.com")}));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::loginType), QVariant(1));
  // Checks that there is no entry at all; a stored empty text would fail here.
  EXPECT_FALSE(SharedPrefs::get(PrefKeys::loginAccount).has_value());
  EXPECT_FALSE(SharedPrefs::get(PrefKeys::loginEmail).has_value());
  EXPECT_EQ(SharedPrefs::get(PrefKeys::emailLogin), QVariant(true));
}

TEST_F(SessionTest, ARefusedReplyKeepsNothingAndSignsNobodyIn) {
  // The lambda edits the reply before it is handed over. Without its mail field signedIn() returns
  // false, and none of the choices passed beside it may be stored either.
  EXPECT_FALSE(session_.signedIn(loginReply([](Json::ordered_json& data) { data.erase("mail"); }),
                                 {2, true, QStringLiteral("typed@example.com")}));
  EXPECT_FALSE(SharedPrefs::get(PrefKeys::loginType).has_value());
  EXPECT_FALSE(SharedPrefs::get(PrefKeys::emailLogin).has_value());
  EXPECT_FALSE(Session::isActive());
  EXPECT_EQ(session_.userId(), std::nullopt);
}

TEST_F(SessionTest, AContinuedLoginKeepsTheReplyButNotTheLoginScreensChoices) {
  // continued() takes no login choices, so loginType and emailLogin stay unset although the user
  // id and token are kept.
  EXPECT_EQ(session_.continued(loginReply()), 1);
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::userId), 1001);
  EXPECT_FALSE(SharedPrefs::get(PrefKeys::loginType).has_value());
  EXPECT_FALSE(SharedPrefs::get(PrefKeys::emailLogin).has_value());
  EXPECT_EQ(session_.token(), QStringLiteral("secret-token-1"));
}

// An expiry acts only while the emailLogin flag is on, whereas a sign-out acts either way. For
// example, SignOut while signed out still closes both sockets, emits ended and empties the token,
// but fires no logout event.
TEST_F(SessionTest, EndingDoesWhatEachReasonAsks) {
  struct Case {
    Reason reason;
    bool signedIn;
    // Covers the socket closes and the ended signal together: both are expected once, or not at
    // all.
    bool acts;
    bool firesLogout;
    // About the token in the preferences; an expiry leaves that one in place.
    bool forgetsToken;
  };
  const Case cases[] = {
      {Reason::ServerExpired, true, true, true, false},   {Reason::SocketExpired, true, true, true, false},
      {Reason::SignOut, true, true, false, true},         {Reason::ServerExpired, false, false, false, false},
      {Reason::SocketExpired, false, false, false, false}, {Reason::SignOut, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(QMetaEnum::fromType<Reason>().valueToKey(int(c.reason))) +
                 (c.signedIn ? " signed in" : " signed out"));
    // SetUp runs once per test, not per row, so the recorder and the counter are reset here or the
    // counts would add up across rows.
    sockets_->clear();
    logouts_ = 0;
    SharedPrefs::set(PrefKeys::token, QStringLiteral("stored-token"));
    // The flag alone decides whether a row counts as signed in; session_ has been given no reply
    // in this test.
    SharedPrefs::set(PrefKeys::emailLogin, c.signedIn);
    QSignalSpy ended(&session_, &Session::ended);

    session_.end(c.reason);
    deliver();

    EXPECT_EQ(sockets_->tradeCloses, c.acts ? 1 : 0);
    EXPECT_EQ(sockets_->marketDisconnects, c.acts ? 1 : 0);
    EXPECT_EQ(sockets_->connects, 0);
    EXPECT_EQ(logouts_, c.firesLogout ? 1 : 0);
    // The default is true, so a flag that was merely removed would fail: it has to be stored as
    // false.
    EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin, true));
    EXPECT_EQ(SharedPrefs::getString(PrefKeys::token), c.forgetsToken ? QString() : QStringLiteral("stored-token"));
    // Stops the test on a wrong count, because at(0) below needs an emission to exist.
    ASSERT_EQ(ended.size(), c.acts ? 1 : 0);
    if (c.acts) {
      EXPECT_EQ(ended.at(0).at(0).value<Reason>(), c.reason);
    }
  }
}

// Nothing is delivered between the two calls, so the first must leave the signed-in state before
// it returns. If that waited for the event loop, the second would close the sockets and emit ended
// again.
TEST_F(SessionTest, ASecondExpiryAfterTheFirstEndsNothing) {
  SharedPrefs::set(PrefKeys::emailLogin, true);
  QSignalSpy ended(&session_, &Session::ended);
  session_.end(Reason::ServerExpired);
  session_.end(Reason::SocketExpired);
  deliver();
  EXPECT_EQ(ended.size(), 1);
  EXPECT_EQ(sockets_->tradeCloses, 1);
  EXPECT_EQ(logouts_, 1);
}

// Separates the session's own copy of the token, which is emptied at once, from the stored one,
// which an expiry keeps.
TEST_F(SessionTest, EndingForgetsWhoWasSignedIn) {
  ASSERT_TRUE(session_.signedIn(loginReply(), {1, false, {}}));
  session_.end(Reason::SocketExpired);
  EXPECT_EQ(session_.userId(), std::nullopt);
  EXPECT_EQ(session_.token(), QString());
  // The stored token stays for an expiry.
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::token), QStringLiteral("secret-token-1"));
}

TEST_F(SessionTest, ANewStartRestoresTheStoredUserAndTokenAndAnEndMeanwhileWins) {
  if (!prefs_testing::sessionBusConfigured()) GTEST_SKIP() << "no secret service keeps the token across runs";
  ASSERT_TRUE(session_.signedIn(loginReply(), {1, false, {}}));
  // The token is written in the background; reopening earlier could leave the next run nothing to
  // find.
  ASSERT_TRUE(waitWritten());
  struct Case {
    const char* name;
    // Ends the session after construction but before the event loop has had a turn to deliver the
    // stored token.
    bool endsWhileReading;
    std::optional<qint64> userId;
    QString token;
  };
  const Case cases[] = {
      {"restored", false, 1001, QStringLiteral("secret-token-1")},
      {"ended before the token was read", true, std::nullopt, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reopen();  // the next run
    // An expiry does nothing while this flag is off, so the second row depends on it.
    SharedPrefs::set(PrefKeys::emailLogin, true);
    Session restored;
    // The user id is there as soon as the object is built, while the token arrives later through
    // the event loop. That delay is also why the spy below can be attached after construction.
    EXPECT_EQ(restored.userId(), 1001);
    EXPECT_TRUE(restored.isRestoring());
    QSignalSpy done(&restored, &Session::restored);
    if (c.endsWhileReading) restored.end(Reason::SocketExpired);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !restored.isRestoring(); }, 20000));
    // An ended session may stop restoring before the store has loaded. Waiting for the load as
    // well gives a late token the chance to overwrite the cleared one, which the checks below
    // would catch.
    ASSERT_TRUE(testing_support::waitUntil([] { return SharedPrefs::secretStore().isLoaded(); }, 20000));
    deliver();
    // restored is emitted once in both rows, even when the session ended first.
    EXPECT_EQ(done.size(), 1);
    EXPECT_EQ(restored.userId(), c.userId);
    EXPECT_EQ(restored.token(), c.token);
  }
}

// ---- The shell's handler on the real root application ----

class ShellSessionTest : public prefs_testing::PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    DBManager::reopenForTests();
    // No configuration host: the splash waits at its start.
    DeploymentSettings::setFilePathForTests(roots_.root() + QStringLiteral("/none.ini"));
    // Has to come before MyApp is built, since MyApp keeps a SocketControl that is already
    // registered.
    sockets_ = static_cast<RecordingSocketControl*>(
        &platform::Get::put<SocketControl>(std::unique_ptr<SocketControl>(new RecordingSocketControl())));
    app_ = std::make_unique<MyApp>();
    app_->resize(620, 420);
    app_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app_.get()));
  }
  void TearDown() override {
    // The app goes first, while the services it uses are still registered. The deferred deletes
    // are then flushed before the registry is emptied, so widgets waiting for deletion do not
    // outlive those services.
    app_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::Get::reset();
    DeploymentSettings::setFilePathForTests({});
    DBManager::reopenForTests();
    PrefsTest::TearDown();
  }

  platform::Overlay& overlay() const { return *app_->overlay(); }
  platform::Router& router() const { return *app_->router(); }
  void openDialogs(int count) {
    for (int i = 0; i < count; ++i) overlay().showDialog(new QLabel(QStringLiteral("dialog %1").arg(i)));
  }

  std::unique_ptr<MyApp> app_;
  RecordingSocketControl* sockets_ = nullptr;
};

TEST_F(ShellSessionTest, MyAppKeepsASubstitutePutBeforeItAndRegistersTheRest) {
  // Compares addresses, so another recorder put in its place would fail too.
  EXPECT_EQ(&platform::Get::find<SocketControl>(), sockets_);
  EXPECT_TRUE(platform::Get::isRegistered<Session>());
  EXPECT_TRUE(platform::Get::isRegistered<platform::DialogFactories>());
  EXPECT_TRUE(platform::Get::isRegistered<HttpManager>());
  EXPECT_TRUE(platform::Get::isRegistered<DBManager>());
}

TEST_F(ShellSessionTest, TheShellClosesAndRoutesAsEachReasonAsks) {
  struct Case {
    Reason reason;
    bool loading;
    // Counted down from three. A server expiry with the indicator up spends its extra dismissal on
    // the indicator, leaving 3 - 2 = 1; without it a dialog goes as well, leaving 3 - 1 - 2 = 0. A
    // sign-out leaves all three.
    int dialogsLeft;
    bool loadingLeft;
  };
  // Three dialogs open each time; an expiry closes two of them, a server
  // expiry first dismisses once more (the loading indicator, else a dialog).
  const Case cases[] = {
      {Reason::ServerExpired, true, 1, false}, {Reason::ServerExpired, false, 0, false},
      {Reason::SocketExpired, true, 1, true},  {Reason::SocketExpired, false, 1, false},
      {Reason::SignOut, false, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QMetaEnum::fromType<Reason>().valueToKey(int(c.reason)) + std::string(c.loading ? " loading" : ""));
    router().toNamed(TdRouter::login);
    testing_support::spin(50);  // the login screen's version query fails at once
    // Remembered to tell a rebuilt login page from the one already showing.
    QWidget* before = router().currentPage();
    openDialogs(3);
    if (c.loading) overlay().showLoading();
    SharedPrefs::set(PrefKeys::emailLogin, true);

    // The session that MyApp registered, so the shell's own handler reacts to it.
    platform::Get::find<Session>().end(c.reason);
    QCoreApplication::processEvents();

    EXPECT_EQ(overlay().dialogCount(), c.dialogsLeft);
    EXPECT_EQ(overlay().isLoadingShown(), c.loadingLeft);
    EXPECT_EQ(router().routeStack(), (QStringList{TdRouter::splash, TdRouter::login}));
    // The route stack reads the same as before, so a different page object is what proves that
    // login was opened anew.
    EXPECT_NE(router().currentPage(), before);

    while (overlay().isLoadingShown()) overlay().hideLoading();
    // Leftovers would be added to the next row's three dialogs. Going back to the splash likewise
    // lets that row push login onto the same stack.
    overlay().closeDialogs(overlay().dialogCount());
    router().back();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// With the flag off, end() returns without telling the shell: both dialogs stay, the page is the
// same object and the trade socket is not closed.
TEST_F(ShellSessionTest, AnExpiryWhileSignedOutLeavesTheScreenAlone) {
  router().toNamed(TdRouter::login);
  testing_support::spin(50);
  QWidget* before = router().currentPage();
  openDialogs(2);
  SharedPrefs::set(PrefKeys::emailLogin, false);
  platform::Get::find<Session>().end(Reason::ServerExpired);
  QCoreApplication::processEvents();
  EXPECT_EQ(overlay().dialogCount(), 2);
  EXPECT_EQ(router().currentPage(), before);
  EXPECT_EQ(sockets_->tradeCloses, 0);
}

}  // namespace
