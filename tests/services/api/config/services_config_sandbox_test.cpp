// The host chain against the sandbox: which hosts are asked, the start-up
// log of each attempt, and the endpoints that come out of it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrlQuery>

#include "platform/translations.h"
#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "common/tool/aes_util.h"
#include "pages/splash/splash_logic.h"
#include "services/api/common_api.h"
#include "support/sandbox_http.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"
#include "utils/common/file_helpers.h"
#include "utils/common/server_endpoints.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

// Runs the services configuration lookup against a local sandbox process and checks which hosts it
// tries, what it logs and which endpoints it leaves behind. A test starts the sandbox with the
// hosts that shall answer, may plant a fault for one of them, then calls SplashLogic or CommonApi
// and waits. Success shows as the endpointsReady signal and a filled ServerEndpoints, the course
// of the chain as lines in the log file. Preferences, configuration and endpoints are process-wide
// state, so the fixture resets them around each test.
const QString kPath = QStringLiteral("svrapi/server/f1TkI0k=/2");
// kBegin is followed by the host's address and kFailed by the reason, so tests append to these
// two. All five texts open with the same words, which logLines() filters on; a text with another
// opening would vanish from the results.
const QString kBegin = QStringLiteral("获取服务器配置：开始解析 ");
const QString kParsed = QStringLiteral("获取服务器配置：解析成功");
const QString kUnparsed = QStringLiteral("获取服务器配置：解析失败");
const QString kFailed = QStringLiteral("获取服务器配置失败：");
const QString kSucceeded = QStringLiteral("获取服务器配置成功");

class ServicesConfigSandboxTest : public ::testing::Test {
 protected:
  // The tests read "not set" as "this run did not set it", so the endpoints and the cached
  // configuration must be blank before the lookup starts. The preferences get a store of their
  // own, in which a test may then set homeEnvironment.
  void SetUp() override {
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-services-config-chain"));
    ServicesConfig::resetForTests();
    ServerEndpoints::current() = {};
  }
  // Drops the path to this sandbox's deployment file and moves the preferences to another store,
  // so that nothing written here carries over into a later test of the same process.
  void TearDown() override {
    DeploymentSettings::setFilePathForTests({});
    ServicesConfig::resetForTests();
    ServerEndpoints::current() = {};
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-closed"));
  }

  // configHosts names the configuration hosts that will answer; one left out serves as a host that
  // is down. The deployment file is asked for after the sandbox has started and must be set before
  // the lookup reads its hosts. A failed ASSERT here leaves only this helper, not the calling
  // test.
  void start(const QStringList& configHosts) {
    testing_support::SandboxOptions options;
    options.instruments = 6;
    options.configHosts = configHosts;
    ASSERT_TRUE(sandbox_.start(options)) << sandbox_.error().toStdString();
    DeploymentSettings::setFilePathForTests(sandbox_.deploymentFile());
  }

  // Takes params by value because it adds the path to them. The fault is posted to the named
  // host's own URL, so that host must be among those given to start().
  void fault(const QString& host, Json params) {
    params["path"] = kPath.toStdString();
    const auto reply = http_.postRaw(sandbox_.configUrl(host), QStringLiteral("__sandbox/fault"), params);
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
  }

  // Whether any configuration host of the sandbox has been asked (the
  // sandbox keeps one record for all its listeners).
  bool asked() {
    // Status 200 means that the sandbox holds a recorded request for kPath; any other status
    // counts as not asked.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("path"), kPath);
    return http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/request"), query).status == 200;
  }

  void clearFaults() {
    const auto reply = http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/fault/clear"), Json::object());
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
  }

  // The configuration lines of the start-up log (once the endpoints are set,
  // the application-data loads add lines of their own).
  static QStringList logLines() {
    // A log that cannot be opened gives an empty list, the same as a log without configuration
    // lines. A test that needs the file to be absent has to check that separately.
    QFile file(FileHelpers::logFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .filter(QRegularExpression(QStringLiteral("^获取服务器配置")));
  }

  // Any name but the first two yields fallback2, so this serves the three hosts of the production
  // chain and not "qa".
  static QString host(const char* name) {
    const DeploymentSettings& settings = DeploymentSettings::current();
    const QString key = QString::fromLatin1(name);
    if (key == QLatin1String("production")) return settings.production;
    if (key == QLatin1String("fallback1")) return settings.fallback1;
    return settings.fallback2;
  }

  // Compares with the ports and URLs the running sandbox reports. SetUp blanked the endpoints, so
  // a match means they came from the configuration reply.
  void expectSandboxEndpoints() {
    const ServerEndpoints& endpoints = ServerEndpoints::current();
    EXPECT_EQ(endpoints.tradeSocketHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(endpoints.tradeSocketPort, sandbox_.tradeSocketPort());
    EXPECT_EQ(endpoints.marketSocketHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(endpoints.marketSocketPort, sandbox_.marketSocketPort());
    EXPECT_EQ(endpoints.businessApiBaseUrl, sandbox_.businessUrl().toString());
    EXPECT_EQ(endpoints.marketDataApiBaseUrl, sandbox_.marketDataUrl().toString());
  }

  // Members are built in this order and destroyed in reverse. ready_ takes the address of logic_
  // and must stay below it.
  testing_support::TempRoots roots_;
  testing_support::SandboxProcess sandbox_{QStringLiteral(HCWT_SANDBOX_EXE)};
  sandbox_test::SandboxHttp http_;
  SplashLogic logic_;
  QSignalSpy ready_{&logic_, &SplashLogic::endpointsReady};
};

// Production is not served, so its attempt ends in a transport failure. Each attempt logs three
// lines, begin, parse result and outcome, which makes six for two hosts.
TEST_F(ServicesConfigSandboxTest, ProductionDownFirstFallbackAnswers) {
  start({QStringLiteral("fallback1")});
  logic_.getServicesConfig();  // HOME_ENVIRONMENT absent: production
  ASSERT_TRUE(waitUntil([&] { return ready_.count() == 1; }, 30000));

  const QStringList lines = logLines();
  ASSERT_EQ(lines.size(), 6) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(lines[0], kBegin + host("production"));
  EXPECT_EQ(lines[1], kUnparsed);
  EXPECT_TRUE(lines[2].startsWith(kFailed));
  EXPECT_GT(lines[2].size(), kFailed.size());  // the transport failure's text
  EXPECT_EQ(lines[3], kBegin + host("fallback1"));
  EXPECT_EQ(lines[4], kParsed);
  EXPECT_EQ(lines[5], kSucceeded);
  expectSandboxEndpoints();
}

TEST_F(ServicesConfigSandboxTest, AnUnreadableReplyMovesOnAndTheLastFailureEndsTheChain) {
  start({QStringLiteral("production")});
  fault(QStringLiteral("production"), Json::object({{"malformed", true}, {"sticky", true}}));
  logic_.getServicesConfig();
  // No signal marks the end of a chain that fails throughout, so the test waits for the log
  // itself: three hosts with three lines each give nine.
  ASSERT_TRUE(waitUntil([&] { return logLines().size() >= 9; }, 30000)) << logLines().join('|').toStdString();
  testing_support::spin(300);  // nothing follows the second fallback

  const QStringList lines = logLines();
  ASSERT_EQ(lines.size(), 9) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(lines[0], kBegin + host("production"));
  EXPECT_EQ(lines[1], kUnparsed);
  EXPECT_EQ(lines[2], kFailed + QStringLiteral("the reply is not Base64"));
  EXPECT_EQ(lines[3], kBegin + host("fallback1"));
  EXPECT_EQ(lines[4], kUnparsed);
  EXPECT_EQ(lines[6], kBegin + host("fallback2"));
  EXPECT_EQ(lines[7], kUnparsed);
  EXPECT_EQ(ready_.count(), 0);
  EXPECT_TRUE(ServerEndpoints::current().businessApiBaseUrl.isEmpty());
}

// The reply decrypts and parses, hence kParsed, yet its code 5 is a failure. The failure line is
// the bare prefix: the server's "service busy" does not reach the log. The whole list is compared,
// so an extra line would fail the test as well.
TEST_F(ServicesConfigSandboxTest, ACodeOtherThanZeroLogsAnEmptyReasonAndMovesOn) {
  start({QStringLiteral("production"), QStringLiteral("fallback1")});
  fault(QStringLiteral("production"), Json::object({{"code", 5}, {"msg", "service busy"}}));
  logic_.getServicesConfig();
  ASSERT_TRUE(waitUntil([&] { return ready_.count() == 1; }, 30000)) << logLines().join('|').toStdString();

  EXPECT_EQ(logLines(), (QStringList{kBegin + host("production"), kParsed, kFailed, kBegin + host("fallback1"),
                                     kParsed, kSucceeded}));
  expectSandboxEndpoints();
}

TEST_F(ServicesConfigSandboxTest, AReplyThatPassesButDoesNotReadFailsAndMovesOn) {
  start({QStringLiteral("production"), QStringLiteral("fallback1")});
  // The text "0" gets past the check for success, and only the strict reading of the record
  // rejects it. That is why kParsed comes first and the failure line then carries the translated
  // message about unreadable data.
  fault(QStringLiteral("production"), Json::object({{"code", "0"}}));  // code as text: not a RespServicesConfig
  logic_.getServicesConfig();
  ASSERT_TRUE(waitUntil([&] { return ready_.count() == 1; }, 30000)) << logLines().join('|').toStdString();

  EXPECT_EQ(logLines(),
            (QStringList{kBegin + host("production"), kParsed,
                         kFailed + translate(QStringLiteral("服务器返回的数据无法读取")),
                         kBegin + host("fallback1"), kParsed, kSucceeded}));
  expectSandboxEndpoints();
}

TEST_F(ServicesConfigSandboxTest, AnyOtherEnvironmentAsksNothing) {
  // Both hosts are up, so a stray request would be answered and recorded; with them down, asked()
  // could be false for the wrong reason.
  start({QStringLiteral("production"), QStringLiteral("qa")});
  SharedPrefs::set(PrefKeys::homeEnvironment, 3);
  logic_.getServicesConfig();
  testing_support::spin(300);

  EXPECT_FALSE(asked());
  EXPECT_FALSE(QFile::exists(FileHelpers::logFilePath()));
  EXPECT_EQ(ready_.count(), 0);
}

TEST_F(ServicesConfigSandboxTest, QaAsksItsHostWithoutLogLines) {
  start({QStringLiteral("qa")});
  // The value 1 selects the QA host. It must be stored before getServicesConfig() runs, since that
  // call picks the host.
  SharedPrefs::set(PrefKeys::homeEnvironment, 1);
  logic_.getServicesConfig();
  ASSERT_TRUE(waitUntil([&] { return ready_.count() == 1; }, 30000));
  expectSandboxEndpoints();
  EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(ServicesConfigSandboxTest, QaAndDevelopmentFailWithoutLogLines) {
  start({QStringLiteral("qa")});
  int successes = 0;
  QStringList failures;
  QObject screen;
  auto count = [&](const RespServicesConfig&) { ++successes; };
  auto failed = [&](const BaseResponse& r) { failures << r.code; };

  // The fault is sticky and stays until clearFaults(). It may be cleared only after the failure
  // has arrived, or the request under test could still get a proper reply.
  fault(QStringLiteral("qa"), Json::object({{"code", 7}, {"sticky", true}}));
  CommonApi::getQAServicesConfig(&screen, count, failed);
  ASSERT_TRUE(waitUntil([&] { return failures.size() == 1; }, 30000));
  clearFaults();

  fault(QStringLiteral("qa"), Json::object({{"malformed", true}, {"sticky", true}}));
  CommonApi::getQAServicesConfig(&screen, count, failed);
  ASSERT_TRUE(waitUntil([&] { return failures.size() == 2; }, 30000));
  clearFaults();

  // The development host is not served (the sandbox has no certificate).
  CommonApi::getDevServicesConfig(&screen, count, failed);
  ASSERT_TRUE(waitUntil([&] { return failures.size() == 3; }, 30000));

  EXPECT_EQ(successes, 0);
  // Each call is awaited before the next, so the order is fixed. The server's own code comes
  // through as the text "7"; an unreadable reply and an unreachable host both arrive as "999999".
  EXPECT_EQ(failures, (QStringList{"7", "999999", "999999"}));
  EXPECT_TRUE(logLines().isEmpty());
  // The same call succeeds once the host answers properly.
  CommonApi::getQAServicesConfig(&screen, count);
  EXPECT_TRUE(waitUntil([&] { return successes == 1; }, 30000));
}

// openssl decrypts the sandbox's reply to the very text AesUtil gives.
TEST_F(ServicesConfigSandboxTest, TheRealReplyDecryptsAlikeWithOpenssl) {
  start({QStringLiteral("production")});
  // Fetches the reply without the application's client, so the body is still the encrypted Base64
  // text.
  const auto reply = http_.get(sandbox_.configUrl(QStringLiteral("production")), kPath);
  ASSERT_EQ(reply.status, 200);

  QProcess openssl;
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"),
                 QString::fromLatin1(sandbox_.aesKey().toHex()), QStringLiteral("-iv"),
                 QString::fromLatin1(sandbox_.aesIv().toHex()), QStringLiteral("-base64"), QStringLiteral("-A")});
  ASSERT_TRUE(openssl.waitForStarted());
  openssl.write(reply.body);
  // openssl reads its input to the end, so without closing the channel it would go on waiting and
  // waitForFinished() would time out.
  openssl.closeWriteChannel();
  ASSERT_TRUE(openssl.waitForFinished());
  ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
  const QByteArray expected = openssl.readAllStandardOutput();

  const auto decrypted = AesUtil::decrypt(QString::fromLatin1(reply.body));
  ASSERT_TRUE(decrypted.ok()) << decrypted.error().toStdString();
  EXPECT_EQ(decrypted.value(), QString::fromUtf8(expected));
  // Equal texts alone could both be empty or meaningless; a known service name shows that real
  // configuration was decrypted.
  EXPECT_TRUE(decrypted.value().contains(QLatin1String("\"hqdataapistc\"")));
}

}  // namespace
