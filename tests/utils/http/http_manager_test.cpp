// The HTTP client against the sandbox server on 127.0.0.1: what goes over the
// wire, what comes back, and what the session guard does.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QUrlQuery>
#include <atomic>

#include "services/api/api_support.h"
#include "utils/common/server_endpoints.h"
#include "my_app.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "platform/translations.h"
#include "support/sandbox_http.h"
#include "support/recording_socket_control.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/http/base_response.h"
#include "utils/common/reply_worker.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/http/http_manager.h"
#include "utils/http/session_guard.h"
#include "utils/session/session.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"

namespace {

using Json = HttpManager::Json;
using testing_support::waitUntil;

const QString kOpenPath = QStringLiteral("FinanceAppAPI/version/queryAppVersion");
// With no fault set, the session tests below expect a POST to this path to come back with a
// session code, while kOpenPath answers normally.
const QString kSessionPath = QStringLiteral("FinanceAppAPI/user/queryUserSub");

// One sandbox process serves a whole suite, because starting it for each test would be slow.
// HttpManager, ServerEndpoints and Translations are shared by the process, so whatever a test
// changes in them lasts until SetUp or the test itself sets it back.
class HttpManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sandbox_ = new testing_support::SandboxProcess(HCWT_SANDBOX_EXE);
    ASSERT_TRUE(sandbox_->start({.instruments = 200})) << qPrintable(sandbox_->error());
  }
  static void TearDownTestSuite() {
    delete sandbox_;
    // The pointer is static and shared with the derived fixture, whose suite runs this pair again
    // and starts a sandbox of its own.
    sandbox_ = nullptr;
  }
  void SetUp() override {
    // The process id in the name gives test programs that run side by side separate stores.
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-http-test-%1").arg(QCoreApplication::applicationPid()));
    // Set again before each test, since some tests point the business address at a port where
    // nothing listens.
    ServerEndpoints::current().businessApiBaseUrl = sandbox_->businessUrl().toString();
    ServerEndpoints::current().marketDataApiBaseUrl = sandbox_->marketDataUrl().toString();
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    // Undoes the 300 ms that the time-out tests leave in the shared manager.
    HttpManager::getInstance().setTimeoutMs(15000);
    // Goes through the test client rather than HttpManager, so preparing a test does not depend on
    // the code being tested.
    http_.postRaw(sandbox_->businessUrl(), QStringLiteral("__sandbox/reset"), Json::object());
  }

  // Sends a POST and waits for its reply (or for `settleMs` when none comes).
  std::optional<Json> post(const QString& path, Json params = nullptr, int settleMs = 0) {
    // Stays empty when no reply came in time, so callers assert on the result before reading it.
    // With settleMs the full time is spent even if a reply comes early, which is what a test needs
    // to show that none comes.
    std::optional<Json> reply;
    HttpManager::getInstance().post(&context_, path, false, std::move(params), [&](const Json& body) { reply = body; });
    if (settleMs > 0) {
      testing_support::spin(settleMs);
    } else {
      waitUntil([&] { return reply.has_value(); }, 20000);
    }
    return reply;
  }

  // Asks the sandbox what it received last on this path. The tests read its "json", "query",
  // "raw", "method" and "contentType", so they judge what crossed the wire and not what the client
  // meant to send.
  Json lastRequest(const QString& path) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("path"), path);
    return http_.get(sandbox_->businessUrl(), QStringLiteral("__sandbox/request"), query).json;
  }

  // A failed assertion in here leaves only this helper: the test is marked as failed but runs on.
  void fault(Json fault) { ASSERT_TRUE(sandbox_test::setFault(http_, sandbox_->businessUrl(), fault)); }

  static testing_support::SandboxProcess* sandbox_;
  testing_support::TempRoots roots_;
  sandbox_test::SandboxHttp http_;
  // The receiver handed to the requests. It is the last field, so it is destroyed before the other
  // fields of this fixture, and its end cuts off callbacks still pending, as
  // AClosedScreenIsNeverCalled shows for a screen.
  QObject context_;
};
testing_support::SandboxProcess* HttpManagerTest::sandbox_ = nullptr;

QStringList keysOf(const Json& object) {
  QStringList keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys << QString::fromStdString(it.key());
  return keys;
}

TEST_F(HttpManagerTest, APostWithoutParamsCarriesExactlyTheEnvelope) {
  SharedPrefs::set(PrefKeys::token, QStringLiteral("tok-envelope-1"));
  SharedPrefs::set(PrefKeys::userId, 42);
  ASSERT_TRUE(post(kOpenPath));

  const Json request = lastRequest(kOpenPath);
  const Json& body = request["json"];
  // Compares order as well as content. The expected names are not in alphabetical order, so this
  // holds only while Json keeps its fields in the order they were inserted.
  EXPECT_EQ(keysOf(body), (QStringList{"marketNo", "versionNo", "token", "uid", "lang"}));
  EXPECT_EQ(body["versionNo"], "10002");
  EXPECT_EQ(body["token"], "tok-envelope-1");
  EXPECT_EQ(body["uid"], 42);
  // Needed beside the comparison above: the JSON library finds 42 and 42.0 equal, so only the type
  // check shows that an integer was sent.
  EXPECT_TRUE(body["uid"].is_number_integer());
  EXPECT_EQ(body["lang"], "zh");
  // The query repeats every field but the secrets.
  const QString query = QString::fromStdString(request["query"].get<std::string>());
  EXPECT_TRUE(query.contains("versionNo=10002")) << qPrintable(query);
  EXPECT_TRUE(query.contains("uid=42"));
  EXPECT_FALSE(query.contains("token"));
}

TEST_F(HttpManagerTest, TheEnvelopeOverridesTheCallersFieldsAndDefaultsOnAFreshInstall) {
  // zh_CN is sent as "zh" in the test above; zh_TW is expected to go out as "en".
  platform::Translations::instance().setLocale(QStringLiteral("zh_TW"));
  // The caller's token "mine" and uid 9 must lose to the envelope. Nothing is stored in this test,
  // so the envelope brings its defaults, an empty token and uid 0.
  ASSERT_TRUE(post(kOpenPath, Json{{"token", "mine"}, {"uid", 9}, {"pwd", "secret-md5"}, {"note", "a+b c"}}));
  const Json request = lastRequest(kOpenPath);
  EXPECT_EQ(request["json"]["token"], "");
  EXPECT_EQ(request["json"]["uid"], 0);
  EXPECT_EQ(request["json"]["lang"], "en");
  EXPECT_EQ(request["json"]["pwd"], "secret-md5");  // the body keeps what the query leaves out
  const QString query = QString::fromStdString(request["query"].get<std::string>());
  EXPECT_FALSE(query.contains("pwd"));
  // The plus sign has to be sent as %2B, because a server that decodes the query as a form reads a
  // bare "+" as a space.
  EXPECT_TRUE(query.contains("note=a%2Bb%20c")) << qPrintable(query);
}

TEST_F(HttpManagerTest, ANumericZeroCodeIsASuccessAndDoubleZeroIsNot) {
  struct Case {
    Json code;
    // The code is turned into text first and then compared with "0" as text. The number 0 and the
    // string "0" both succeed, while "00" stays "00" and fails although its numeric value is zero.
    const char* expected;
  } cases[] = {{0, "0"}, {"0", "0"}, {"00", "00"}, {100.5, "100.5"}};
  for (const auto& c : cases) {
    fault({{"path", kOpenPath.toStdString()}, {"code", c.code}, {"msg", "m"}});
    const auto reply = post(kOpenPath);
    ASSERT_TRUE(reply);
    auto response = BaseResponse::fromJson(*reply);
    ASSERT_TRUE(response.ok());
    EXPECT_EQ(response->code, c.expected);
    EXPECT_EQ(isBusinessOK(*response), QString(c.expected) == "0");
  }
}

TEST_F(HttpManagerTest, AStalledReplyBecomesTheTransportFailureCode) {
  // The limit of 300 ms runs out long before the sandbox's delay of 3000 ms. The helper waits up
  // to 20 seconds, so what it returns is the failure reply made by the client.
  HttpManager::getInstance().setTimeoutMs(300);
  fault({{"path", kOpenPath.toStdString()}, {"delayMs", 3000}});
  const auto reply = post(kOpenPath);
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["code"], "999999");
  EXPECT_FALSE((*reply)["msg"].get<std::string>().empty());
  EXPECT_TRUE((*reply)["data"].is_null());
}

TEST_F(HttpManagerTest, TransportFailuresBecomeReplies) {
  fault({{"path", kOpenPath.toStdString()}, {"httpStatus", 500}});
  auto reply = post(kOpenPath);
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["code"], "999999");

  // Nothing is expected to listen on port 1, so the connection is refused at once. Together with
  // the HTTP 500 above, this covers a server that answers badly and one that does not answer.
  ServerEndpoints::current().businessApiBaseUrl = QStringLiteral("http://127.0.0.1:1/");
  reply = post(kOpenPath);
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["code"], "999999");
}

TEST_F(HttpManagerTest, APathWithALeadingSlashReachesTheSamePath) {
  ASSERT_TRUE(post("/" + kOpenPath));
  EXPECT_EQ(lastRequest(kOpenPath)["method"], "POST");
  // Base and path both bring a slash here, and the joined URL must hold just one.
  EXPECT_EQ(HttpManager::joinUrl("http://h:1/", "/FinanceAppAPI/x"), "http://h:1/FinanceAppAPI/x");
}

TEST_F(HttpManagerTest, AClosedScreenIsNeverCalled) {
  fault({{"path", kOpenPath.toStdString()}, {"delayMs", 300}});
  bool called = false;
  auto* screen = new QObject;
  HttpManager::getInstance().post(screen, kOpenPath, true, nullptr, [&](const Json&) { called = true; });
  // Deleted before the event loop runs again, so the request is still open when its receiver goes.
  delete screen;
  // 800 ms outlast the delay of 300 ms, so the reply has had time to arrive by the check below.
  testing_support::spin(800);
  EXPECT_FALSE(called);
}

TEST_F(HttpManagerTest, AnUploadIsAMultipartFormOfFileUidAndTokenOnly) {
  SharedPrefs::set(PrefKeys::token, QStringLiteral("tok-upload"));
  SharedPrefs::set(PrefKeys::userId, 7);
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  file.write("\x89PNG picture bytes");
  file.flush();

  std::optional<Json> reply;
  // With an empty name the manager makes one up, thirteen digits and ".jpg", so the name of the
  // temporary file does not go out.
  HttpManager::getInstance().uploadImage(&context_, kOpenPath, file.fileName(), QString(),
                                         [&](const Json& body) { reply = body; });
  ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }, 20000));
  const Json request = lastRequest(kOpenPath);
  EXPECT_TRUE(QString::fromStdString(request["contentType"].get<std::string>()).startsWith("multipart/form-data"));
  const QString raw = QString::fromStdString(request["raw"].get<std::string>());
  EXPECT_TRUE(raw.contains(QRegularExpression(R"(name="file"; filename="\d{13}\.jpg")"))) << qPrintable(raw);
  EXPECT_TRUE(raw.contains("PNG picture bytes"));
  // In a multipart form an empty line ends the headers of a part. Matching from the name to the
  // line break after the value proves that the value is exactly 7.
  EXPECT_TRUE(raw.contains("name=\"uid\"\r\n\r\n7\r\n"));
  EXPECT_TRUE(raw.contains("name=\"token\"\r\n\r\ntok-upload\r\n"));
  // Each part has one such header, so three of them mean file, uid and token, with no other
  // envelope field such as lang.
  EXPECT_EQ(raw.count("Content-Disposition"), 3);
}

// A large reply: parsed and read on the worker, its rest done on the UI
// thread; a transport failure is read on the UI thread at once.
TEST_F(HttpManagerTest, AReplyReadOffTheUiThreadIsFinishedOnIt) {
  struct Seen {
    bool readOffUiThread = false;
    QString code;
    bool finishedOnUiThread = false;
    qsizetype textSize = -1;
  };
  // Makes a reader in two steps. The outer function runs where the reply is read and only gathers
  // values; the Finish it returns runs later and writes them to `seen`. The inner closure copies
  // its values, since the locals of the outer one are gone by then.
  const auto readInto = [](Seen& seen) {
    return [&seen](const Json& body, qsizetype textSize) {
      const bool offUi = QThread::currentThread() != QCoreApplication::instance()->thread();
      const QString code = QString::fromStdString(body.value("code", std::string()));
      return HttpManager::Finish([&seen, offUi, code, textSize] {
        seen.readOffUiThread = offUi;
        seen.code = code;
        seen.textSize = textSize;
        // Written last, because the test waits for this flag and reads the other fields as soon as
        // it is true.
        seen.finishedOnUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
      });
    };
  };
  Seen ok;
  HttpManager::getInstance().postReadOffThread(&context_, kOpenPath, false, nullptr, readInto(ok));
  ASSERT_TRUE(waitUntil([&] { return ok.finishedOnUiThread; }, 20000));
  EXPECT_TRUE(ok.readOffUiThread);
  EXPECT_EQ(ok.code, QStringLiteral("0"));
  EXPECT_GT(ok.textSize, 0);

  Seen failed;
  ServerEndpoints::current().businessApiBaseUrl = QStringLiteral("http://127.0.0.1:1/");
  HttpManager::getInstance().postReadOffThread(&context_, kOpenPath, false, nullptr, readInto(failed));
  ASSERT_TRUE(waitUntil([&] { return failed.finishedOnUiThread; }, 20000));
  // A refused connection brings no body to parse, so the reader runs on the UI thread and is told
  // a text size of 0.
  EXPECT_FALSE(failed.readOffUiThread);
  EXPECT_EQ(failed.code, QStringLiteral("999999"));
  EXPECT_EQ(failed.textSize, 0);
}

// Adds what a session ending can touch: a window with routes and dialogs, a socket control that
// counts its calls, and a Session. Tests choose whether the shell's handler is connected, which
// separates what the guard does alone from what the shell adds.
class SessionGuardTest : public HttpManagerTest {
 protected:
  void SetUp() override {
    // Must come first: it opens the preferences and sets the addresses before the Session below is
    // created.
    HttpManagerTest::SetUp();
    window_.resize(620, 420);
    router_ = new platform::Router({{"/", [] { return new QLabel("splash"); }},
                                    {"/login", [] { return new QLabel("login"); }},
                                    {"/main", [] { return new QLabel("main"); }}},
                                   &window_);
    router_->resize(620, 420);
    overlay_ = new platform::Overlay(&window_);
    router_->toNamed("/");
    // Leaves "/" and "/main" on the stack, so a test can tell a replaced route from one pushed on
    // top.
    router_->toNamed("/main");
    // Get takes ownership and hands back the interface. The cast down is valid because the object
    // was created as a RecordingSocketControl on the next line; sockets_ only borrows it to read
    // the counters.
    sockets_ = static_cast<testing_support::RecordingSocketControl*>(&platform::Get::put<SocketControl>(
        std::unique_ptr<SocketControl>(new testing_support::RecordingSocketControl())));
    session_ = &platform::Get::put<Session>(std::make_unique<Session>());
    // Connected before connectShell can be called. Qt runs slots in the order of connection, so
    // the reason is noted before the shell acts on it.
    QObject::connect(session_, &Session::ended, &context_, [this](Session::EndReason reason) { ended_ << reason; });
    logout_ = eventbus().on<EventLoginOutRefresh>(&context_, [this](const EventLoginOutRefresh&) { ++logouts_; });
  }
  void TearDown() override {
    // The reverse of the order in SetUp: the session goes first, so it is not left registered
    // without the socket control.
    platform::Get::remove<Session>();
    platform::Get::remove<SocketControl>();
  }
  // The shell's handler, as MyApp connects it, over this window.
  void connectShell() {
    QObject::connect(session_, &Session::ended, &context_,
                     [this](Session::EndReason reason) { MyApp::leaveSession(router_, overlay_, reason); });
  }

  QWidget window_;
  platform::Router* router_ = nullptr;
  platform::Overlay* overlay_ = nullptr;
  testing_support::RecordingSocketControl* sockets_ = nullptr;
  Session* session_ = nullptr;
  // A list rather than the latest value, so that comparing it with one reason also proves the
  // session did not end twice.
  QList<Session::EndReason> ended_;
  Subscription logout_;
  int logouts_ = 0;
};

TEST_F(SessionGuardTest, ASessionCodeWhileSignedInForcesTheLogoutAndReachesNoCaller) {
  // Without this the session would still end, but the dialogs, the loading layer and the route
  // would stay, as the next test shows.
  connectShell();
  // This flag is what counts as signed in here; with false, a session code changes nothing.
  SharedPrefs::set(PrefKeys::emailLogin, true);
  overlay_->showDialog(new QLabel("one"));
  overlay_->showDialog(new QLabel("two"));
  overlay_->showLoading();

  bool called = false;
  HttpManager::getInstance().post(&context_, kSessionPath, true, nullptr, [&](const Json&) { called = true; });
  ASSERT_TRUE(waitUntil([&] { return logouts_ == 1; }, 20000));
  EXPECT_FALSE(called);
  // The default is true, so this passes only if false was really stored. A key that was merely
  // removed would read as true and fail.
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin, true));
  EXPECT_EQ(sockets_->tradeCloses, 1);
  EXPECT_EQ(sockets_->marketDisconnects, 1);
  EXPECT_EQ(ended_, QList<Session::EndReason>{Session::EndReason::ServerExpired});
  EXPECT_FALSE(overlay_->isLoadingShown());
  EXPECT_EQ(overlay_->dialogCount(), 0);
  // "/main" has left the stack, so going back from the login page cannot return to it.
  EXPECT_EQ(router_->routeStack(), (QStringList{"/", "/login"}));
}

TEST_F(SessionGuardTest, TheGuardOnlyReportsTheExpiry) {
  // No shell listens: the session ends, but nothing is closed or routed.
  SharedPrefs::set(PrefKeys::emailLogin, true);
  overlay_->showDialog(new QLabel("one"));
  overlay_->showLoading();
  bool called = false;
  HttpManager::getInstance().post(&context_, kSessionPath, false, nullptr, [&](const Json&) { called = true; });
  ASSERT_TRUE(waitUntil([&] { return !ended_.isEmpty(); }, 20000));
  EXPECT_FALSE(called);
  EXPECT_EQ(ended_, QList<Session::EndReason>{Session::EndReason::ServerExpired});
  // The sockets are closed once even with no shell connected, so that step does not come from
  // leaveSession. What waits for the shell is the overlay and the route, which the checks below
  // find unchanged.
  EXPECT_EQ(sockets_->tradeCloses, 1);
  EXPECT_EQ(sockets_->marketDisconnects, 1);
  EXPECT_TRUE(overlay_->isLoadingShown());
  EXPECT_EQ(overlay_->dialogCount(), 1);
  EXPECT_EQ(router_->currentRoute(), "/main");
}

TEST_F(SessionGuardTest, ANumericHundredIsASessionCodeButChangesNothingWhenNotSignedIn) {
  SharedPrefs::set(PrefKeys::emailLogin, false);
  // The code is the number 100 and not a string; both forms must be recognised.
  fault({{"path", kOpenPath.toStdString()}, {"code", 100}, {"msg", "expired"}});
  // No callback is expected, so the helper waits a fixed 1500 ms instead of waiting for a reply.
  const auto reply = post(kOpenPath, nullptr, 1500);
  EXPECT_FALSE(reply);  // the caller never hears of it
  testing_support::spin(50);
  EXPECT_EQ(logouts_, 0);
  EXPECT_EQ(sockets_->tradeCloses, 0);
  EXPECT_TRUE(ended_.isEmpty());
  EXPECT_EQ(router_->currentRoute(), "/main");
}

TEST_F(SessionGuardTest, AReplyReadOffTheUiThreadIsGuardedToo) {
  SharedPrefs::set(PrefKeys::emailLogin, true);
  // Atomic because the reader would run on the worker while the test looks at it from the UI
  // thread. `finished` can be a plain bool, since a Finish runs on the UI thread.
  std::atomic<bool> read = false;
  bool finished = false;
  HttpManager::getInstance().postReadOffThread(&context_, kSessionPath, false, nullptr, [&](const Json&, qsizetype) {
    read = true;
    return HttpManager::Finish([&] { finished = true; });
  });
  ASSERT_TRUE(waitUntil([&] { return !ended_.isEmpty(); }, 20000));
  // Lets the event loop run a little longer, so a Finish queued by mistake would show up in the
  // checks below.
  testing_support::spin(50);
  EXPECT_EQ(ended_, QList<Session::EndReason>{Session::EndReason::ServerExpired});
  EXPECT_FALSE(read);
  EXPECT_FALSE(finished);
}

// The console: every secret masked, the token nowhere.
QStringList* captured = nullptr;
// Qt accepts only a plain function here, not a closure with state, so the lines go through the
// global `captured`. While that is null, messages are dropped.
void capture(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (captured) *captured << text;
}

TEST_F(HttpManagerTest, TheConsoleLogMasksEverySecret) {
  SharedPrefs::set(PrefKeys::token, QStringLiteral("tok-never-logged"));
  QStringList lines;
  // Set before the handler is installed and cleared after it is removed, so the handler has its
  // list for as long as it is in place.
  captured = &lines;
  auto previous = qInstallMessageHandler(capture);
  post(QStringLiteral("FinanceAppAPI/user/userLogin"),
       Json{{"account", "demo@harbor-crest.test"}, {"pwd", "md5-of-password"}, {"captcha", "Ab3d"}, {"code", "654321"}});
  qInstallMessageHandler(previous);
  captured = nullptr;

  const QString log = lines.join('\n');
  // These two checks give the loop below its meaning: an empty log would contain no secret either.
  EXPECT_TRUE(log.contains("REQUEST"));
  EXPECT_TRUE(log.contains("RESPONSE"));
  for (const char* secret : {"tok-never-logged", "md5-of-password", "Ab3d", "654321"}) {
    EXPECT_FALSE(log.contains(secret)) << secret;
  }
}

// The console while `run` runs, one message per entry.
QStringList consoleOf(const std::function<void()>& run) {
  // The handler is swapped for the length of the call only, and `run` must not return before the
  // lines it is about have been logged. That is why callers pass it the helper that waits for the
  // reply.
  QStringList lines;
  captured = &lines;
  auto previous = qInstallMessageHandler(capture);
  run();
  qInstallMessageHandler(previous);
  captured = nullptr;
  return lines;
}

// Card and account numbers: in the body, never in the URL (proxies and
// access logs keep URLs); the console shows their last four characters only,
// in the request and in the reply.
TEST_F(HttpManagerTest, CardAndAccountNumbersTravelInTheBodyOnlyAndTheLogShowsTheirTails) {
  const Json numbers = {{"cardNo", "6222020200001234567"},   {"cardNoEdit", "6222020200007654321"},
                        {"bankAccount", "HK0099887766554433"}, {"accountNo", "88000001"},
                        {"accountno", "88000002"},             {"account", "88000003"},
                        {"sourceAccount", "SRC1234567890"},    {"targetAccount", "TGT0987654321"}};
  Json params = numbers;
  // An ordinary field beside the numbers. Its arrival in the query shows that the numbers were
  // left out one by one, not that the whole query was dropped.
  params["note"] = "kept";
  fault({{"path", kOpenPath.toStdString()},
         {"code", "0"},
         {"msg", "ok"},
         {"data", {{"cardNoEdit", "6222029999991111"}, {"cardNo", "6222 **** 1111"}}}});
  std::optional<Json> reply;
  const QString log = consoleOf([&] { reply = post(kOpenPath, params); }).join('\n');
  ASSERT_TRUE(reply);

  const Json request = lastRequest(kOpenPath);
  const QUrlQuery query(QString::fromStdString(request["query"].get<std::string>()));
  EXPECT_EQ(query.queryItemValue("note"), "kept");
  for (auto it = numbers.begin(); it != numbers.end(); ++it) {
    const QString key = QString::fromStdString(it.key());
    const QString number = QString::fromStdString(it.value().get<std::string>());
    SCOPED_TRACE(key.toStdString());
    EXPECT_FALSE(query.hasQueryItem(key));
    // Looks for the digits in decoded text, so a number sent under another key or with percent
    // escapes would be found too.
    EXPECT_FALSE(query.toString(QUrl::FullyDecoded).contains(number));
    EXPECT_EQ(request["json"][it.key()], it.value()) << "the body carries it";
    EXPECT_FALSE(log.contains(number));
    // For accountNo, "88000001" must appear as "******0001". The quotes in the search pin the
    // whole value, so no further digits can stand before the stars.
    EXPECT_TRUE(log.contains("\"******" + number.right(4) + "\"")) << qPrintable(log);
  }
  EXPECT_FALSE(log.contains("6222029999991111"));
  EXPECT_TRUE(log.contains("\"******1111\""));
  EXPECT_EQ((*reply)["data"]["cardNoEdit"], "6222029999991111") << "the screen gets the reply whole";
}

// A body in the console: its first few kilobytes, then a line that says it
// was cut; the handler still gets the whole body.
TEST_F(HttpManagerTest, TheLogKeepsTheFirstFewKilobytesOfABody) {
  Json rows = Json::array();
  // 3000 rows of more than 30 characters each make a reply of about a hundred thousand characters,
  // and the remark below adds 60,000 to the request, so both bodies have to be cut.
  for (int i = 0; i < 3000; ++i) rows.push_back({{"id", i}, {"name", "row-" + std::to_string(i) + "-of-the-list"}});
  fault({{"path", kOpenPath.toStdString()}, {"code", "0"}, {"msg", "ok"}, {"data", rows}});
  std::optional<Json> reply;
  const QStringList lines = consoleOf([&] { reply = post(kOpenPath, Json{{"remark", std::string(60000, 'r')}}); });
  ASSERT_TRUE(reply);
  // The cut concerns the log alone; the caller still receives all 3000 rows.
  EXPECT_EQ((*reply)["data"].size(), 3000u);

  const QString log = lines.join('\n');
  const qsizetype request = log.indexOf("REQUEST");
  const qsizetype response = log.indexOf("==================== RESPONSE");
  ASSERT_GE(request, 0);
  ASSERT_GT(response, request);
  // Each body at most the cap, plus the head of its message; the reply's URL,
  // which repeats the request's fields, is cut at the cap too.
  EXPECT_LT(response - request, HttpLogInterceptor::kMaxLoggedBodyChars + 2000);
  EXPECT_LT(log.size() - response, 2 * HttpLogInterceptor::kMaxLoggedBodyChars + 2000);
  EXPECT_EQ(log.count("cut: the log keeps the first"), 2) << "both bodies say they were cut";
  // The last row is the surest sign of a cut, as it would be printed only if the whole list were.
  EXPECT_FALSE(log.contains("row-2999-of-the-list"));
}

// A business reply's lists keep at most the row cap, at any depth; the
// rows past it never reach the screen.
TEST_F(HttpManagerTest, AListKeepsAtMostTheRowCap) {
  HttpManager::getInstance().setMaxListRows(5);
  Json rows = Json::array();
  // Each row holds a list of seven tags, which must shrink to five as well. This shows that the
  // cap applies inside the rows that are kept.
  for (int i = 0; i < 40; ++i) rows.push_back({{"id", i}, {"tags", Json::array({1, 2, 3, 4, 5, 6, 7})}});
  fault({{"path", kOpenPath.toStdString()}, {"code", "0"}, {"msg", "ok"}, {"data", {{"list", rows}, {"total", 40}}}});
  const auto reply = post(kOpenPath);
  // Set back before the first assertion. ASSERT leaves the test at once, and the shared manager
  // would carry a cap of 5 into the tests that follow.
  HttpManager::getInstance().setMaxListRows(HttpManager::kMaxListRows);
  ASSERT_TRUE(reply);
  const Json& list = (*reply)["data"]["list"];
  ASSERT_EQ(list.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list[i]["id"], i);
    EXPECT_EQ(list[i]["tags"].size(), 5u);
  }
  EXPECT_EQ((*reply)["data"]["total"], 40) << "the fields after the list are kept";
}

// A record names its fields once, in `fields`, and the visitor passed in does the reading. "id" is
// read as an integer.
struct DecodedRow {
  qint64 id = 0;
  template <class V>
  void fields(V& v) {
    v.integer("id", id);
  }
  JSON_RECORD(DecodedRow)
};

struct DecodedRows {
  QString code;
  QString msg;
  QList<DecodedRow> data;
  template <class V>
  void fields(V& v) {
    v.code("code", code);
    v.text("msg", msg, "");
    // The last argument is the value for an absent field, here an empty list. An object in place
    // of the list is no such case: the test below expects it to fail as unreadable.
    v.list("data", data, {});
  }
  JSON_RECORD(DecodedRows)
};

// A list of thousands of records is read as its record off the UI thread:
// the record, capped like any business list, or the failure (the house's,
// or a transport failure's) reaches its callback on the UI thread.
TEST_F(HttpManagerTest, AListDecodedOffTheUiThreadIsCappedAndHandedToTheUiThread) {
  struct Seen {
    std::optional<DecodedRows> rows;
    std::optional<BaseResponse> failure;
    bool onUiThread = false;
  };
  // Sends one request and returns when either callback has run. `seen` is held by reference, so
  // each caller keeps its own Seen alive across the call.
  const auto send = [this](Seen& seen) {
    HttpManager::getInstance().postDecoded(
        &context_, kOpenPath, false, nullptr,
        api::wholeOffThread<DecodedRows>(
            [&seen](const DecodedRows& rows) {
              seen.rows = rows;
              seen.onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            },
            [&seen](const BaseResponse& failure) {
              seen.failure = failure;
              seen.onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            }));
    ASSERT_TRUE(waitUntil([&] { return seen.rows || seen.failure; }, 20000));
    EXPECT_TRUE(seen.onUiThread);
  };

  HttpManager::getInstance().setMaxListRows(5);
  Json rows = Json::array();
  for (int i = 0; i < 40; ++i) rows.push_back({{"id", i}});
  fault({{"path", kOpenPath.toStdString()}, {"code", "0"}, {"msg", "ok"}, {"data", rows}});
  Seen listed;
  send(listed);
  // The record already holds its rows by now, so raising the cap again does not affect the checks
  // below.
  HttpManager::getInstance().setMaxListRows(HttpManager::kMaxListRows);
  ASSERT_TRUE(listed.rows);
  ASSERT_EQ(listed.rows->data.size(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(listed.rows->data[i].id, i);

  // This 500 is a code inside a normal reply, not an HTTP status, so the server's own code and
  // message must reach the callback unchanged.
  fault({{"path", kOpenPath.toStdString()}, {"code", "500"}, {"msg", "busy"}});
  Seen refused;
  send(refused);
  ASSERT_TRUE(refused.failure);
  EXPECT_EQ(refused.failure->code, QStringLiteral("500"));
  EXPECT_EQ(refused.failure->msg, QStringLiteral("busy"));

  // The code says success, but "data" is an object where the record wants a list. The failure
  // therefore comes from decoding, with the client's own code and a translated message.
  fault({{"path", kOpenPath.toStdString()}, {"code", "0"}, {"msg", "ok"}, {"data", {{"id", "not a number"}}}});
  Seen unreadable;
  send(unreadable);
  ASSERT_TRUE(unreadable.failure);
  EXPECT_EQ(unreadable.failure->code, QStringLiteral("999999"));
  EXPECT_EQ(unreadable.failure->msg, translate(QStringLiteral("服务器返回的数据无法读取")));

  ServerEndpoints::current().businessApiBaseUrl = QStringLiteral("http://127.0.0.1:1/");
  Seen lost;
  send(lost);
  ASSERT_TRUE(lost.failure);
  EXPECT_EQ(lost.failure->code, QStringLiteral("999999"));
}

// Names only the code and the message and leaves "data" undeclared. Decoding it cannot fail on the
// contents of the list, so a failure in the test below comes from the number of values.
struct EnvelopeOnly {
  QString code;
  QString msg;
  template <class V>
  void fields(V& v) {
    v.code("code", code);
    v.text("msg", msg, "");
  }
  JSON_RECORD(EnvelopeOnly)
};

// A reply of more values than any reply may hold is not read: however it is
// read (its handler on the UI thread, or decoded on the worker), it reaches
// the failure callback as a reply too large to load, in the UI's language.
// One value fewer arrives.
TEST_F(HttpManagerTest, AReplyOfMoreValuesThanAnyReplyHoldsFailsAsTooLarge) {
  // The reply, its code and message, its list, ten lists in that and 99
  // numbers in each: 1,004 values.
  Json data = Json::array();
  for (int i = 0; i < 10; ++i) {
    Json row = Json::array();
    for (int k = 0; k < 99; ++k) row.push_back(k);
    data.push_back(std::move(row));
  }
  const Json reply = {{"path", kOpenPath.toStdString()}, {"code", "0"}, {"msg", "ok"}, {"data", data}};
  HttpManager& http = HttpManager::getInstance();
  // A guard rather than plain calls at the end, because an ASSERT inside the loop may leave the
  // test early while the small limit is still set.
  const auto restore = qScopeGuard([&http] {
    http.setMaxReplyValues(HttpManager::kMaxReplyValues);
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
  });
  const struct {
    const char* locale;
    qsizetype maxValues;
    bool read;
  } cases[] = {{"zh_CN", 1004, true}, {"zh_CN", 1003, false}, {"en_US", 1003, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.maxValues));
    platform::Translations::instance().setLocale(QString::fromLatin1(c.locale));
    http.setMaxReplyValues(c.maxValues);
    // Checks that exactly one of the two callbacks ran, and which one, for both ways of reading
    // the reply.
    const auto expect = [&](const std::optional<BaseResponse>& failed, bool succeeded) {
      EXPECT_EQ(succeeded, c.read);
      EXPECT_EQ(failed.has_value(), !c.read);
      if (!failed) return;
      EXPECT_EQ(failed->code, QStringLiteral("999999"));
      EXPECT_EQ(failed->msg, translate(QStringLiteral("服务器返回的数据过大")));
      // The comparison above would also pass if both texts were empty, so the message is checked
      // on its own.
      EXPECT_FALSE(failed->msg.isEmpty());
    };

    fault(reply);
    std::optional<BaseResponse> failed;
    std::optional<Json> listed;
    http.post(&context_, kOpenPath, false, nullptr,
              api::rawData([&](const Json& d) { listed = d; }, [&](const BaseResponse& r) { failed = r; }));
    ASSERT_TRUE(waitUntil([&] { return listed || failed; }, 20000));
    expect(failed, listed.has_value());
    // rawData hands over the "data" part alone, so it is compared with the bare list and not with
    // the whole reply.
    if (listed) EXPECT_EQ(*listed, data);

    fault(reply);
    // The first half may have filled this in; left as it is, it would end the next wait at once.
    failed.reset();
    bool decoded = false;
    http.postDecoded(&context_, kOpenPath, false, nullptr,
                     api::wholeOffThread<EnvelopeOnly>([&](const EnvelopeOnly&) { decoded = true; },
                                                       [&](const BaseResponse& r) { failed = r; }));
    ASSERT_TRUE(waitUntil([&] { return decoded || failed; }, 20000));
    expect(failed, decoded);
  }
}

// Calls the parser directly, without a server. `cut` must be true only where rows were really
// dropped: a list exactly as long as the cap is left whole and not reported. In "rows that are
// objects" a cap of 2 drops the third row, and shortens [1,2,3] inside the first to [1,2].
TEST(HttpReplyParse, EveryArrayKeepsItsFirstRowsAndNothingElseChanges) {
  struct Case {
    const char* name;
    const char* text;
    // A negative cap means no limit, as the first case shows.
    qsizetype cap;
    const char* expected;  // the dump, or the text itself for a body that is no JSON
    bool cut;
  } cases[] = {
      {"no cap", R"({"a":[1,2,3,4]})", -1, R"({"a":[1,2,3,4]})", false},
      {"under the cap", R"({"a":[1,2]})", 3, R"({"a":[1,2]})", false},
      {"exactly the cap", R"([1,2,3])", 3, R"([1,2,3])", false},
      {"a top-level list", R"([1,2,3,4,5])", 2, R"([1,2])", true},
      {"rows that are objects", R"({"d":[{"x":[1,2,3]},{"x":[]},{"x":[9]}],"n":1})", 2,
       R"({"d":[{"x":[1,2]},{"x":[]}],"n":1})", true},
      {"lists in lists", R"([[1,2,3],[4,5,6],[7]])", 2, R"([[1,2],[4,5]])", true},
      {"an object's fields are no rows", R"({"a":1,"b":2,"c":3})", 1, R"({"a":1,"b":2,"c":3})", false},
      {"not JSON stays text", R"({"a":[1,2)", 1, R"({"a":[1,2)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpManager::Body body = HttpManager::parseBody(QByteArray(c.text), false, c.cap);
    // A body that is no JSON is kept as a JSON string. Its text is taken out directly, because
    // dump() would add quotes and escapes and no longer match the input.
    EXPECT_EQ(body.json.is_string() ? body.json.get<std::string>() : body.json.dump(), c.expected);
    EXPECT_EQ(body.cut, c.cut);
    EXPECT_FALSE(body.tooManyValues);
  }
}

// The reply is parsed on the reply worker: while the worker is held, the
// reply waits, however long ago it arrived; it comes once the worker is free.
TEST_F(HttpManagerTest, ABusinessReplyIsParsedOnTheWorker) {
  // Starts with no permits, so acquire() blocks the worker until the test releases it.
  QSemaphore gate;
  std::atomic<bool> held = false;
  ReplyWorker::instance().run([&] {
    held = true;
    gate.acquire();
  });
  // The request may go out only once the worker is really held; otherwise the reply could be
  // parsed before the gate closes.
  ASSERT_TRUE(waitUntil([&] { return held.load(); }));
  std::optional<Json> reply;
  HttpManager::getInstance().post(&context_, kOpenPath, false, nullptr, [&](const Json& body) { reply = body; });
  // Proves that the request has reached the server, so the silence checked next is not just a
  // request still on its way. The query uses the test client, which still works while the worker
  // is held.
  ASSERT_TRUE(waitUntil([&] { return lastRequest(kOpenPath).contains("json"); }, 20000));
  EXPECT_FALSE(waitUntil([&] { return reply.has_value(); }, 1500)) << "parsed on the UI thread";
  gate.release();
  ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }, 20000));
  EXPECT_EQ((*reply)["code"], "0");
}

// What the user reads of a transport failure: what failed, in the UI's
// language, never the URL nor the network library's text; those go to the
// console.
TEST_F(HttpManagerTest, ATransportFailureSaysWhatFailedInTheUisLanguage) {
  HttpManager& http = HttpManager::getInstance();
  // `arrange` brings about one failure just before the request. `zh` and `en` are what the user
  // reads; `logged` is a piece of the technical text that must be found in the console.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* zh;
    const char* en;
    const char* logged;  // what the console keeps of it
  };
  const Case cases[] = {
      {"time-out",
       [&] {
         // This and the next case tell the user the same thing but have different causes. Here the
         // transfer time-out of 300 ms ends the request; in the next the time-out stays at 15
         // seconds and the overall deadline of 400 ms ends it. Only the console text tells them
         // apart.
         http.setTimeoutMs(300);
         fault({{"path", kOpenPath.toStdString()}, {"delayMs", 3000}});
       },
       "请求超时，请稍后重试", "The request timed out. Please try again later.", "Connecting timed out"},
      {"deadline",
       [&] {
         http.setRequestDeadlineMs(400);
         fault({{"path", kOpenPath.toStdString()}, {"delayMs", 3000}});
       },
       "请求超时，请稍后重试", "The request timed out. Please try again later.", "did not finish its reply"},
      {"unreachable",
       [&] { ServerEndpoints::current().businessApiBaseUrl = QStringLiteral("http://127.0.0.1:1/"); },
       "无法连接服务器，请检查网络", "Cannot reach the server. Please check your network.", "ConnectionRefusedError"},
      {"server error", [&] { fault({{"path", kOpenPath.toStdString()}, {"httpStatus", 500}}); },
       "服务器暂时无法处理请求，请稍后重试", "The server cannot handle the request now. Please try again later.",
       "server replied"},
      {"refused as too large", [&] { fault({{"path", kOpenPath.toStdString()}, {"httpStatus", 413}}); },
       "文件过大，服务器未接收", "The file is too large for the server.", "server replied"},
      {"reply over the cap", [&] { http.setMaxReplyBytes(16); }, "服务器返回的数据过大",
       "The server's reply is too large to load.", "larger than 16 bytes"},
  };
  // Copied before the loop, because the "unreachable" case overwrites the shared address, which is
  // put back after each request.
  const QString businessUrl = ServerEndpoints::current().businessApiBaseUrl;
  for (const char* locale : {"zh_CN", "en_US"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " " + c.name);
      platform::Translations::instance().setLocale(QString::fromLatin1(locale));
      c.arrange();
      std::optional<Json> reply;
      const QString log = consoleOf([&] { reply = post(kOpenPath); }).join('\n');
      // Everything a case may have changed is set back here, ahead of the assertions, so that each
      // case starts from the same state.
      http.setTimeoutMs(15000);
      http.setRequestDeadlineMs(HttpManager::kRequestDeadlineMs);
      http.setMaxReplyBytes(HttpManager::kMaxReplyBytes);
      ServerEndpoints::current().businessApiBaseUrl = businessUrl;
      http_.postRaw(sandbox_->businessUrl(), QStringLiteral("__sandbox/fault/clear"), Json::object());
      ASSERT_TRUE(reply);
      EXPECT_EQ((*reply)["code"], "999999");
      const QString msg = QString::fromStdString((*reply)["msg"].get<std::string>());
      // Compares the whole message, so a URL or a library text added to it would fail the test.
      EXPECT_EQ(msg, QString::fromUtf8(QLatin1String(locale) == QLatin1String("zh_CN") ? c.zh : c.en));
      EXPECT_TRUE(log.contains(QLatin1String(c.logged))) << qPrintable(log);
    }
  }
}

// The local file's own name goes into the part's header quoted, with '"',
// CR and LF percent-encoded: the header stays one line, and no name adds a
// header of its own.
TEST_F(HttpManagerTest, AnUploadedFilesNameIsQuotedAndEscaped) {
  // The same file is uploaded in each case. Only the name passed beside it changes, so differences
  // in the header come from that name.
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  file.write("%PDF-1.4 signed agreement");
  file.flush();
  const struct {
    QString name;
    QString header;
  } cases[] = {
      {QStringLiteral("a\".pdf"), QStringLiteral("filename=\"a%22.pdf\"\r\n")},
      {QStringLiteral("x\r\nX-Injected: yes\r\n.pdf"), QStringLiteral("filename=\"x%0D%0AX-Injected: yes%0D%0A.pdf\"\r\n")},
      {QStringLiteral("合同 v2.pdf"), QStringLiteral("filename=\"合同 v2.pdf\"\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    std::optional<Json> reply;
    HttpManager::getInstance().uploadImage(&context_, kOpenPath, file.fileName(), c.name,
                                           [&](const Json& body) { reply = body; });
    ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }, 20000));
    const QString raw = QString::fromStdString(lastRequest(kOpenPath)["raw"].get<std::string>());
    EXPECT_TRUE(raw.contains("Content-Disposition: form-data; name=\"file\"; " + c.header)) << qPrintable(raw);
    // The injected words may stay in the name, but not after a real line break, which is what
    // would turn them into a header.
    EXPECT_FALSE(raw.contains("\r\nX-Injected"));
    // Still three parts: the line breaks in the name have not split the form.
    EXPECT_EQ(raw.count("Content-Disposition"), 3);
    EXPECT_TRUE(raw.contains("signed agreement"));
  }
}

// A file the house would refuse, or one that cannot be read, is not sent;
// the failure says why in the UI's language.
TEST_F(HttpManagerTest, AnUploadOverTheLimitIsNotSent) {
  // A path that no other test here uses, so the last check cannot find a request from elsewhere.
  const QString path = QStringLiteral("FinanceAppAPI/upload/uploadFile");
  QTemporaryFile big;
  ASSERT_TRUE(big.open());
  big.write("\x89PNG");
  // One byte over the limit, the smallest size that must be refused.
  ASSERT_TRUE(big.resize(HttpManager::kMaxUploadBytes + 1));  // sparse: no 30 MB written
  big.flush();
  for (const auto& [file, zh, en] :
       {std::tuple{big.fileName(), "文件不能大于30MB", "The file must not be larger than 30 MB."},
        std::tuple{big.fileName() + ".gone", "无法读取所选文件", "The chosen file could not be read."}}) {
    for (const char* locale : {"zh_CN", "en_US"}) {
      platform::Translations::instance().setLocale(QString::fromLatin1(locale));
      std::optional<Json> reply;
      HttpManager::getInstance().uploadImage(&context_, path, file, QString(), [&](const Json& body) { reply = body; });
      // The callback must not run inside the call itself. A caller can then finish its own setup
      // first, just as with a reply from the network.
      EXPECT_FALSE(reply) << "answered later, as a reply";
      ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }, 20000));
      EXPECT_EQ((*reply)["code"], "999999");
      EXPECT_EQ(QString::fromStdString((*reply)["msg"].get<std::string>()),
                QString::fromUtf8(QLatin1String(locale) == QLatin1String("zh_CN") ? zh : en));
    }
  }
  EXPECT_FALSE(lastRequest(path).contains("raw")) << "nothing reached the server";
}

}  // namespace
