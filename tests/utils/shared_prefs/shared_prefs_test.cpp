/*
 * Checks that a preference comes back with the type it was stored as, both in the run that set it
 * and after the file is reopened. The tests write through SharedPrefs::set, read through get or
 * the typed getters, and call the fixture's reopen() to stand for the next run. Two of them go to
 * the ini file itself, one reading what was written and one supplying a file by hand, which pins
 * the layout of one section per type. SharedPrefs is static state, so the fixture points it at a
 * fresh folder for each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <limits>

#include "prefs_test_support.h"

namespace {

using prefs_testing::fileBytes;
using prefs_testing::PrefsTest;

struct TypedCase {
  const char* key;
  QVariant value;
  // Kept apart from the value because the type may narrow: a long long 42 fits an int and comes
  // back as Int, while 9876543210 is above 2147483647 and stays LongLong.
  int expectedType;
};

// The texts are picked to be mistaken for something else in an ini file: digits, a boolean word,
// commas that QSettings would split into a list, a leading @ that it treats as special, padding,
// line breaks and quotes. Each key appears once, so no row overwrites another.
std::vector<TypedCase> typedCases() {
  return {
      {"language", QVariant(1), QMetaType::Int},
      {"HOME_ENVIRONMENT", QVariant(0), QMetaType::Int},
      {"negative", QVariant(-7), QMetaType::Int},
      {"intMax", QVariant(std::numeric_limits<int>::max()), QMetaType::Int},
      {"userId", QVariant(qlonglong(9876543210LL)), QMetaType::LongLong},
      {"smallLongLong", QVariant(qlonglong(42)), QMetaType::Int},
      {"emailLogin", QVariant(true), QMetaType::Bool},
      {"rememberAccount", QVariant(false), QMetaType::Bool},
      {"loginEmail", QVariant(QStringLiteral("someone@example.com")), QMetaType::QString},
      {"empty", QVariant(QString()), QMetaType::QString},
      {"chinese", QVariant(QStringLiteral("中文 text")), QMetaType::QString},
      {"looksLikeInt", QVariant(QStringLiteral("42")), QMetaType::QString},
      {"looksLikeBool", QVariant(QStringLiteral("true")), QMetaType::QString},
      {"comma", QVariant(QStringLiteral("a,b, c")), QMetaType::QString},
      {"at", QVariant(QStringLiteral("@Variant(x)")), QMetaType::QString},
      {"spaces", QVariant(QStringLiteral("  padded  ")), QMetaType::QString},
      {"lines", QVariant(QStringLiteral("one\ntwo\t\"three\"\\")), QMetaType::QString},
      {"cString", QVariant("plain"), QMetaType::QString},
  };
}

void expectAllStored(const std::vector<TypedCase>& cases, const char* when) {
  for (const auto& c : cases) {
    const auto got = SharedPrefs::get(QString::fromUtf8(c.key));
    // A failed ASSERT leaves this helper but not the calling test, so the check after the reopen
    // still runs. The message names the pass and the key.
    ASSERT_TRUE(got.has_value()) << when << ": " << c.key;
    // Comparing values is not enough, since QVariant finds an int 42 equal to a long long 42.
    EXPECT_EQ(got->metaType().id(), c.expectedType) << when << ": " << c.key;
    EXPECT_EQ(*got, c.value) << when << ": " << c.key;
  }
}

TEST_F(PrefsTest, ValuesReadBackWithTheirTypeAtOnceAndInTheNextRun) {
  const auto cases = typedCases();
  for (const auto& c : cases) SharedPrefs::set(QString::fromUtf8(c.key), c.value);
  expectAllStored(cases, "same run");
  // Up to here the values could come from memory; after this they have to survive the trip through
  // the file.
  reopen();
  expectAllStored(cases, "after reopen");
}

TEST_F(PrefsTest, LanguageWrittenIsReadBackAtOnce) {
  SharedPrefs::set(PrefKeys::language, 1);
  // The default 0 differs from the stored 1, so falling back to it would show.
  const QVariant language = SharedPrefs::get(PrefKeys::language, 0);
  EXPECT_EQ(language.metaType().id(), QMetaType::Int);
  EXPECT_EQ(language.toInt(), 1);
}

TEST_F(PrefsTest, FreshInstallAnswersTheReadersDefaults) {
  EXPECT_EQ(SharedPrefs::get(PrefKeys::homeEnvironment, 0), QVariant(0));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::isDelayMarket, true), QVariant(true));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::loginEmailX, QString()), QVariant(QString()));
  // Without a default, get answers an optional that is empty for a missing key; with one, it
  // answers that default and keeps its type.
  EXPECT_FALSE(SharedPrefs::get(PrefKeys::userId).has_value());
  EXPECT_FALSE(SharedPrefs::get(PrefKeys::token).has_value());
  const QVariant token = SharedPrefs::get(PrefKeys::token, QString());
  EXPECT_EQ(token.metaType().id(), QMetaType::QString);
  EXPECT_EQ(token.toString(), QString());
  // An absent default stays absent.
  EXPECT_FALSE(SharedPrefs::get(PrefKeys::userId, QVariant()).isValid());
}

// Integers, booleans and text are what can be stored. Setting anything else is ignored: it neither
// creates an entry nor disturbs an existing one, and it raises no error.
TEST_F(PrefsTest, OtherValueTypesStoreNothing) {
  const QVariant unsupported[] = {
      QVariant(1.5),
      QVariant(0.0),
      QVariant(QStringList{QStringLiteral("a")}),
      QVariant(QVariantList{1, 2}),
      QVariant(),
      QVariant(QByteArray("bytes")),
      QVariant(QVariantMap{{QStringLiteral("k"), 1}}),
  };
  for (const auto& value : unsupported) {
    SharedPrefs::set(QStringLiteral("fresh"), value);
    // The default 5 comes back, which shows that the key is still absent.
    EXPECT_EQ(SharedPrefs::get(QStringLiteral("fresh"), 5), QVariant(5)) << value.typeName();
    // A value stored before stays as it was.
    SharedPrefs::set(PrefKeys::loginType, 2);
    // The earlier 2 must remain. The default asked for below is 1, so a lost entry would not pass
    // for a kept one.
    SharedPrefs::set(PrefKeys::loginType, value);
    EXPECT_EQ(SharedPrefs::get(PrefKeys::loginType, 1), QVariant(2)) << value.typeName();
    // The token is kept outside the file but follows the same rule.
    SharedPrefs::set(PrefKeys::token, value);
    EXPECT_FALSE(SharedPrefs::get(PrefKeys::token).has_value()) << value.typeName();
  }
  reopen();
  EXPECT_FALSE(SharedPrefs::get(QStringLiteral("fresh")).has_value());
  EXPECT_EQ(SharedPrefs::get(PrefKeys::loginType), QVariant(2));
}

// Each type has its own section in the file, so a new value must also displace the entry under the
// old type. Here one key goes from text to 5 to false, and after the reopen just the boolean may
// be found.
TEST_F(PrefsTest, ALaterValueOfAnotherTypeReplacesTheEarlierOne) {
  SharedPrefs::set(QStringLiteral("k"), QStringLiteral("text"));
  SharedPrefs::set(QStringLiteral("k"), 5);
  EXPECT_EQ(SharedPrefs::get(QStringLiteral("k")), QVariant(5));
  SharedPrefs::set(QStringLiteral("k"), false);
  reopen();
  const auto got = SharedPrefs::get(QStringLiteral("k"));
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->metaType().id(), QMetaType::Bool);
  EXPECT_EQ(*got, QVariant(false));
}

// Typed reads do not convert: the text "7" is no integer, the integer 7 is no text, and true does
// not count as 1. Each such mismatch answers the caller's default.
TEST_F(PrefsTest, TypedReadsAnswerTheDefaultForAnotherType) {
  SharedPrefs::set(QStringLiteral("text"), QStringLiteral("7"));
  SharedPrefs::set(QStringLiteral("int"), 7);
  // 2 to the power of 40 is 1099511627776, too large for 32 bits, so this shows that getInt
  // answers the full 64-bit range.
  SharedPrefs::set(QStringLiteral("big"), qlonglong(1) << 40);
  SharedPrefs::set(QStringLiteral("bool"), true);

  EXPECT_EQ(SharedPrefs::getString(QStringLiteral("text"), QStringLiteral("d")), QStringLiteral("7"));
  EXPECT_EQ(SharedPrefs::getString(QStringLiteral("int"), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(SharedPrefs::getInt(QStringLiteral("int"), -1), 7);
  EXPECT_EQ(SharedPrefs::getInt(QStringLiteral("big"), -1), qint64(1) << 40);
  EXPECT_EQ(SharedPrefs::getInt(QStringLiteral("text"), -1), -1);
  EXPECT_EQ(SharedPrefs::getInt(QStringLiteral("bool"), -1), -1);
  EXPECT_TRUE(SharedPrefs::getBool(QStringLiteral("bool"), false));
  EXPECT_TRUE(SharedPrefs::getBool(QStringLiteral("int"), true));
  EXPECT_FALSE(SharedPrefs::getBool(QStringLiteral("missing")));
  EXPECT_EQ(SharedPrefs::getInt(QStringLiteral("missing"), 3), 3);
}

TEST_F(PrefsTest, TheFileIsWrittenWithoutTheCallerWaiting) {
  SharedPrefs::set(PrefKeys::language, 1);
  SharedPrefs::set(PrefKeys::emailLogin, true);
  SharedPrefs::set(PrefKeys::loginEmail, QStringLiteral("someone@example.com"));
  // Nothing flushes explicitly: the event loop alone gets the values to disk.
  ASSERT_TRUE(testing_support::waitUntil([] {
    QSettings onDisk(SharedPrefs::filePath(), QSettings::IniFormat);
    // QSettings reads ini values back as text, hence the comparison with "1" rather than with a
    // number.
    return onDisk.value(QStringLiteral("integer/language")) == QStringLiteral("1");
  }));
  // The file reads plainly: one section per type.
  QSettings onDisk(SharedPrefs::filePath(), QSettings::IniFormat);
  EXPECT_EQ(onDisk.value(QStringLiteral("boolean/emailLogin")), QStringLiteral("true"));
  EXPECT_EQ(onDisk.value(QStringLiteral("text/loginEmail")), QStringLiteral("someone@example.com"));
  EXPECT_EQ(QFileInfo(SharedPrefs::filePath()).absolutePath(), QDir(roots_.appSupport()).absolutePath());
}

TEST_F(PrefsTest, AHandWrittenFileIsReadWithItsSections) {
  // Nothing has been stored yet, so the folder may not exist, and opening the file for writing
  // would not create it.
  QDir().mkpath(roots_.appSupport());
  QFile file(SharedPrefs::filePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "[integer]\nHOME_ENVIRONMENT=2\nuserId=notanumber\n"
      "[boolean]\nis_delay_market=false\n"
      "[text]\nloginAccount=a, b\n");
  file.close();
  // SetUp opened the preferences before this file was written, so they have to be opened again to
  // read it.
  reopen();
  EXPECT_EQ(SharedPrefs::get(PrefKeys::homeEnvironment, 0), QVariant(2));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::isDelayMarket, true), QVariant(false));
  // Unquoted, "a, b" is read by QSettings as a list of two trimmed parts, and joining them gives
  // "a,b" without the space. Text stored through set keeps its spaces, as the comma row of
  // typedCases shows.
  EXPECT_EQ(SharedPrefs::get(PrefKeys::loginAccount, QString()), QVariant(QStringLiteral("a,b")));
  // Unreadable as its section's type: treated as absent.
  EXPECT_EQ(SharedPrefs::get(PrefKeys::userId, 0), QVariant(0));
}

}  // namespace
