// The deployment settings file: what it must hold, and that a bad one gives
// nothing at all (and one console line without the key).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "common/config/deployment_settings.h"

namespace {

// 32 and 16 ASCII characters, the lengths load() accepts. The bad files below are made by cutting
// or lengthening these, so their own lengths matter.
const QByteArray kKey = "A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6";
const QByteArray kIv = "Q1w2E3r4T5y6U7i8";

// A valid section: each address has a scheme, a host, an explicit port and a closing slash. The
// text ends with a newline, so a test can append the next section straight to it.
const QByteArray kHosts =
    "[configuration]\n"
    "production=http://127.0.0.1:32712/\n"
    "fallback1=http://127.0.0.1:19313/\n"
    "fallback2=http://127.0.0.2:19313/\n"
    "qa=http://127.0.0.1:42713/\n"
    "development=https://127.0.0.1:52714/\n";

// Gives each test its own temporary directory for the settings file. The parameterized fixtures
// below derive from it to share write() and the cleanup.
class DeploymentSettingsTest : public ::testing::Test {
 protected:
  // The override outlives the test, while the directory it may point into is deleted with the
  // fixture. Clearing it keeps a later test from looking for a file that is gone.
  void TearDown() override { DeploymentSettings::setFilePathForTests({}); }

  // Uses one fixed file name, so a second call in the same test replaces the first content. The
  // QFile is closed by its destructor on return, which flushes the text before the caller hands
  // the path to load(). The check is an EXPECT because an ASSERT cannot be used in a function that
  // returns a value.
  QString write(const QByteArray& text) {
    const QString path = dir_.filePath(QStringLiteral("deployment.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path;
  }

  QTemporaryDir dir_;
};

TEST_F(DeploymentSettingsTest, ReadsHostsKeyAndIv) {
  QString error;
  // The key and the iv must come back as the very characters of the file, with no decoding step.
  const auto settings = DeploymentSettings::load(write(kHosts + "[aes]\nkey=" + kKey + "\niv=" + kIv + "\n"), &error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(settings.production, QStringLiteral("http://127.0.0.1:32712/"));
  EXPECT_EQ(settings.fallback1, QStringLiteral("http://127.0.0.1:19313/"));
  EXPECT_EQ(settings.fallback2, QStringLiteral("http://127.0.0.2:19313/"));
  EXPECT_EQ(settings.qa, QStringLiteral("http://127.0.0.1:42713/"));
  EXPECT_EQ(settings.development, QStringLiteral("https://127.0.0.1:52714/"));
  EXPECT_EQ(settings.aesKey, kKey);
  EXPECT_EQ(settings.aesIv, kIv);
}

// Only production is given, and without its closing slash, which load() adds. The hosts left out
// are no error here because the [aes] section is complete.
TEST_F(DeploymentSettingsTest, AHostLeftOutIsEmptyAndABaseGetsItsSlash) {
  QString error;
  const auto settings = DeploymentSettings::load(
      write("[configuration]\nproduction=http://config.example:32712\n[aes]\nkey=" + kKey + "\niv=" + kIv + "\n"),
      &error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(settings.production, QStringLiteral("http://config.example:32712/"));
  EXPECT_TRUE(settings.fallback1.isEmpty());
  EXPECT_TRUE(settings.development.isEmpty());
  EXPECT_EQ(settings.aesKey, kKey);
}

// The name becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits or underscores.
struct BadFile {
  const char* name;
  QByteArray text;
};

class DeploymentSettingsBadFile : public DeploymentSettingsTest, public ::testing::WithParamInterface<BadFile> {};

// Loading is all or nothing: in the OtherScheme case only qa is wrong, yet the valid key and iv
// are dropped with it. The error has to give a reason without quoting the key.
TEST_P(DeploymentSettingsBadFile, GivesNoHostsAndNoKey) {
  QString error;
  const auto settings = DeploymentSettings::load(write(GetParam().text), &error);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(error.contains(QLatin1String(kKey)));
  EXPECT_TRUE(settings.production.isEmpty());
  EXPECT_TRUE(settings.qa.isEmpty());
  EXPECT_TRUE(settings.aesKey.isEmpty());
  EXPECT_TRUE(settings.aesIv.isEmpty());
}

// Each case breaks one rule and keeps the rest valid. ShortKey has 31 characters and LongIv 17.
// NonAsciiKey is 30 characters plus one two-byte UTF-8 character, which makes 32 bytes again, so a
// check of the byte length alone would accept it. The last three show that a host needs an
// explicit port, http or https, and no path beyond the slash.
INSTANTIATE_TEST_SUITE_P(
    Files, DeploymentSettingsBadFile,
    ::testing::Values(BadFile{"NoAesSection", kHosts},
                      BadFile{"ShortKey", kHosts + "[aes]\nkey=" + kKey.left(31) + "\niv=" + kIv + "\n"},
                      BadFile{"LongIv", kHosts + "[aes]\nkey=" + kKey + "\niv=" + kIv + "X\n"},
                      BadFile{"NonAsciiKey", kHosts + "[aes]\nkey=" + kKey.left(30) + "\xc3\xa9\niv=" + kIv + "\n"},
                      BadFile{"NoPort", "[configuration]\nproduction=http://127.0.0.1/\n[aes]\nkey=" + kKey +
                                            "\niv=" + kIv + "\n"},
                      BadFile{"OtherScheme", "[configuration]\nqa=ftp://127.0.0.1:21/\n[aes]\nkey=" + kKey +
                                                 "\niv=" + kIv + "\n"},
                      BadFile{"WithPath", "[configuration]\nqa=http://127.0.0.1:80/svrapi/\n[aes]\nkey=" + kKey +
                                              "\niv=" + kIv + "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// One [web] section and the address it should give. An empty expected value stands for an absent
// address as well as a refused one, since neither sets the error.
struct ReviewPage {
  const char* name;
  QByteArray line;  // the [web] section's text
  const char* expected;
};

class DeploymentSettingsReviewPage : public DeploymentSettingsTest,
                                     public ::testing::WithParamInterface<ReviewPage> {};

// The annual-review page is optional: a missing or unusable address leaves it
// empty and the rest of the file valid.
TEST_P(DeploymentSettingsReviewPage, IsAnHttpAddressOrEmpty) {
  QString error;
  const auto settings =
      DeploymentSettings::load(write(kHosts + "[aes]\nkey=" + kKey + "\niv=" + kIv + "\n" + GetParam().line), &error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(settings.aesKey, kKey);
  EXPECT_EQ(settings.annualReviewUrl, QString::fromUtf8(GetParam().expected));
}

// The rules are looser than for the hosts: a path, a query and a missing port are accepted. Blanks
// around the value are removed, as HttpWithPort shows. The file: address is refused for its
// scheme, and review.html has neither scheme nor host.
INSTANTIATE_TEST_SUITE_P(
    Pages, DeploymentSettingsReviewPage,
    ::testing::Values(ReviewPage{"Absent", "", ""},
                      ReviewPage{"Https", "[web]\nannual_review=https://www.example.com/review?x=1\n",
                                 "https://www.example.com/review?x=1"},
                      ReviewPage{"HttpWithPort", "[web]\nannual_review= http://127.0.0.1:41021/annual-review \n",
                                 "http://127.0.0.1:41021/annual-review"},
                      ReviewPage{"Empty", "[web]\nannual_review=\n", ""},
                      ReviewPage{"OtherScheme", "[web]\nannual_review=file:///etc/passwd\n", ""},
                      ReviewPage{"NoHost", "[web]\nannual_review=review.html\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The account-opening page follows the same rules, apart from the review page.
TEST_F(DeploymentSettingsTest, TheAccountOpeningPageIsAnHttpAddressOrEmpty) {
  QString error;
  const QByteArray base = kHosts + "[aes]\nkey=" + kKey + "\niv=" + kIv + "\n";
  // The two pages get different addresses, so a mix-up of their keys would show.
  auto settings = DeploymentSettings::load(
      write(base + "[web]\nannual_review=https://house.example/review\naccount_opening=https://house.example/open\n"),
      &error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(settings.accountOpeningUrl, QStringLiteral("https://house.example/open"));
  EXPECT_EQ(settings.annualReviewUrl, QStringLiteral("https://house.example/review"));
  // Rewrites the file with a javascript: address. It is dropped, but unlike a bad host it leaves
  // the error empty and the key loaded.
  settings = DeploymentSettings::load(write(base + "[web]\naccount_opening=javascript:alert(1)\n"), &error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(settings.accountOpeningUrl, QString());
  EXPECT_EQ(settings.aesKey, kKey);
}

// The receiving account of deposits: each value the file gives replaces its
// default on its own; an empty value or a missing file keeps the defaults.
TEST_F(DeploymentSettingsTest, TheReceivingAccountTakesEachGivenValueAndKeepsTheDefaultsOfTheOthers) {
  // A default-constructed account holds the built-in values, and the checks below compare with it
  // instead of repeating them.
  const DeploymentSettings::ReceivingAccount defaults;
  EXPECT_EQ(defaults.holder, QStringLiteral("Harbor Crest Wealth Trading Limited"));
  EXPECT_EQ(defaults.currencies, QStringLiteral("HKD/USD/CNY"));
  // These six only have to be non-empty, so their default texts can change without touching the
  // test.
  for (const QString* value : {&defaults.accountNo, &defaults.swiftBic, &defaults.bankCode, &defaults.solId,
                               &defaults.bankName, &defaults.bankAddress})
    EXPECT_FALSE(value->isEmpty());

  QString error;
  const QByteArray base = kHosts + "[aes]\nkey=" + kKey + "\niv=" + kIv + "\n";
  // Three situations in one file: account_no loses the blanks around it, bank_address is taken
  // whole, and bank_code is present but empty, which counts as not given.
  auto settings = DeploymentSettings::load(
      write(base + "[receiving_account]\naccount_no= 012-345678-901 \nbank_address=1 Quay Street, Suite 5, Harbour "
                   "City\nbank_code=\n"),
      &error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(settings.receivingAccount.accountNo, QStringLiteral("012-345678-901"));
  // A value holding commas is one text, not a list.
  EXPECT_EQ(settings.receivingAccount.bankAddress, QStringLiteral("1 Quay Street, Suite 5, Harbour City"));
  EXPECT_EQ(settings.receivingAccount.bankCode, defaults.bankCode);
  EXPECT_EQ(settings.receivingAccount.holder, defaults.holder);
  EXPECT_EQ(settings.receivingAccount.swiftBic, defaults.swiftBic);

  // A missing file leaves the hosts and the key empty, but not the receiving account.
  settings = DeploymentSettings::load(dir_.filePath(QStringLiteral("absent.ini")), &error);
  EXPECT_EQ(settings.receivingAccount.accountNo, defaults.accountNo);
}

TEST_F(DeploymentSettingsTest, AMissingFileGivesNothing) {
  QString error;
  const auto settings = DeploymentSettings::load(dir_.filePath(QStringLiteral("absent.ini")), &error);
  EXPECT_EQ(error, QStringLiteral("not found"));
  EXPECT_TRUE(settings.production.isEmpty());
  EXPECT_TRUE(settings.aesKey.isEmpty());
}

// The default path has to be read before the override is set, and it relies on TearDown having
// cleared the override of an earlier test.
TEST_F(DeploymentSettingsTest, LivesInTheDataFolderBesideTheProgram) {
  EXPECT_EQ(DeploymentSettings::filePath(), QCoreApplication::applicationDirPath() + QStringLiteral("/data/deployment.ini"));
  const QString path = write(kHosts);
  DeploymentSettings::setFilePathForTests(path);
  EXPECT_EQ(DeploymentSettings::filePath(), path);
}

// qInstallMessageHandler takes a plain function pointer, so capture() cannot carry state and
// reaches the test's list through this pointer. While it is null, messages are dropped.
QStringList* capturedLines = nullptr;
void capture(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (capturedLines) capturedLines->append(text);
}

// The iv has 5 characters instead of 16, so the file is rejected although its key is good.
// current() has no error argument; the reason goes out as a Qt message, which this test collects.
TEST_F(DeploymentSettingsTest, AnInvalidFileSaysSoOnceWithoutTheKey) {
  DeploymentSettings::setFilePathForTests(write(kHosts + "[aes]\nkey=" + kKey + "\niv=short\n"));
  QStringList lines;
  capturedLines = &lines;
  // The handler must be in place before the first current(), because that call reads the file and
  // reports the problem. It is put back before the checks, so that nothing writes to the local
  // list once the test has ended.
  const QtMessageHandler previous = qInstallMessageHandler(capture);
  const DeploymentSettings& first = DeploymentSettings::current();
  const DeploymentSettings& second = DeploymentSettings::current();
  qInstallMessageHandler(previous);
  capturedLines = nullptr;

  EXPECT_EQ(&first, &second);
  EXPECT_TRUE(first.production.isEmpty());
  EXPECT_TRUE(first.aesKey.isEmpty());
  // Two calls give one line, since the second returns the stored object without reading again. The
  // ASSERT protects first(), which needs a non-empty list.
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines.first().contains(QLatin1String("iv must be 16")));
  EXPECT_FALSE(lines.first().contains(QLatin1String(kKey)));
}

// The file is rewritten with port 1 after the first call, but current() still answers with 42713.
// An edit alone therefore does not reach a running program, and the path must be set before the
// first call.
TEST_F(DeploymentSettingsTest, CurrentReadsTheFileOncePerProcess) {
  const QString path = write(kHosts + "[aes]\nkey=" + kKey + "\niv=" + kIv + "\n");
  DeploymentSettings::setFilePathForTests(path);
  EXPECT_EQ(DeploymentSettings::current().qa, QStringLiteral("http://127.0.0.1:42713/"));
  write("[configuration]\nqa=http://127.0.0.1:1/\n[aes]\nkey=" + kKey + "\niv=" + kIv + "\n");
  EXPECT_EQ(DeploymentSettings::current().qa, QStringLiteral("http://127.0.0.1:42713/"));
}

}  // namespace
