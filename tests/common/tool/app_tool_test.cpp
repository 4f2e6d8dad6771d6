/*
 * Exercises the tools for number texts, order entry, account checks and browser links. FakeTools
 * stands behind the services these tools look up through platform::Get: toasts, user state and
 * stock lookup. The fixture empties and installs it before each test and uninstalls it afterwards;
 * a test then sets just the parts it needs. Browser tests put a UrlLauncher of their own in the
 * same registry, either one that records URLs or a real one with a controlled opener. The
 * registry, the preferences and the translations outlive a single test, so whatever a test changes
 * there has to be put back.
 */
#include "common/tool/app_tool.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <limits>
#include <memory>

#include "common/tool/stock_lookup.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "platform/url_launcher.h"
#include "support/fake_opener.h"
#include "support/test_helpers.h"
#include "utils/common/server_endpoints.h"
#include "utils/database/user_state_reader.h"
#include "utils/session/session.h"
#include "utils/shared_prefs/prefs_test_support.h"

namespace {

// What the tools reach, each part replaceable; a part left empty behaves as
// the default.
class FakeTools {
 public:
  using ShowToast = std::function<void(const QString&)>;
  using UserStateSource = std::function<void(std::function<void(std::optional<int>)>)>;
  using StockSource = std::function<std::optional<StockPriceKind>(const QString&)>;

  void setShowToast(ShowToast f) { toast_ = std::move(f); }
  void setUserStateSource(UserStateSource f) { userState_ = std::move(f); }
  void setStockLookup(StockSource f) { stock_ = std::move(f); }
  // The business API base of this run.
  void setBusinessBaseUrl(const QString& url) { ServerEndpoints::current().businessApiBaseUrl = url; }
  // A returning start: the stored user id and token, and a session restored
  // from them.
  void setSession(const QString& token, std::optional<qint64> userId) {
    // The preferences are written before the Session is put, since it reads them when restored.
    // Without a user id that key is left unwritten, which the export links show as uid=0.
    SharedPrefs::set(PrefKeys::token, token);
    if (userId) SharedPrefs::set(PrefKeys::userId, *userId);
    platform::Get::put<Session>();
  }
  // Empties the replacements but leaves the fakes installed; their calls then go to the base
  // classes.
  void reset() {
    toast_ = {};
    userState_ = {};
    stock_ = {};
  }

  // Each fake is registered under its base type, the type by which it is looked up. The fakes hold
  // a plain pointer to this object, which must therefore outlive them.
  void install() {
    platform::Get::put<platform::Toaster>(std::unique_ptr<platform::Toaster>(new Toaster(this)));
    platform::Get::put<UserStateReader>(std::unique_ptr<UserStateReader>(new UserState(this)));
    platform::Get::put<StockLookup>(std::unique_ptr<StockLookup>(new Stocks(this)));
  }
  // Also removes the Session and clears the base URL, which single tests may have set, so that
  // neither reaches the next test.
  static void uninstall() {
    platform::Get::remove<platform::Toaster>();
    platform::Get::remove<UserStateReader>();
    platform::Get::remove<StockLookup>();
    platform::Get::remove<Session>();
    ServerEndpoints::current().businessApiBaseUrl.clear();
  }

 private:
  struct Toaster : platform::Toaster {
    FakeTools* tools;
    explicit Toaster(FakeTools* t) : tools(t) {}
    void show(const QString& text, const QString& kind) override {
      // An empty std::function converts to false, and calling it would throw, so the base class
      // takes over in that case.
      tools->toast_ ? tools->toast_(text) : platform::Toaster::show(text, kind);
    }
  };
  struct UserState : UserStateReader {
    FakeTools* tools;
    explicit UserState(FakeTools* t) : tools(t) {}
    void read(std::function<void(std::optional<int>)> reply) override {
      // The reply is moved in just the branch that runs, so exactly one side receives it.
      tools->userState_ ? tools->userState_(std::move(reply)) : UserStateReader::read(std::move(reply));
    }
  };
  struct Stocks : StockLookup {
    FakeTools* tools;
    explicit Stocks(FakeTools* t) : tools(t) {}
    std::optional<StockPriceKind> find(const QString& code) override {
      return tools->stock_ ? tools->stock_(code) : StockLookup::find(code);
    }
  };

  ShowToast toast_;
  UserStateSource userState_;
  StockSource stock_;
};

// Created on first use and kept until the process ends, so the pointers inside the installed fakes
// stay valid through each test.
FakeTools& tools() {
  static FakeTools instance;
  return instance;
}

class AppToolTest : public prefs_testing::PrefsTest {
 protected:
  // What the tools reach is replaced by the fakes.
  void SetUp() override {
    // The base fixture comes first, then the replacements left by the previous test are dropped
    // before the fakes are installed again.
    PrefsTest::SetUp();
    tools().reset();
    tools().install();
  }
  void TearDown() override {
    // The reverse of SetUp: the services are removed while the base fixture is still set up.
    FakeTools::uninstall();
    PrefsTest::TearDown();
  }
};

// ---- Money and number texts ----

TEST_F(AppToolTest, FormatMoneyGroupsTextsAndNumbers) {
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("1234567.891")), "1,234,567.891");
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("1234567.891"), 2), "1,234,567.89");
  // With decimals asked for, an empty text counts as zero; without them, further down, it stays
  // empty.
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral(""), 2), "0.00");
  EXPECT_EQ(AppTool::formatMoney(1000), "1,000");
  // The sign takes no part in the grouping: "-1234.5" has four digits before the point, so one
  // separator follows the 1.
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("-1234.5")), "-1,234.5");
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("-1234567")), "-1,234,567");
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("123")), "123");
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("1.2.3")), "1.2");  // after a second point: dropped
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("1234.")), "1,234.");
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("")), "");
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("1,234")), "1,234");  // without decimals: as written
}

TEST_F(AppToolTest, FormatMoneyWithDecimalsRoundsTheExactValue) {
  // 1.125 is exact in binary and so a true tie, which goes away from zero; rounding to even would
  // give 1.12.
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("1.125"), 2), "1.13");
  // The double nearest to 1.005 lies slightly below it, so this is no tie and rounds down.
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("1.005"), 2), "1.00");
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("-2.5"), 0), "-3");
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("9999.995"), 2), "10,000.00");     // just above the half
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("999999.995"), 2), "999,999.99");  // just below it
  EXPECT_EQ(AppTool::formatMoney(1234567.891, 2), "1,234,567.89");
  EXPECT_EQ(AppTool::formatMoney(-1234567.5, 0), "-1,234,568");
  // The integer goes through with all its digits and gets its decimals as zeros.
  EXPECT_EQ(AppTool::formatMoney(qint64{123456789012}, 2), "123,456,789,012.00");
  EXPECT_EQ(AppTool::formatMoney(12345, 0), "12,345");
  EXPECT_EQ(AppTool::formatMoney(0.0, 3), "0.000");
}

TEST_F(AppToolTest, FormatMoneyOfADoubleWithoutDecimalsUsesItsShortestText) {
  // The shortest text of 1000.0 has no fraction, so none is shown.
  EXPECT_EQ(AppTool::formatMoney(1000.0), "1,000");
  EXPECT_EQ(AppTool::formatMoney(12345.678), "12,345.678");
  EXPECT_EQ(AppTool::formatMoney(0.1), "0.1");
}

TEST_F(AppToolTest, FormatMoneyShowsNoFigureForWhatIsNotANumber) {
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("abc"), 2), "--");
  // The same kind of text passes unchanged when no decimals are asked for; asking for them
  // requires parsing it as a number.
  EXPECT_EQ(AppTool::formatMoney(QStringLiteral("1,234.5"), 2), "--");  // grouped texts are refused
  EXPECT_EQ(AppTool::formatMoney(std::nan(""), 2), "--");
  // Infinity is refused even without decimals, where no rounding takes place.
  EXPECT_EQ(AppTool::formatMoney(std::numeric_limits<double>::infinity()), "--");
}

TEST_F(AppToolTest, EndResultAndOptionTexts) {
  // One input feeds both functions, which differ in the currency's place: after a space in the end
  // result, directly attached in the option text.
  struct Case {
    QString text;
    QString endResult;  // HKD, 2 decimals
    QString option;     // CNH, 2 decimals
  };
  // Zero is judged after rounding: "-0.004" becomes 0.00 and shows "--", while "0.005" rounds up
  // to 0.01 and is kept. Empty and unreadable texts show "--" too.
  const Case cases[] = {
      {QStringLiteral("1234.5"), QStringLiteral("1,234.50 HKD"), QStringLiteral("1,234.50CNH")},
      {QStringLiteral("0.001"), QStringLiteral("--"), QStringLiteral("--")},  // 0 at 2 decimals
      {QStringLiteral("0.005"), QStringLiteral("0.01 HKD"), QStringLiteral("0.01CNH")},
      {QStringLiteral(""), QStringLiteral("--"), QStringLiteral("--")},
      {QStringLiteral("0"), QStringLiteral("--"), QStringLiteral("--")},
      {QStringLiteral("-0.004"), QStringLiteral("--"), QStringLiteral("--")},
      {QStringLiteral("12.3"), QStringLiteral("12.30 HKD"), QStringLiteral("12.30CNH")},
      {QStringLiteral("-5"), QStringLiteral("-5.00 HKD"), QStringLiteral("-5.00CNH")},
      {QStringLiteral("abc"), QStringLiteral("--"), QStringLiteral("--")},
      {QStringLiteral("1,234.5"), QStringLiteral("--"), QStringLiteral("--")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppTool::getEndResultStr(c.text), c.endResult) << c.text.toStdString();
    EXPECT_EQ(AppTool::getOptionStr(c.text, QStringLiteral("CNH")), c.option) << c.text.toStdString();
  }
  // Without a currency the number stands alone.
  EXPECT_EQ(AppTool::getOptionStr(QStringLiteral("12.3")), "12.30");
  EXPECT_EQ(AppTool::getEndResultStr(QStringLiteral("1000000"), QStringLiteral("USD"), 4), "1,000,000.0000 USD");
  // The number of decimals decides what counts as zero: 0.00004 at 4 decimals is 0.0000.
  EXPECT_EQ(AppTool::getEndResultStr(QStringLiteral("0.00004"), QStringLiteral("USD"), 4), "--");
}

TEST_F(AppToolTest, StringToDoubleRemovesSeparatorsAndRounds) {
  // Here the separators are removed before parsing, unlike in formatMoney with decimals, which
  // refuses "1,234.5".
  EXPECT_EQ(AppTool::stringToDouble(QStringLiteral("1,234.567"), 2), 1234.57);
  EXPECT_EQ(AppTool::stringToDouble(QStringLiteral("1.005"), 2), 1.0);
  EXPECT_EQ(AppTool::stringToDouble(QStringLiteral("-2.5"), 0), -3.0);
  EXPECT_EQ(AppTool::stringToDouble(QStringLiteral("10.0005"), 3), 10.001);
  // An empty text gives no value rather than 0, so callers can tell a blank field from a typed
  // zero.
  EXPECT_EQ(AppTool::stringToDouble(QStringLiteral(""), 2), std::nullopt);
  EXPECT_EQ(AppTool::stringToDouble(QStringLiteral("12a"), 2), std::nullopt);
}

TEST_F(AppToolTest, DoubleToDoubleAndTwoDecimals) {
  EXPECT_EQ(AppTool::doubleToDouble(1.125, 2), 1.13);
  EXPECT_EQ(AppTool::doubleToDouble(1.005, 2), 1.0);
  EXPECT_EQ(AppTool::doubleToDouble(12.3456, 3), 12.346);
  EXPECT_EQ(AppTool::doubleToDouble(7.0, 0), 7.0);
  EXPECT_EQ(AppTool::twoDecimalPoint(1.125), "1.13");
  // Rounding leaves nothing of -0.001, and the minus sign goes with it.
  EXPECT_EQ(AppTool::twoDecimalPoint(-0.001), "0.00");
  EXPECT_EQ(AppTool::twoDecimalPoint(1234567.0), "1234567.00");  // not grouped
  EXPECT_EQ(AppTool::twoDecimalPoint(std::nan("")), "--");
}

// What "全部" takes out: the decimal the server sent, cut to cents, never
// rounded up to a cent that is not there.
TEST_F(AppToolTest, CutToCentsCutsTheDecimalTextNeverRoundingUp) {
  const struct {
    double value;
    const char* shown;
  } cases[] = {
      {1234.567, "1,234.56"},
      {1.125, "1.12"},    // exact in binary: rounding would give 1.13
      {0.125, "0.12"},    // likewise
      {2.675, "2.67"},    // the double lies just below 2.675
      {1.005, "1.00"},    // and just below 1.005
      {100.995, "100.99"},
      {1234.56, "1,234.56"},  // 1234.56 * 100 is 123455.99999...: cutting that would lose a cent
      {0.29, "0.29"},         // 0.29 * 100 is 28.999999999999996
      {4.35, "4.35"},         // 4.35 * 100 is 434.99999999999994
      {1000000, "1,000,000.00"},
      {0.5, "0.50"},
      {0, "0.00"},
      {-5, "-5.00"},
      {-12.345, "-12.34"},  // toward zero
      {-0.001, "0.00"},     // nothing left, no sign
      {1e21, "1,000,000,000,000,000,000,000.00"},
      {std::numeric_limits<double>::quiet_NaN(), "--"},
      {std::numeric_limits<double>::infinity(), "--"},
  };
  // With NaN and infinity refused, what is left is cut as text: 1234.567 keeps two places and
  // becomes 1,234.56. The case of 1e21 would be 1e23 cents, far more than a 64-bit integer can
  // count.
  for (const auto& c : cases) EXPECT_EQ(AppTool::cutToCents(c.value), QString::fromLatin1(c.shown)) << c.value;
}

// ---- Order entry ----

TEST_F(AppToolTest, StockCountRoundsToWholeLotsButNeverBelowOne) {
  struct Case {
    qint64 count, lot;
    const char* result;
  };
  // Whole lots are counted toward zero: 250 by 100 is 2 lots, so 200, and 12345 by 500 is 24 lots,
  // so 12000. A count other than 0 that fills no lot, such as 50 or -50, is raised to one lot. 0
  // stays 0, -200 stays -200, and a lot size of 0 or -1 returns the count unchanged.
  const Case cases[] = {
      {250, 100, "200"}, {150, 100, "100"}, {50, 100, "100"}, {0, 100, "0"},     {99, 100, "100"},
      {200, 100, "200"}, {-50, 100, "100"}, {-200, 100, "-200"}, {12345, 500, "12000"}, {7, -1, "7"},
      {-3, -1, "-3"},    {250, 0, "250"},   {0, 0, "0"},      {-7, 0, "-7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppTool::stockCount(c.count, c.lot), c.result) << c.count << " lot " << c.lot;
  }
}

TEST_F(AppToolTest, GetFixedTakesThreeDecimalsForTypeSixAndMarket103) {
  // The table separates the two reasons for three decimals: "00700" has the market but another
  // type, "OPT6" the type but another market. "600000" has no type at all, and a code not listed
  // is reported as not found.
  tools().setStockLookup([](const QString& code) -> std::optional<StockPriceKind> {
    if (code == "00700") return StockPriceKind{1, QStringLiteral("103")};
    if (code == "OPT6") return StockPriceKind{6, QStringLiteral("105")};
    if (code == "600000") return StockPriceKind{std::nullopt, QStringLiteral("101")};
    if (code == "AAPL") return StockPriceKind{2, QStringLiteral("106")};
    if (code == "X") return StockPriceKind{3, QStringLiteral("999")};
    return std::nullopt;
  });
  EXPECT_EQ(getFixed(QStringLiteral("00700")), 3);
  EXPECT_EQ(getFixed(QStringLiteral("OPT6")), 3);
  EXPECT_EQ(getFixed(QStringLiteral("600000")), 2);
  EXPECT_EQ(getFixed(QStringLiteral("AAPL")), 2);
  EXPECT_EQ(getFixed(QStringLiteral("X")), 2);
  EXPECT_EQ(getFixed(QStringLiteral("missing")), 2);
  // From here on the lookup is answered by the StockLookup base class, which finds nothing, so the
  // default of 2 applies.
  tools().reset();
  EXPECT_EQ(getFixed(QStringLiteral("00700")), 2);  // no stock map yet
}

TEST_F(AppToolTest, CursorPlacementInAField) {
  QLineEdit field;
  // The tool returns a text together with a cursor position, and applyTo puts both into the field.
  AppTool::cursorLeft(QStringLiteral("12.345")).applyTo(field);
  EXPECT_EQ(field.text(), "12.345");
  EXPECT_EQ(field.cursorPosition(), 0);
  EXPECT_FALSE(field.hasSelectedText());
  AppTool::cursorRight(QStringLiteral("9.87")).applyTo(field);
  EXPECT_EQ(field.text(), "9.87");
  // Position 4 is behind the last of the four characters of "9.87".
  EXPECT_EQ(field.cursorPosition(), 4);
  // The right end of a null text is 0, so the position is valid in an empty field.
  EXPECT_EQ(AppTool::cursorRight(QString()).cursor, 0);
}

TEST_F(AppToolTest, FontStyleTwo) {
  const TextStyle style = AppTool::fontStyle2();
  EXPECT_EQ(style.pixelSize, 14);
  EXPECT_EQ(style.colorKey, "#COLOR_C5CDD8_555555");
}

// ---- Account and identity ----

TEST_F(AppToolTest, EmailStarMasksTheLocalPart) {
  // The mask is five stars whatever the length, so "abc" and "abcdefgh" look equally long. A local
  // part of fewer than three characters is left as it is, because its first and last character
  // would already be all of it.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"abc@x.com", "a*****c@x.com"},
      {"abcdefgh@mail.example.com", "a*****h@mail.example.com"},
      {"ab@x.com", "ab@x.com"},
      {"a@x.com", "a@x.com"},
      {"@x.com", "@x.com"},
      {"abc@", "a*****c@"},
      {"abcd@mid@end.com", "a*****d@end.com"},  // up to the first @, after the last
      {"abcdef", "a*****f"},                    // no "@": the masked form alone
      {"ab", "ab"},
      {"张三丰@x.cn", "张*****丰@x.cn"},
  };
  for (const auto& [in, out] : cases) {
    // Decoded as UTF-8 so that a Chinese character counts as one: the first and last of 张三丰 are
    // kept whole.
    EXPECT_EQ(AppTool::emailStar(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
  }
}

// ---- Frozen-account guard ----

struct ToastRecorder {
  QStringList shown;
  ToastRecorder() {
    // The function keeps this recorder's address, so the recorder must live through every toast of
    // its test; the next SetUp drops the function.
    tools().setShowToast([this](const QString& text) { shown << text; });
  }
};

TEST_F(AppToolTest, FreezeAnswersFromTheUserState) {
  // Of these answers just 2 means frozen; a missing state lets the account through.
  const std::pair<std::optional<int>, bool> cases[] = {
      {2, true}, {1, false}, {0, false}, {3, false}, {std::nullopt, false}};
  for (const auto& [state, frozen] : cases) {
    // This source replies before it returns, so the answer can be checked right after the call.
    tools().setUserStateSource([state](auto reply) { reply(state); });
    std::optional<bool> answer;
    AppTool::isAccountFreeze(nullptr, [&](bool f) { answer = f; });
    // Comparing the optional also catches a callback that did not run: an empty optional is
    // unequal to either bool.
    EXPECT_EQ(answer, frozen) << state.value_or(-1);
  }
  tools().reset();  // no database: no user row, not frozen
  std::optional<bool> answer;
  AppTool::isAccountFreeze(nullptr, [&](bool f) { answer = f; });
  EXPECT_EQ(answer, false);
}

TEST_F(AppToolTest, GuardRunsTheActionOrShowsTheTip) {
  ToastRecorder toasts;
  int runs = 0;
  tools().setUserStateSource([](auto reply) { reply(1); });
  AppTool::runUnlessFrozen(nullptr, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(toasts.shown.isEmpty());

  tools().setUserStateSource([](auto reply) { reply(2); });
  AppTool::runUnlessFrozen(nullptr, [&] { ++runs; });
  // The count stays at 1 from the first call: a frozen account gets the tip in place of the
  // action, not in addition to it.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(toasts.shown, QStringList{QStringLiteral("当前状态不能操作此功能！")});
}

TEST_F(AppToolTest, GuardWaitsForALaterAnswerAndDropsItForAClosedScreen) {
  // The database answers in a later turn of the event loop.
  tools().setUserStateSource([](auto reply) { QTimer::singleShot(0, [reply] { reply(1); }); });
  int runs = 0;
  // Stands for the screen that asked; its lifetime decides whether a late answer still counts.
  auto screen = std::make_unique<QObject>();
  AppTool::runUnlessFrozen(screen.get(), [&] { ++runs; });
  // The call has returned without an answer, so the action must not have run yet.
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(testing_support::waitUntil([&] { return runs == 1; }));

  AppTool::runUnlessFrozen(screen.get(), [&] { ++runs; });
  // Destroyed while the answer is still queued. Running the action now could touch a screen that
  // is gone.
  screen.reset();
  // Gives the queued answer time to arrive; checking at once would pass even if the action ran
  // later.
  testing_support::spin(30);
  EXPECT_EQ(runs, 1);
}

TEST_F(AppToolTest, FreezeTipFollowsTheLanguage) {
  ToastRecorder toasts;
  auto& tr = platform::Translations::instance();
  // The translations are shared by the whole process, so the maps and the locale are kept here and
  // restored below.
  const auto oldMaps = tr.maps();
  const QString oldLocale = tr.localeName();
  const QString key = QStringLiteral("当前状态不能操作此功能！");
  // The Chinese text is itself the key, so the zh_CN map leads it back to itself.
  tr.setMaps({{QStringLiteral("zh_CN"), {{key, key}}},
              {QStringLiteral("en_US"), {{key, QStringLiteral("This function cannot be operated in the current state!")}}}});
  tr.setLocale(QStringLiteral("en_US"));
  AppTool::showFreezeTips();
  tr.setLocale(QStringLiteral("zh_CN"));
  AppTool::showFreezeTips();
  tr.setMaps(oldMaps);
  tr.setLocale(oldLocale);
  EXPECT_EQ(toasts.shown, (QStringList{QStringLiteral("This function cannot be operated in the current state!"), key}));
}

// ---- Browser ----

// Records the URLs opened while it lives, in place of the system's browser.
struct LaunchRecorder {
  QList<QUrl> opened;
  // What launch() answers: true is a browser that opened the page, false one that refused. The URL
  // is recorded either way.
  bool accept = true;
  struct Launcher : platform::UrlLauncher {
    LaunchRecorder* recorder;
    explicit Launcher(LaunchRecorder* r) : recorder(r) {}
    bool launch(const QUrl& url) override {
      recorder->opened << url;
      return recorder->accept;
    }
  };
  // Registers a launcher that points back to this recorder, so the destructor has to remove it
  // before the recorder is gone.
  LaunchRecorder() { platform::Get::put<platform::UrlLauncher>(std::unique_ptr<platform::UrlLauncher>(new Launcher(this))); }
  ~LaunchRecorder() { platform::Get::remove<platform::UrlLauncher>(); }
};

// Collects what reaches the diagnostic output while it lives.
struct LogCapture {
  // A Qt message handler is a plain function and cannot carry an object, hence the static pointer.
  // It allows one capture at a time.
  static inline QStringList* lines = nullptr;
  QStringList captured;
  QtMessageHandler previous;
  LogCapture() {
    // Set before the handler is installed, because a message may arrive as soon as it is.
    lines = &captured;
    previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) { *lines << msg; });
  }
  ~LogCapture() {
    // The former handler returns first; with the pointer cleared before that, a message in between
    // would go through null.
    qInstallMessageHandler(previous);
    lines = nullptr;
  }
};

TEST_F(AppToolTest, LaunchInBrowserOpensOrFails) {
  LaunchRecorder launcher;
  const QString page = QStringLiteral("https://open.example.com/account?lang=zh");
  // No value means success; a failure comes back as a message.
  EXPECT_EQ(AppTool::launchInWebViewOrVC(page), std::nullopt);
  ASSERT_EQ(launcher.opened.size(), 1);
  EXPECT_EQ(launcher.opened[0].toString(), page);

  launcher.accept = false;
  EXPECT_EQ(AppTool::launchInWebViewOrVC(page), QStringLiteral("Could not launch ") + page);
}

TEST_F(AppToolTest, ExportUrlWithoutParametersIsExact) {
  // The base ends in a slash and the path starts without one, so they are simply joined. The
  // token's "/", "+" and "=" become %2F, %2B and %3D, as they could otherwise be read as parts of
  // the query.
  const QString url = AppTool::exportUrl(QStringLiteral("http://biz.example.com:8080/"),
                                         QStringLiteral("FinanceAppAPI/option/exportQueryPriceMb"), {},
                                         QStringLiteral("tok/en+=="), QStringLiteral("0"));
  EXPECT_EQ(url,
            "http://biz.example.com:8080/FinanceAppAPI/option/exportQueryPriceMb"
            "?marketNo=HCWT_DESKTOP_EXPORT&versionNo=10002&token=tok%2Fen%2B%3D%3D&uid=0");
}

TEST_F(AppToolTest, ExportUrlEncodesValuesAsUriComponents) {
  // The parameters keep the order given here, with the common ones after them: dateStart stays
  // ahead of dateEnd, where sorting would swap them.
  const AppTool::ExportParams params = {
      {QStringLiteral("dateStart"), QStringLiteral("2024-01-01")},
      {QStringLiteral("dateEnd"), QStringLiteral("2024-06-30")},
      {QStringLiteral("codeOrName"), QStringLiteral("腾讯 A&B=c/d?e#f%g+h!~*'()-_.")},
      {QStringLiteral("userid"), QStringLiteral("42")},
  };
  const QString url = AppTool::exportUrl(QStringLiteral("https://b.example.com:443/"),
                                         QStringLiteral("FinanceAppAPI/trade/exportWeiTuo"), params,
                                         QStringLiteral("abc"), QStringLiteral("42"));
  // A space becomes %20 and not "+", Chinese characters are encoded byte by byte from UTF-8, and
  // !~*'()-_. stay as they are.
  EXPECT_EQ(url,
            "https://b.example.com:443/FinanceAppAPI/trade/exportWeiTuo?dateStart=2024-01-01&dateEnd=2024-06-30"
            "&codeOrName=%E8%85%BE%E8%AE%AF%20A%26B%3Dc%2Fd%3Fe%23f%25g%2Bh!~*'()-_.&userid=42"
            "&marketNo=HCWT_DESKTOP_EXPORT&versionNo=10002&token=abc&uid=42");
}

TEST_F(AppToolTest, ExportUrlKeepsTheCallersPlaceForACommonKey) {
  // The caller's "token" keeps its first place but takes the session's value "new" in place of
  // "old", and it is not added again at the end.
  const AppTool::ExportParams params = {{QStringLiteral("token"), QStringLiteral("old")},
                                        {QStringLiteral("a"), QStringLiteral("1")}};
  EXPECT_EQ(AppTool::exportUrl(QStringLiteral("http://h/"), QStringLiteral("p"), params, QStringLiteral("new"),
                               QStringLiteral("7")),
            "http://h/p?token=new&a=1&marketNo=HCWT_DESKTOP_EXPORT&versionNo=10002&uid=7");
}

// Launching an export opens the link of this run's business API and session
// in the browser, unchanged.
struct LaunchExportCase {
  const char* name;
  QString base;
  // A returning start's stored token and user id; none on a fresh installation.
  std::optional<std::pair<QString, std::optional<qint64>>> session;
  QString path;
  AppTool::ExportParams params;
  const char* opened;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const LaunchExportCase& c, std::ostream* os) { *os << c.name; }

class LaunchExportWebTest : public AppToolTest, public ::testing::WithParamInterface<LaunchExportCase> {};

TEST_P(LaunchExportWebTest, OpensTheLinkUnchanged) {
  const LaunchExportCase& c = GetParam();
  LaunchRecorder launcher;
  tools().setBusinessBaseUrl(c.base);
  // Without a session in the case none is put, and the link must then have an empty token and uid
  // 0.
  if (c.session) tools().setSession(c.session->first, c.session->second);
  EXPECT_EQ(AppTool::launchExportWeb(c.path, c.params), std::nullopt);
  ASSERT_EQ(launcher.opened.size(), 1);
  // Compares the encoded bytes, since toString() may show some escapes decoded and so hide a
  // change in the encoding.
  EXPECT_EQ(launcher.opened[0].toEncoded(), c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LaunchExportWebTest,
    ::testing::Values(
        LaunchExportCase{"TakesTheSession", QStringLiteral("http://biz.example.com:8080/"),
                         std::pair{QStringLiteral("s3cr3t/t0ken"), std::optional<qint64>(1001)},
                         QStringLiteral("FinanceAppAPI/trade/exportCengjiao"),
                         {{QStringLiteral("codeOrName"), QStringLiteral("00700")}},
                         "http://biz.example.com:8080/FinanceAppAPI/trade/exportCengjiao?codeOrName=00700"
                         "&marketNo=HCWT_DESKTOP_EXPORT&versionNo=10002&token=s3cr3t%2Ft0ken&uid=1001"},
        LaunchExportCase{"DefaultsOnAFreshInstallation", QStringLiteral("http://h.example:1/"), std::nullopt,
                         QStringLiteral("FinanceAppAPI/option/exportQueryPriceMb"), {},
                         "http://h.example:1/FinanceAppAPI/option/exportQueryPriceMb"
                         "?marketNo=HCWT_DESKTOP_EXPORT&versionNo=10002&token=&uid=0"}),
    [](const ::testing::TestParamInfo<LaunchExportCase>& info) { return std::string(info.param.name); });

// The export of `path` launched while the diagnostic output is captured: what
// it answered, and the lines printed meanwhile.
struct CapturedLaunch {
  std::optional<QString> failure;
  QStringList log;
};
// The lines are copied out while the capture still lives; it ends on return, before the caller
// makes any checks.
CapturedLaunch launchCapturingLog(const QString& path) {
  CapturedLaunch launch;
  LogCapture capture;
  launch.failure = AppTool::launchExportWeb(path);
  launch.log = capture.captured;
  return launch;
}

TEST_F(AppToolTest, AFailedExportNeverShowsTheToken) {
  LaunchRecorder launcher;
  launcher.accept = false;
  tools().setBusinessBaseUrl(QStringLiteral("http://h.example:1/"));
  // With no user id stored, the link ends in uid=0.
  tools().setSession(QStringLiteral("SECRET-TOKEN"), std::nullopt);
  const auto [failure, log] = launchCapturingLog(QStringLiteral("p"));
  ASSERT_EQ(launcher.opened.size(), 1);
  EXPECT_TRUE(launcher.opened[0].toString().contains("SECRET-TOKEN"));  // the browser does get it
  ASSERT_TRUE(failure.has_value());
  // The message names the whole link but puts *** in the token's place.
  EXPECT_EQ(*failure, "Could not launch http://h.example:1/p?marketNo=HCWT_DESKTOP_EXPORT&versionNo=10002&token=***&uid=0");
  // Something must have been printed, or the loop below would pass without checking a line.
  EXPECT_FALSE(log.isEmpty());
  for (const QString& line : log) EXPECT_FALSE(line.contains("SECRET-TOKEN")) << line.toStdString();
}

// With no browser to open it, the export says so, and no line of the
// system's launcher or of ours shows the token.
TEST_F(AppToolTest, AnExportWithoutABrowserSaysSoAndPrintsNoToken) {
  QTemporaryDir noOpener;
  // A real launcher whose search path is just the empty directory, so it finds no opener to start.
  platform::Get::put<platform::UrlLauncher>(std::make_unique<platform::UrlLauncher>(QStringList{noOpener.path()}));
  QStringList toasts;
  tools().setShowToast([&](const QString& text) { toasts << text; });
  tools().setBusinessBaseUrl(QStringLiteral("http://h.example:1/"));
  tools().setSession(QStringLiteral("SECRET-TOKEN"), std::nullopt);
  const auto [failure, log] = launchCapturingLog(QStringLiteral("FinanceAppAPI/trade/exportWeiTuo"));
  // Removed before the asserts, so that a failing one cannot leave this launcher behind for later
  // tests.
  platform::Get::remove<platform::UrlLauncher>();
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->contains("SECRET-TOKEN"));
  for (const QString& line : log) EXPECT_FALSE(line.contains("SECRET-TOKEN")) << line.toStdString();
  EXPECT_EQ(toasts, QStringList{QStringLiteral("无法打开浏览器")});
}

// The desktop's opener starts and then fails (no browser behind it): the
// user is told, in the UI's language, once it has exited; a working opener
// tells nothing. Neither holds the caller until the opener is done.
TEST_F(AppToolTest, AnOpenerThatStartsAndFailsIsToldToTheUser) {
  tools().setBusinessBaseUrl(QStringLiteral("http://h.example:1/"));
  tools().setSession(QStringLiteral("SECRET-TOKEN"), std::nullopt);
  // Both ways into the browser are tried, as each has to report an opener's late failure.
  const struct {
    const char* name;
    std::function<std::optional<QString>()> open;
  } launches[] = {
      {"page", [] { return AppTool::launchInWebViewOrVC(QStringLiteral("https://open.example.com/review")); }},
      {"export", [] { return AppTool::launchExportWeb(QStringLiteral("FinanceAppAPI/trade/exportWeiTuo")); }},
  };
  for (const auto& launch : launches) {
    // 3 stands for an opener that fails, 0 for one that works.
    for (const int code : {3, 0}) {
      SCOPED_TRACE(std::string(launch.name) + " " + std::to_string(code));
      testing_support::FakeOpener opener(code);
      // A fresh launcher for each round; the reference is good until the launcher is removed at
      // the end of the round.
      auto& launcher = platform::Get::put<platform::UrlLauncher>(std::make_unique<platform::UrlLauncher>());
      QStringList toasts;
      tools().setShowToast([&](const QString& text) { toasts << text; });
      LogCapture log;
      EXPECT_EQ(launch.open(), std::nullopt);  // started: the outcome comes later
      // The opener is still held back here, so the call has returned without waiting for it and
      // there is nothing to tell yet.
      EXPECT_TRUE(toasts.isEmpty());
      opener.go();
      if (code != 0) {
        ASSERT_TRUE(testing_support::waitUntil([&] { return !toasts.isEmpty(); }, 20000));
        EXPECT_EQ(toasts, QStringList{QStringLiteral("无法打开浏览器")});
        for (const QString& line : log.captured) EXPECT_FALSE(line.contains("SECRET-TOKEN")) << line.toStdString();
      } else {
        // Its exit is awaited, then nothing is said.
        ASSERT_TRUE(testing_support::waitUntil([&] { return launcher.runningOpeners() == 0; }, 20000));
        // The exit has been noticed; a little more time lets a wrongly sent toast show up before
        // its absence is checked.
        testing_support::spin(50);
        EXPECT_TRUE(toasts.isEmpty());
      }
      platform::Get::remove<platform::UrlLauncher>();
    }
  }
}

}  // namespace
