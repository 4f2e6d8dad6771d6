// The whole start-up inside the process against the sandbox: from the splash
// route to the login route, with the caches it fills on the way; and a failed
// start-up request, shown on the splash and asked again with a real click.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "pages/splash/splash_page.h"
#include "platform/get.h"
#include "platform/router.h"
#include "platform/translations.h"
#include "support/recording_host.h"
#include "support/sandbox_http.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"
#include "utils/common/file_helpers.h"
#include "utils/common/file_util.h"
#include "utils/common/server_endpoints.h"
#include "utils/database/db_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"
#include "widgets/you_button_page.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

// These tests run the real splash page against a server in a child process and judge it by what it
// leaves behind: the recorded steps, the lines of the log file, the requests the server counted
// and the caches in SplashState. SetUp points the deployment settings at the server, and
// startSplash then opens the page and begins recording. Faults, saved preferences and cache files
// have to be in place before startSplash, since opening the route sets the requests going.
// Preferences, database, endpoints and locale belong to the whole process, so the fixture resets
// them around each test.
QStringList logLines() {
  QFile file(FileHelpers::logFilePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class SplashSandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps the preferences of two test runs at the same time apart.
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-splash-%1").arg(QCoreApplication::applicationPid()));
    DBManager::reopenForTests();
    ServicesConfig::resetForTests();
    ServerEndpoints::current() = {};
    testing_support::SandboxOptions options;
    // A short list keeps each start quick, since most of the tests here load it in full.
    options.instruments = 60;
    // A fatal failure here skips the test body, but TearDown still runs and must cope with a
    // router that was never made.
    ASSERT_TRUE(sandbox_.start(options)) << sandbox_.error().toStdString();
    // Comes after the start, because the settings file is taken from the sandbox that is now
    // running.
    DeploymentSettings::setFilePathForTests(sandbox_.deploymentFile());
  }
  void TearDown() override {
    // The router goes first and takes the splash page with it, while the objects held by Get still
    // exist. Deleting is harmless when startSplash was never called, as the pointer is then null.
    delete router_;
    platform::Get::reset();
    DeploymentSettings::setFilePathForTests({});
    ServicesConfig::resetForTests();
    ServerEndpoints::current() = {};
    DBManager::reopenForTests();
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-closed"));
    // Some tests switch to English, and the locale would otherwise carry over into whatever runs
    // next in this process.
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
  }

  // Opens the splash route as the application does; the bar's values and the
  // routes entered are recorded in order.
  void startSplash() {
    router_ = new platform::Router({{QStringLiteral("/"), [] { return static_cast<QWidget*>(new SplashPage); }},
                                    {QStringLiteral("/login"), [] { return new QWidget; }}});
    // Opened before the signal is connected, so the splash's own route is not among the recorded
    // steps.
    router_->toNamed(QStringLiteral("/"));
    QObject::connect(router_, &platform::Router::routeChanged, router_,
                     [this](const QString& route) { steps_ << route; });
    // Looked up after the route is open, because nothing in this fixture registers a SplashLogic
    // itself. The pointer does not own the object, and TearDown's reset of Get ends its use.
    logic_ = &platform::Get::find<SplashLogic>();
    logic_->watch(router_, {}, [this] { steps_ << logic_->state().progress; });
    router_->resize(620, 420);
    // isVisible is true only when the parents are shown as well, so the button checks depend on
    // the window being up.
    router_->show();
  }

  // Searches among the router's children at each call and gives null when no splash page is there.
  SplashPage* page() const { return router_->findChild<SplashPage*>(); }

  // The requests the sandbox has served on `path` so far (its request log).
  int served(const QString& path) const {
    // The spaces around the path make it match as a whole, so a longer path that merely starts the
    // same way is not counted.
    return int(sandbox_.log().count(QStringLiteral(" /%1 ").arg(path).toUtf8()));
  }

  // An ASSERT inside a helper leaves only the helper. The calling test goes on after a failure
  // here, though it is marked as failed.
  void clearFaults() {
    ASSERT_TRUE(http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/fault/clear"), Json::object())
                    .json.value("ok", false));
  }

  // This is a request like any other and raises the served count of the stock list, so it does not
  // mix with tests that count requests. It checks with EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  Json stockListFromServer() {
    const auto reply = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/stock/index"));
    EXPECT_TRUE(reply.isJson);
    return reply.json;
  }

  // Declared first, so it is set up before the sandbox and removed after it.
  testing_support::TempRoots roots_;
  testing_support::SandboxProcess sandbox_{QStringLiteral(HCWT_SANDBOX_EXE)};
  sandbox_test::SandboxHttp http_;
  platform::Router* router_ = nullptr;
  SplashLogic* logic_ = nullptr;
  QVariantList steps_;
};

TEST_F(SplashSandboxTest, FromTheSplashToTheLoginRoute) {
  // A log of an earlier run, and English saved as the language.
  QDir().mkpath(roots_.documents());
  // The directory has to exist before this write. The line must be gone from the log later: the
  // count of 7 leaves no room for it.
  FileHelpers::writeFile(QStringLiteral("earlier run"));
  // The value 1 stands for English, as the locale check further down shows.
  SharedPrefs::set(PrefKeys::language, 1);

  startSplash();
  ASSERT_TRUE(waitUntil([&] { return router_->currentRoute() == QStringLiteral("/login"); }, 60000))
      << logLines().join('|').toStdString();

  // The bar in four steps, then the login route.
  EXPECT_EQ(steps_, (QVariantList{25, 55, 75, 100, QStringLiteral("/login")}));
  EXPECT_EQ(router_->routeStack(), (QStringList{"/", "/login"}));
  EXPECT_EQ(platform::Translations::instance().localeName(), QStringLiteral("en_US"));
  EXPECT_TRUE(QFile::exists(DBManager::databasePath()));

  const QStringList lines = logLines();
  // Three lines for the configuration and one for each of the four loads.
  ASSERT_EQ(lines.size(), 7) << lines.join('|').toStdString();
  // The configuration must be in before the loads begin, so these three have a fixed order.
  EXPECT_EQ(lines.mid(0, 3), (QStringList{QStringLiteral("获取服务器配置：开始解析 ") + DeploymentSettings::current().production,
                                          QStringLiteral("获取服务器配置：解析成功"),
                                          QStringLiteral("获取服务器配置成功")}));
  // The loads run side by side and may finish in any order, so their lines are compared as a set.
  // Together with the count of 7, this still means one line each.
  EXPECT_EQ(QSet<QString>(lines.begin() + 3, lines.end()),
            (QSet<QString>{"股票列表成功", "股票市场成功", "查询汇率成功", "获取配置成功"}));
}

TEST_F(SplashSandboxTest, TheCachesHoldWhatTheServerListsFirstEntryWinsListedStocksOnly) {
  startSplash();
  ASSERT_TRUE(waitUntil([&] { return router_->currentRoute() == QStringLiteral("/login"); }, 60000));
  const SplashState& s = logic_->state();

  // What the caches must hold, worked out from the server's own list.
  QStringList all, hk, hs, us, indexes, hot;
  QStringList byMarket[5];
  // The position in this list is the position in byMarket, so 104 fills byMarket[2]. Market 103 is
  // left out: indexOf gives -1 for it, and such a stock counts for the full list and its type
  // only.
  const QStringList markets{"101", "102", "104", "105", "106"};
  // Keeps the first place of a key and ignores repeats, which gives the order a map has when the
  // first entry wins.
  auto add = [](QStringList& list, const QString& key) {
    if (!list.contains(key)) list << key;
  };
  const Json list = stockListFromServer();
  for (const Json& group : list["data"]) {
    for (const Json& stock : group["stockList"]) {
      // A stock without a state reads as 0 and is left out too. The loops for indexes and hot
      // plates below have no such test.
      if (stock.value("state", 0) != 1) continue;
      const QString key = QString::fromStdString(stock.value("innerCode", ""));
      add(all, key);
      const int type = stock.value("type", 0);
      if (type == 1) add(hk, key);
      if (type == 2) add(us, key);
      if (type == 3) add(hs, key);
      const int market = markets.indexOf(QString::fromStdString(stock.value("marketNo", "")));
      if (market >= 0) add(byMarket[market], key);
    }
    for (const Json& index : group["stockIndexList"]) {
      add(all, QString::fromStdString(index.value("innerCode", "")));
      add(indexes, QString::fromStdString(index.value("innerCode", "")));
    }
    for (const Json& plate : group["hotPlateList"]) {
      add(all, QString::fromStdString(plate.value("innerCode", "")));
      add(hot, QString::fromStdString(plate.value("innerCode", "")));
    }
  }
  // Without entries in these two groups the comparisons and loops below could pass on empty maps.
  ASSERT_FALSE(hk.isEmpty());
  ASSERT_FALSE(indexes.isEmpty());
  EXPECT_EQ(s.stockListMaps.keys(), all);
  EXPECT_EQ(s.hkStockListMaps.keys(), hk);
  EXPECT_EQ(s.hsStockListMaps.keys(), hs);
  EXPECT_EQ(s.usStockListMaps.keys(), us);
  EXPECT_EQ(s.hStockListMaps.keys(), byMarket[0]);
  EXPECT_EQ(s.sStockListMaps.keys(), byMarket[1]);
  EXPECT_EQ(s.mStockListMaps.keys(), byMarket[2]);
  EXPECT_EQ(s.nyStockListMaps.keys(), byMarket[3]);
  EXPECT_EQ(s.naStockListMaps.keys(), byMarket[4]);
  EXPECT_EQ(s.stockIndexListMaps.keys(), indexes);
  EXPECT_EQ(s.hotPlateListMaps.keys(), hot);
  for (const auto& [key, stock] : s.hkStockListMaps) {
    EXPECT_EQ(stock->state, 1);
    EXPECT_EQ(stock->kind, 1);
    EXPECT_FALSE(stock->searchPinyin.isEmpty());
    EXPECT_EQ(s.stockListMaps.value(key).get(), stock.get());  // one object in both maps
  }
  for (const auto& [key, index] : s.stockIndexListMaps) EXPECT_EQ(index->kind, 2);

  const auto marketReply = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/trade/queryMarkets"));
  QStringList marketIds;
  for (const Json& market : marketReply.json["data"]) {
    // The id may arrive as text or as a number. dump turns the number 101 into 101, but would put
    // quotation marks around text, so text is read with get.
    const QString id = market["id"].is_string() ? QString::fromStdString(market["id"].get<std::string>())
                                                : QString::fromStdString(market["id"].dump());
    if (!marketIds.contains(id)) marketIds << id;
  }
  EXPECT_EQ(s.marketMaps.keys(), marketIds);
  const auto rateReply = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/trade/queryRate"));
  QStringList rateNames;
  for (const Json& rate : rateReply.json["data"]) add(rateNames, QString::fromStdString(rate["name"].get<std::string>()));
  EXPECT_EQ(s.rateMaps.keys(), rateNames);
  ASSERT_TRUE(s.loadInitConfig.has_value());
  EXPECT_FALSE(s.loadInitConfig->countrytype.isEmpty());
}

// A returning user: the cache file of the last run fills the maps, and the
// server's list only replaces the file for the next start.
TEST_F(SplashSandboxTest, WithACacheFileTheCachedListFillsTheMapsAndTheServersReplacesTheFile) {
  const Json server = stockListFromServer();
  // With a single group the cached list would equal the server's, and the test could not tell
  // which one filled the maps.
  ASSERT_GE(server["data"].size(), 2u);
  // The last run's list: the first market group only.
  Json last = server;
  last["data"] = Json::array({server["data"][0]});
  // Has to be on disk before the splash opens, since the file decides where the maps are filled
  // from.
  ASSERT_TRUE(FileUtil::writeToFile(QString::fromStdString(last.dump())));

  startSplash();
  ASSERT_TRUE(waitUntil([&] { return router_->currentRoute() == QStringLiteral("/login"); }, 60000))
      << logLines().join('|').toStdString();
  // The cached list counts as the stock load. The server's own list, arriving later, must not add
  // a fifth step.
  EXPECT_EQ(steps_, (QVariantList{25, 55, 75, 100, QStringLiteral("/login")}));

  QStringList cachedKeys;
  const Json& group = last["data"][0];
  for (const Json& stock : group["stockList"]) {
    if (stock.value("state", 0) == 1) cachedKeys << QString::fromStdString(stock.value("innerCode", ""));
  }
  // The order follows the filing: stocks, then indexes, then hot plates. removeDuplicates then
  // keeps the first of each key.
  for (const char* list : {"stockIndexList", "hotPlateList"}) {
    for (const Json& item : group[list]) cachedKeys << QString::fromStdString(item.value("innerCode", ""));
  }
  cachedKeys.removeDuplicates();
  EXPECT_EQ(logic_->state().stockListMaps.keys(), cachedKeys);

  // The server's text is read and written again before comparing, because the file holds the
  // program's own form of the list, which may differ in spacing or fields.
  const QString serverText =
      respStockIndexToJson(*respStockIndexFromJson(QString::fromStdString(server.dump())));
  // The login route does not wait for the new file, so it gets a wait of its own.
  EXPECT_TRUE(waitUntil([&] { return FileUtil::getResultFromCache() == serverText; }, 10000));
  EXPECT_TRUE(logLines().contains(QStringLiteral("股票列表成功")));
  // Asked again once the file has been replaced, to show that the server's list did not reach the
  // maps after all.
  EXPECT_EQ(logic_->state().stockListMaps.keys(), cachedKeys);
}

TEST_F(SplashSandboxTest, AFailedRateLoadLeavesTheBarShortOfFull) {
  ASSERT_TRUE(sandbox_test::setFault(
      http_, sandbox_.businessUrl(),
      Json::object({{"path", "FinanceAppAPI/trade/queryRate"}, {"code", "1"}, {"msg", "down"}, {"sticky", true}})));
  startSplash();
  // Three of the four loads are in at 75.
  ASSERT_TRUE(waitUntil([&] { return logic_->state().progress == 75; }, 60000)) << logLines().join('|').toStdString();
  ASSERT_TRUE(waitUntil([&] { return logLines().contains(QStringLiteral("查询汇率失败")); }, 30000));
  // Nothing more is expected, so there is no event to wait for. The pause gives a wrong step to
  // 100 or to the login route time to appear.
  testing_support::spin(300);

  EXPECT_FALSE(steps_.contains(100));
  EXPECT_EQ(logic_->state().failedSteps, QList<StartupStep>{StartupStep::Rates});
  EXPECT_EQ(router_->currentRoute(), QStringLiteral("/"));
  EXPECT_FALSE(logic_->state().rateLoaded);
  EXPECT_TRUE(logic_->state().rateMaps.isEmpty());
}

// Used both to count the configuration requests and to set a fault on them, so it must match the
// path the program asks for.
const QString kConfigPath = QStringLiteral("svrapi/server/f1TkI0k=/2");
// The four loads that follow the configuration. The retry tests count each of them.
const QStringList kLoadPaths{QStringLiteral("FinanceAppAPI/stock/index"), QStringLiteral("FinanceAppAPI/trade/queryMarkets"),
                             QStringLiteral("FinanceAppAPI/trade/queryRate"),
                             QStringLiteral("Customer/openaccount/v1/loadSelectList")};

TEST_F(SplashSandboxTest, AFailedLoadIsShownAndARetryAsksOnlyThatLoadAgain) {
  // The markets answer with a page that is not JSON until the server is mended.
  ASSERT_TRUE(sandbox_test::setFault(http_, sandbox_.businessUrl(),
                                     Json::object({{"path", "FinanceAppAPI/trade/queryMarkets"},
                                                   {"malformed", true},
                                                   {"sticky", true}})));
  startSplash();
  ASSERT_TRUE(waitUntil([&] { return page()->retryButton()->isVisible(); }, 60000))
      << logLines().join('|').toStdString();
  // The failure can be shown while other loads are still under way, so the bar is awaited
  // separately.
  ASSERT_TRUE(waitUntil([&] { return logic_->state().progress == 75; }, 30000));
  EXPECT_TRUE(logLines().contains(QStringLiteral("股票市场失败")));
  EXPECT_EQ(page()->failureText(), QStringLiteral("股票市场加载失败。"));
  EXPECT_EQ(page()->retryButton()->title(), QStringLiteral("重试"));
  EXPECT_TRUE(page()->quitButton()->isVisible());
  EXPECT_EQ(router_->currentRoute(), QStringLiteral("/"));

  clearFaults();
  // The fault is cleared first, as it is sticky and the new request would otherwise fail in the
  // same way.
  QTest::mouseClick(page()->retryButton(), Qt::LeftButton);
  // The message and the button must go with the click itself, not when the new reply arrives, so
  // there is no wait before this check.
  EXPECT_FALSE(page()->retryButton()->isVisible());
  EXPECT_TRUE(page()->failureText().isEmpty());
  ASSERT_TRUE(waitUntil([&] { return router_->currentRoute() == QStringLiteral("/login"); }, 60000))
      << logLines().join('|').toStdString();

  // The markets twice, everything else once.
  EXPECT_EQ(served(kConfigPath), 1);
  for (const QString& path : kLoadPaths)
    EXPECT_EQ(served(path), path.endsWith(QLatin1String("queryMarkets")) ? 2 : 1) << path.toStdString();
  EXPECT_EQ(steps_.last(), QVariant(QStringLiteral("/login")));
}

TEST_F(SplashSandboxTest, AFailedConfigurationIsShownInEnglishAndARetryStartsEverythingAfterIt) {
  // Production refuses with a code; the two fallbacks do not listen.
  ASSERT_TRUE(sandbox_test::setFault(
      http_, sandbox_.businessUrl(),
      Json::object({{"path", kConfigPath.toStdString()}, {"code", 9}, {"sticky", true}})));
  // The English texts are installed and the locale is set before the page is made, so the failure
  // is worded in English from the start.
  Messages::install();
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  startSplash();
  ASSERT_TRUE(waitUntil([&] { return page()->retryButton()->isVisible(); }, 60000))
      << logLines().join('|').toStdString();
  EXPECT_EQ(page()->failureText(), QStringLiteral("The server settings could not be loaded."));
  EXPECT_EQ(page()->retryButton()->title(), QStringLiteral("Retry"));
  EXPECT_EQ(page()->quitButton()->title(), QStringLiteral("Quit"));
  EXPECT_EQ(logic_->state().progress, 0);
  // None of the loads may be asked for while the configuration is missing.
  for (const QString& path : kLoadPaths) EXPECT_EQ(served(path), 0) << path.toStdString();

  // Quit closes the window, and with it the application.
  testing_support::RecordingHost host;
  QTest::mouseClick(page()->quitButton(), Qt::LeftButton);
  EXPECT_EQ(host.closes, 1);

  clearFaults();
  QTest::mouseClick(page()->retryButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return router_->currentRoute() == QStringLiteral("/login"); }, 60000))
      << logLines().join('|').toStdString();
  // The configuration is asked again, and this time the four loads follow, each for the first
  // time.
  EXPECT_EQ(served(kConfigPath), 2);
  for (const QString& path : kLoadPaths) EXPECT_EQ(served(path), 1) << path.toStdString();
}

}  // namespace
