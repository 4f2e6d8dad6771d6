// Start-up from the program's launch to the login route: the real host
// program hcwt_update runs the application from a folder of its own, against
// the sandbox, in a home folder of its own. What the tests observe from
// outside: the start-up log, the sandbox's record of requests, and the probe
// that stands in as data/app.so to note the bar and the routes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "services/api/fake_http_server.h"
#include "support/sandbox_http.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

// Has no leading slash: the sandbox's fault and request calls take it as it is, while the fake
// server's path gets a slash put in front.
const QString kConfigPath = QStringLiteral("svrapi/server/f1TkI0k=/2");
// Ends in a space before the host's address, as kFailed ends in a colon before the reason; a
// failure logged without a reason is exactly kFailed.
const QString kBegin = QStringLiteral("获取服务器配置：开始解析 ");
const QString kParsed = QStringLiteral("获取服务器配置：解析成功");
const QString kUnparsed = QStringLiteral("获取服务器配置：解析失败");
const QString kFailed = QStringLiteral("获取服务器配置失败：");
const QString kSucceeded = QStringLiteral("获取服务器配置成功");
// Compared as a set, so the four loads may finish in any order. A set hides duplicates, so a test
// that must rule them out also counts the log lines.
const QSet<QString> kLoadsDone{QStringLiteral("股票列表成功"), QStringLiteral("股票市场成功"),
                               QStringLiteral("查询汇率成功"), QStringLiteral("获取配置成功")};

QStringList linesOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The terminal as installed: <folder>/hcwt_update and <folder>/data/ with the
// application (or the probe) and deployment.ini, started with a home folder
// of its own.
class Terminal {
 public:
  enum class Application { Real, Probe };

  explicit Terminal(Application application) {
    QDir root(dir_.path());
    root.mkpath(QStringLiteral("bin/data"));
    root.mkpath(QStringLiteral("home"));
    host_ = root.filePath(QStringLiteral("bin/hcwt_update"));
    // Copied, not linked: the host finds data/ beside its own real path.
    QFile::copy(QStringLiteral(HCWT_HOST_EXE), host_);
    QFile(host_).setPermissions(QFile::permissions(QStringLiteral(HCWT_HOST_EXE)));
    const char* library = application == Application::Probe ? HCWT_ROUTE_PROBE : HCWT_APP_SO;
    QFile::link(QString::fromUtf8(library), root.filePath(QStringLiteral("bin/data/app.so")));
  }
  // Runs before the members are destroyed, so the process is stopped before its temporary folder
  // is removed.
  ~Terminal() { stop(); }

  void stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(5000);
  }

  // The sandbox's deployment settings, with some configuration hosts replaced.
  void deploy(const testing_support::SandboxProcess& sandbox, const QHash<QString, QString>& hosts = {}) {
    QStringList lines = linesOf(sandbox.deploymentFile());
    for (QString& line : lines) {
      // The key is the text before the first equals sign: with production mapped to b, the line
      // production=a becomes production=b and the other lines stay as they are. A name in hosts
      // that no line carries is ignored.
      const QString key = line.section(QLatin1Char('='), 0, 0);
      if (hosts.contains(key)) line = key + QLatin1Char('=') + hosts.value(key);
    }
    QFile file(QDir(dir_.path()).filePath(QStringLiteral("bin/data/deployment.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
  }

  // A preference of the application, as the preference store keeps it.
  void setIntegerPreference(const QString& key, int value) {
    // Has to lie under the XDG_DATA_HOME that start() sets. The file is rewritten whole, so a
    // second call would drop the first preference.
    const QString folder = home(QStringLiteral(".local/share/HarborCrest/HCWT"));
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/shared_prefs.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[integer]\n" + key.toUtf8() + '=' + QByteArray::number(value) + '\n');
  }

  void start() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // XDG variables inherited from the tester's session would take precedence over HOME, so they
    // are redirected too; otherwise the terminal could read and write the tester's own files.
    env.insert(QStringLiteral("HOME"), home({}));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home(QStringLiteral(".cache")));
    env.insert(QStringLiteral("HCWT_PROBE_OUT"), QDir(dir_.path()).filePath(QStringLiteral("probe.txt")));
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(QDir::tempPath());
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
#ifdef Q_OS_LINUX
    // Runs in the child between fork and exec: the kernel then sends the host SIGTERM if the test
    // process dies, so no terminal is left behind.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    process_.start(host_, {});
    ASSERT_TRUE(process_.waitForStarted(10000)) << process_.errorString().toStdString();
  }

  // Also true before start(); exitCode() and crashed() mean something only once a started process
  // has ended.
  bool finished() const { return process_.state() == QProcess::NotRunning; }
  int exitCode() const { return process_.exitCode(); }
  bool crashed() const { return process_.exitStatus() == QProcess::CrashExit; }

  QStringList log() const { return linesOf(home(QStringLiteral("Documents/harbor_crest_log.txt"))); }
  void appendToLog(const QString& line) const {
    QFile file(home(QStringLiteral("Documents/harbor_crest_log.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write(line.toUtf8() + '\n');
  }
  bool logExists() const { return QFile::exists(home(QStringLiteral("Documents/harbor_crest_log.txt"))); }
  QStringList probe() const { return linesOf(QDir(dir_.path()).filePath(QStringLiteral("probe.txt"))); }

 private:
  QString home(const QString& sub) const {
    const QString base = QDir(dir_.path()).filePath(QStringLiteral("home"));
    return sub.isEmpty() ? base : base + QLatin1Char('/') + sub;
  }

  QTemporaryDir dir_;
  QString host_;
  QProcess process_;
};

// The sandbox runs only after startSandbox(), so a test calls that before it deploys a terminal,
// sets a fault or asks for a port or host.
class StartupEndToEndTest : public ::testing::Test {
 protected:
  void startSandbox(const QStringList& configHosts) {
    testing_support::SandboxOptions options;
    options.instruments = 60;
    options.configHosts = configHosts;
    ASSERT_TRUE(sandbox_.start(options)) << sandbox_.error().toStdString();
  }

  void fault(const Json& params) {
    Json body = params;
    body["path"] = kConfigPath.toStdString();
    ASSERT_TRUE(sandbox_test::setFault(http_, sandbox_.businessUrl(), body));
  }

  QString configHost(const char* name) const {
    // The equals sign is part of the prefix, so a longer name that begins alike does not match.
    // Everything after the first one is returned, even if the value holds more of them; an unknown
    // name gives an empty string.
    for (const QString& line : linesOf(sandbox_.deploymentFile()))
      if (line.startsWith(QLatin1String(name) + QLatin1Char('='))) return line.section(QLatin1Char('='), 1);
    return {};
  }

  // Runs the terminal until it closes itself on the login route.
  void runToLogin(Terminal& terminal) {
    // The terminal must carry the probe, which closes the window on the login route; with the real
    // application this would wait out the 90 seconds and fail.
    terminal.start();
    ASSERT_TRUE(waitUntil([&] { return terminal.finished(); }, 90000))
        << terminal.log().join('|').toStdString() << " / " << terminal.probe().join('|').toStdString();
    EXPECT_FALSE(terminal.crashed()) << terminal.probe().join('|').toStdString();
    EXPECT_EQ(terminal.exitCode(), 0) << terminal.probe().join('|').toStdString();
  }

  // The bar filled in four steps and only then did the login route open.
  static void expectBarThenLogin(const Terminal& terminal) {
    const QStringList probe = terminal.probe();
    // One start line, four steps, the login route and the endpoints make 1 + 4 + 1 + 1 = 7. The
    // endpoints line, at index 6, is left to the caller.
    ASSERT_GE(probe.size(), 7) << probe.join('|').toStdString();
    EXPECT_EQ(probe.mid(0, 6), (QStringList{"started /", "progress 25", "progress 55", "progress 75",
                                            "progress 100", "route /login"}));
  }

  QString endpointsLine(bool withQuoteSocket) const {
    // Mirrors the probe's line, where an endpoint that was not set shows as a dash for the host
    // and 0 for the port. The last arg() fills two places at once, so a per cent sign in the first
    // address cannot be taken for a place to fill.
    return QStringLiteral("endpoints 127.0.0.1 %1 %2 %3 %4 %5")
        .arg(sandbox_.tradeSocketPort())
        .arg(withQuoteSocket ? QStringLiteral("127.0.0.1") : QStringLiteral("-"))
        .arg(withQuoteSocket ? sandbox_.marketSocketPort() : 0)
        .arg(sandbox_.businessUrl().toString(), sandbox_.marketDataUrl().toString());
  }

  testing_support::SandboxProcess sandbox_{QStringLiteral(HCWT_SANDBOX_EXE)};
  sandbox_test::SandboxHttp http_;
};

TEST_F(StartupEndToEndTest, ProductionDownFirstFallbackAnswersThenTheLoginRoute) {
  startSandbox({QStringLiteral("fallback1")});  // production and the second fallback are dead
  Terminal terminal(Terminal::Application::Probe);
  terminal.deploy(sandbox_);
  runToLogin(terminal);

  const QStringList log = terminal.log();
  // Three lines for production (begin, not parsed, failed), three for the fallback (begin, parsed,
  // succeeded) and one for each of the four loads: 3 + 3 + 4 = 10.
  ASSERT_EQ(log.size(), 10) << log.join('|').toStdString();
  EXPECT_EQ(log[0], kBegin + configHost("production"));
  EXPECT_EQ(log[1], kUnparsed);
  EXPECT_TRUE(log[2].startsWith(kFailed));
  EXPECT_GT(log[2].size(), kFailed.size());  // the transport failure's text
  EXPECT_EQ(log[3], kBegin + configHost("fallback1"));
  EXPECT_EQ(log[4], kParsed);
  EXPECT_EQ(log[5], kSucceeded);
  EXPECT_EQ(QSet<QString>(log.begin() + 6, log.end()), kLoadsDone);

  expectBarThenLogin(terminal);
  // A failed assertion in expectBarThenLogin() leaves only that helper, so the list may be shorter
  // here; value() then gives an empty string where an index would be out of range.
  EXPECT_EQ(terminal.probe().value(6), endpointsLine(true));
}

TEST_F(StartupEndToEndTest, TheRealApplicationDeletesTheEarlierLogAndWritesTheSameLines) {
  startSandbox({QStringLiteral("production")});
  Terminal terminal(Terminal::Application::Real);
  terminal.deploy(sandbox_);
  // Two starts in a row: after the second the log holds only its own lines.
  const QString stale = QStringLiteral("a line of the earlier run");
  for (int run = 0; run < 2; ++run) {
    // The earlier run's log is still there when the next process starts:
    // wait for the new run's lines, not for the old ones.
    if (run > 0) terminal.appendToLog(stale);
    terminal.start();
    ASSERT_TRUE(waitUntil([&] {
      const QStringList log = terminal.log();
      // Seven lines are three for the configuration and four for the loads. At the second start
      // the old log already has 7 + 1 = 8, so the count alone would be met at once; the stale
      // line's absence shows that the log is new.
      return log.size() >= 7 && !log.contains(stale);
    }, 90000)) << terminal.log().join('|').toStdString();
    testing_support::spin(300);
    const QStringList log = terminal.log();
    ASSERT_EQ(log.size(), 7) << log.join('|').toStdString();
    EXPECT_EQ(log.mid(0, 3), (QStringList{kBegin + configHost("production"), kParsed, kSucceeded}));
    EXPECT_EQ(QSet<QString>(log.begin() + 3, log.end()), kLoadsDone);
    // The real application does not close itself on the login route, so it has to be stopped
    // before the next start.
    terminal.stop();
  }
}

TEST_F(StartupEndToEndTest, AnUnreadableReplyOrAnotherCodeMovesToTheNextHost) {
  struct Case {
    const char* name;
    Json fault;
    QStringList firstAttempt;  // after the "begin" line of production
  };
  // An unreadable reply fails in parsing and logs the reason. A reply with code 5 is parsed and
  // still counts as a failure, logged without a reason: its message does not appear.
  const Case cases[] = {
      {"unreadable", Json::object({{"malformed", true}}),
       {kUnparsed, kFailed + QStringLiteral("the reply is not Base64")}},
      {"code 5", Json::object({{"code", 5}, {"msg", "busy"}}), {kParsed, kFailed}},
  };
  startSandbox({QStringLiteral("production"), QStringLiteral("fallback1")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fault(c.fault);  // once: only the production host's reply
    Terminal terminal(Terminal::Application::Probe);
    terminal.deploy(sandbox_);
    runToLogin(terminal);

    QStringList expected{kBegin + configHost("production")};
    expected << c.firstAttempt << kBegin + configHost("fallback1") << kParsed << kSucceeded;
    const QStringList log = terminal.log();
    EXPECT_EQ(log.mid(0, 6), expected);
    // With fewer than six lines, begin() + 6 would point past the end. For a log of four lines the
    // smaller value 4 gives an empty set, and the comparison fails in the ordinary way.
    EXPECT_EQ(QSet<QString>(log.begin() + std::min<qsizetype>(6, log.size()), log.end()), kLoadsDone);
    expectBarThenLogin(terminal);
  }
}

TEST_F(StartupEndToEndTest, AllHostsFailingLeavesTheSplashAtZero) {
  startSandbox({QStringLiteral("production")});
  // Sticky, so production would fail again if it were asked again. The two fallbacks are not among
  // the running hosts, so all three attempts fail.
  fault(Json::object({{"code", 9}, {"sticky", true}}));
  Terminal terminal(Terminal::Application::Probe);
  terminal.deploy(sandbox_);
  terminal.start();
  // Three hosts with three lines each, so the begin lines are at 0, 3 and 6.
  ASSERT_TRUE(waitUntil([&] { return terminal.log().size() >= 9; }, 90000)) << terminal.log().join('|').toStdString();
  testing_support::spin(500);  // nothing follows the second fallback

  const QStringList log = terminal.log();
  ASSERT_EQ(log.size(), 9) << log.join('|').toStdString();
  EXPECT_EQ(log.mid(0, 3), (QStringList{kBegin + configHost("production"), kParsed, kFailed}));
  EXPECT_EQ(log[3], kBegin + configHost("fallback1"));
  EXPECT_EQ(log[6], kBegin + configHost("fallback2"));
  // One announcement, the failure (the splash offers a retry): the bar stays at 0.
  EXPECT_EQ(terminal.probe(), (QStringList{"started /", "progress 0"}));
  EXPECT_FALSE(terminal.finished());
}

TEST_F(StartupEndToEndTest, WithoutAnHqsocketEntryTheOtherEndpointsAreSetAndTheStartUpGoesOn) {
  startSandbox({QStringLiteral("production")});
  // A configuration host of this test's own that lists three of the four entries.
  Json entries = Json::array();
  auto entry = [](const char* name, const QString& addr, int port) {
    return Json::object({{"cnf_name", name}, {"svr_name", name}, {"svr_type", 1}, {"svr_addr", addr.toStdString()},
                         {"svr_port", std::to_string(port)}, {"svr_user", ""}, {"svr_pwd", ""}, {"remark", ""}});
  };
  entries.push_back(entry("tradestock", QStringLiteral("127.0.0.1"), sandbox_.tradeSocketPort()));
  entries.push_back(entry("financeappapi", QStringLiteral("http://127.0.0.1"), sandbox_.businessPort()));
  entries.push_back(entry("hqdataapistc", QStringLiteral("http://127.0.0.1"), sandbox_.marketDataPort()));
  const Json document = Json::object({{"code", 0}, {"message", "success"}, {"data", entries}});

  QProcess openssl;
  // The reply is encrypted with the sandbox's key and vector, so a terminal deployed with the
  // sandbox's settings can read it. The options -K and -iv take them in hexadecimal, and -A keeps
  // the Base64 text on one line.
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"),
                 QString::fromLatin1(sandbox_.aesKey().toHex()), QStringLiteral("-iv"),
                 QString::fromLatin1(sandbox_.aesIv().toHex()), QStringLiteral("-base64"), QStringLiteral("-A")});
  ASSERT_TRUE(openssl.waitForStarted());
  openssl.write(QByteArray::fromStdString(document.dump()));
  // The end of input makes openssl write the last padded block and exit; without it the wait below
  // would time out.
  openssl.closeWriteChannel();
  ASSERT_TRUE(openssl.waitForFinished());
  ASSERT_EQ(openssl.exitCode(), 0);
  // Hides the fixture's configHost() for the rest of this test. Declared before the terminal, so
  // it is still there to answer until the terminal has been stopped.
  api_testing::FakeHttpServer configHost;
  configHost.reply(QLatin1Char('/') + kConfigPath, openssl.readAllStandardOutput().trimmed());

  Terminal terminal(Terminal::Application::Probe);
  terminal.deploy(sandbox_, {{QStringLiteral("production"), configHost.baseUrl()}});
  runToLogin(terminal);

  EXPECT_EQ(terminal.log().mid(0, 3), (QStringList{kBegin + configHost.baseUrl(), kParsed, kSucceeded}));
  expectBarThenLogin(terminal);
  EXPECT_EQ(terminal.probe().value(6), endpointsLine(false));
}

TEST_F(StartupEndToEndTest, EnvironmentThreeAsksNothing) {
  startSandbox({QStringLiteral("production"), QStringLiteral("qa")});
  Terminal terminal(Terminal::Application::Probe);
  terminal.deploy(sandbox_);
  terminal.setIntegerPreference(QStringLiteral("HOME_ENVIRONMENT"), 3);
  terminal.start();
  // The first probe line proves that the application runs; only then does a further second without
  // a request say anything.
  ASSERT_TRUE(waitUntil([&] { return !terminal.probe().isEmpty(); }, 90000));
  testing_support::spin(1000);

  QUrlQuery query;
  query.addQueryItem(QStringLiteral("path"), kConfigPath);
  // The sandbox answers 200 only for a path it has a recorded request for, so another status means
  // the configuration was not asked for.
  EXPECT_NE(http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/request"), query).status, 200);
  EXPECT_FALSE(terminal.logExists());
  // Not even "progress 0" follows, unlike when all the hosts fail: the splash announces nothing
  // here.
  EXPECT_EQ(terminal.probe(), (QStringList{"started /"}));
  EXPECT_FALSE(terminal.finished());
}

}  // namespace
