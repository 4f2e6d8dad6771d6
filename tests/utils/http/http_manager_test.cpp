// The HTTP client against the sandbox server on 127.0.0.1: what goes over the
// wire, what comes back, and what the session guard does.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>
#include <atomic>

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
#include "utils/http/http_manager.h"
#include "utils/http/session_guard.h"
#include "utils/session/session.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

using Json = HttpManager::Json;
using testing_support::waitUntil;

const QString kOpenPath = QStringLiteral("FinanceAppAPI/version/queryAppVersion");
const QString kSessionPath = QStringLiteral("FinanceAppAPI/user/queryUserSub");

class HttpManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sandbox_ = new testing_support::SandboxProcess(HCWT_SANDBOX_EXE);
    ASSERT_TRUE(sandbox_->start({.instruments = 200})) << qPrintable(sandbox_->error());
  }
  static void TearDownTestSuite() {
    delete sandbox_;
    sandbox_ = nullptr;
  }
  void SetUp() override {
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-http-test-%1").arg(QCoreApplication::applicationPid()));
    ServerEndpoints::current().businessApiBaseUrl = sandbox_->businessUrl().toString();
    ServerEndpoints::current().marketDataApiBaseUrl = sandbox_->marketDataUrl().toString();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    HttpManager::getInstance().setTimeoutMs(15000);
    http_.postRaw(sandbox_->businessUrl(), QStringLiteral("__sandbox/reset"), Json::object());
  }

  // Sends a POST and waits for its reply (or for `settleMs` when none comes).
  std::optional<Json> post(const QString& path, Json params = nullptr, int settleMs = 0) {
    std::optional<Json> reply;
    HttpManager::getInstance().post(&context_, path, false, std::move(params), [&](const Json& body) { reply = body; });
    if (settleMs > 0) {
      testing_support::spin(settleMs);
    } else {
      waitUntil([&] { return reply.has_value(); }, 20000);
    }
    return reply;
  }

  Json lastRequest(const QString& path) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("path"), path);
    return http_.get(sandbox_->businessUrl(), QStringLiteral("__sandbox/request"), query).json;
  }

  void fault(Json fault) { ASSERT_TRUE(sandbox_test::setFault(http_, sandbox_->businessUrl(), fault)); }

  static testing_support::SandboxProcess* sandbox_;
  testing_support::TempRoots roots_;
  sandbox_test::SandboxHttp http_;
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
  EXPECT_EQ(keysOf(body), (QStringList{"marketNo", "versionNo", "token", "uid", "lang"}));
  EXPECT_EQ(body["versionNo"], "10002");
  EXPECT_EQ(body["token"], "tok-envelope-1");
  EXPECT_EQ(body["uid"], 42);
  EXPECT_TRUE(body["uid"].is_number_integer());
  EXPECT_EQ(body["lang"], "zh");
  // The query repeats every field but the secrets.
  const QString query = QString::fromStdString(request["query"].get<std::string>());
  EXPECT_TRUE(query.contains("versionNo=10002")) << qPrintable(query);
  EXPECT_TRUE(query.contains("uid=42"));
  EXPECT_FALSE(query.contains("token"));
}

TEST_F(HttpManagerTest, TheEnvelopeOverridesTheCallersFieldsAndDefaultsOnAFreshInstall) {
  platform::Translations::instance().setLocale(QStringLiteral("zh_TW"));
  ASSERT_TRUE(post(kOpenPath, Json{{"token", "mine"}, {"uid", 9}, {"pwd", "secret-md5"}, {"note", "a+b c"}}));
  const Json request = lastRequest(kOpenPath);
  EXPECT_EQ(request["json"]["token"], "");
  EXPECT_EQ(request["json"]["uid"], 0);
  EXPECT_EQ(request["json"]["lang"], "en");
  EXPECT_EQ(request["json"]["pwd"], "secret-md5");  // the body keeps what the query leaves out
  const QString query = QString::fromStdString(request["query"].get<std::string>());
  EXPECT_FALSE(query.contains("pwd"));
  EXPECT_TRUE(query.contains("note=a%2Bb%20c")) << qPrintable(query);
}

TEST_F(HttpManagerTest, ANumericZeroCodeIsASuccessAndDoubleZeroIsNot) {
  struct Case {
    Json code;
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

  ServerEndpoints::current().businessApiBaseUrl = QStringLiteral("http://127.0.0.1:1/");
  reply = post(kOpenPath);
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["code"], "999999");
}

TEST_F(HttpManagerTest, APathWithALeadingSlashReachesTheSamePath) {
  ASSERT_TRUE(post("/" + kOpenPath));
  EXPECT_EQ(lastRequest(kOpenPath)["method"], "POST");
  EXPECT_EQ(HttpManager::joinUrl("http://h:1/", "/FinanceAppAPI/x"), "http://h:1/FinanceAppAPI/x");
}

TEST_F(HttpManagerTest, AClosedScreenIsNeverCalled) {
  fault({{"path", kOpenPath.toStdString()}, {"delayMs", 300}});
  bool called = false;
  auto* screen = new QObject;
  HttpManager::getInstance().post(screen, kOpenPath, true, nullptr, [&](const Json&) { called = true; });
  delete screen;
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
  HttpManager::getInstance().uploadImage(&context_, kOpenPath, file.fileName(), QString(),
                                         [&](const Json& body) { reply = body; });
  ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }, 20000));
  const Json request = lastRequest(kOpenPath);
  EXPECT_TRUE(QString::fromStdString(request["contentType"].get<std::string>()).startsWith("multipart/form-data"));
  const QString raw = QString::fromStdString(request["raw"].get<std::string>());
  EXPECT_TRUE(raw.contains(QRegularExpression(R"(name="file"; filename="\d{13}\.jpg")"))) << qPrintable(raw);
  EXPECT_TRUE(raw.contains("PNG picture bytes"));
  EXPECT_TRUE(raw.contains("name=\"uid\"\r\n\r\n7\r\n"));
  EXPECT_TRUE(raw.contains("name=\"token\"\r\n\r\ntok-upload\r\n"));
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
  const auto readInto = [](Seen& seen) {
    return [&seen](const Json& body, qsizetype textSize) {
      const bool offUi = QThread::currentThread() != QCoreApplication::instance()->thread();
      const QString code = QString::fromStdString(body.value("code", std::string()));
      return HttpManager::Finish([&seen, offUi, code, textSize] {
        seen.readOffUiThread = offUi;
        seen.code = code;
        seen.textSize = textSize;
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
  EXPECT_FALSE(failed.readOffUiThread);
  EXPECT_EQ(failed.code, QStringLiteral("999999"));
  EXPECT_EQ(failed.textSize, 0);
}

class SessionGuardTest : public HttpManagerTest {
 protected:
  void SetUp() override {
    HttpManagerTest::SetUp();
    window_.resize(620, 420);
    router_ = new platform::Router({{"/", [] { return new QLabel("splash"); }},
                                    {"/login", [] { return new QLabel("login"); }},
                                    {"/main", [] { return new QLabel("main"); }}},
                                   &window_);
    router_->resize(620, 420);
    overlay_ = new platform::Overlay(&window_);
    router_->toNamed("/");
    router_->toNamed("/main");
    sockets_ = static_cast<testing_support::RecordingSocketControl*>(&platform::Get::put<SocketControl>(
        std::unique_ptr<SocketControl>(new testing_support::RecordingSocketControl())));
    session_ = &platform::Get::put<Session>(std::make_unique<Session>());
    QObject::connect(session_, &Session::ended, &context_, [this](Session::EndReason reason) { ended_ << reason; });
    logout_ = eventbus().on<EventLoginOutRefresh>(&context_, [this](const EventLoginOutRefresh&) { ++logouts_; });
  }
  void TearDown() override {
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
  QList<Session::EndReason> ended_;
  Subscription logout_;
  int logouts_ = 0;
};

TEST_F(SessionGuardTest, ASessionCodeWhileSignedInForcesTheLogoutAndReachesNoCaller) {
  connectShell();
  SharedPrefs::set(PrefKeys::emailLogin, true);
  overlay_->showDialog(new QLabel("one"));
  overlay_->showDialog(new QLabel("two"));
  overlay_->showLoading();

  bool called = false;
  HttpManager::getInstance().post(&context_, kSessionPath, true, nullptr, [&](const Json&) { called = true; });
  ASSERT_TRUE(waitUntil([&] { return logouts_ == 1; }, 20000));
  EXPECT_FALSE(called);
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin, true));
  EXPECT_EQ(sockets_->tradeCloses, 1);
  EXPECT_EQ(sockets_->marketDisconnects, 1);
  EXPECT_EQ(ended_, QList<Session::EndReason>{Session::EndReason::ServerExpired});
  EXPECT_FALSE(overlay_->isLoadingShown());
  EXPECT_EQ(overlay_->dialogCount(), 0);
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
  EXPECT_EQ(sockets_->tradeCloses, 1);
  EXPECT_EQ(sockets_->marketDisconnects, 1);
  EXPECT_TRUE(overlay_->isLoadingShown());
  EXPECT_EQ(overlay_->dialogCount(), 1);
  EXPECT_EQ(router_->currentRoute(), "/main");
}

TEST_F(SessionGuardTest, ANumericHundredIsASessionCodeButChangesNothingWhenNotSignedIn) {
  SharedPrefs::set(PrefKeys::emailLogin, false);
  fault({{"path", kOpenPath.toStdString()}, {"code", 100}, {"msg", "expired"}});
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
  std::atomic<bool> read = false;
  bool finished = false;
  HttpManager::getInstance().postReadOffThread(&context_, kSessionPath, false, nullptr, [&](const Json&, qsizetype) {
    read = true;
    return HttpManager::Finish([&] { finished = true; });
  });
  ASSERT_TRUE(waitUntil([&] { return !ended_.isEmpty(); }, 20000));
  testing_support::spin(50);
  EXPECT_EQ(ended_, QList<Session::EndReason>{Session::EndReason::ServerExpired});
  EXPECT_FALSE(read);
  EXPECT_FALSE(finished);
}

// The console: every secret masked, the token nowhere.
QStringList* captured = nullptr;
void capture(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (captured) *captured << text;
}

TEST_F(HttpManagerTest, TheConsoleLogMasksEverySecret) {
  SharedPrefs::set(PrefKeys::token, QStringLiteral("tok-never-logged"));
  QStringList lines;
  captured = &lines;
  auto previous = qInstallMessageHandler(capture);
  post(QStringLiteral("FinanceAppAPI/user/userLogin"),
       Json{{"account", "demo@harbor-crest.test"}, {"pwd", "md5-of-password"}, {"captcha", "Ab3d"}, {"code", "654321"}});
  qInstallMessageHandler(previous);
  captured = nullptr;

  const QString log = lines.join('\n');
  EXPECT_TRUE(log.contains("REQUEST"));
  EXPECT_TRUE(log.contains("RESPONSE"));
  for (const char* secret : {"tok-never-logged", "md5-of-password", "Ab3d", "654321"}) {
    EXPECT_FALSE(log.contains(secret)) << secret;
  }
}

}  // namespace
