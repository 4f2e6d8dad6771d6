// AesUtil against the openssl command line: what openssl encrypts, AesUtil
// decrypts; and every kind of bad input fails instead of giving a text.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/config/deployment_settings.h"
#include "common/tool/aes_util.h"

namespace {

// Both sides work with the same bytes: openssl is given them as hex on its command line, AesUtil
// gets them raw.
const QByteArray kKey = "k3Y0fTh1sTestRunQ9w8e7r6t5y4u3i2";  // 32 ASCII characters
const QByteArray kIv = "iVf0rTh1sTest0k7";                    // 16 ASCII characters

// `openssl enc -aes-256-cbc -K <hex> -iv <hex> -base64 -A` over `plain`;
// extra arguments (-nopad) go in front of the key.
QString opensslEncrypt(const QByteArray& plain, const QStringList& extra = {}) {
  QProcess openssl;
  openssl.start(QStringLiteral("openssl"), QStringList{QStringLiteral("enc"), QStringLiteral("-aes-256-cbc")}
                                               << extra
                                               << QStringList{QStringLiteral("-K"), QString::fromLatin1(kKey.toHex()),
                                                              QStringLiteral("-iv"), QString::fromLatin1(kIv.toHex()),
                                                              QStringLiteral("-base64"), QStringLiteral("-A")});
  // Without an openssl program the result is an empty string, which callers can tell from a real
  // result, since even an empty text encrypts to one block.
  if (!openssl.waitForStarted()) return {};
  openssl.write(plain);
  // openssl reads its input up to the end. With the channel left open it would go on waiting, and
  // waitForFinished would run into its time limit.
  openssl.closeWriteChannel();
  openssl.waitForFinished();
  // A failure is recorded with openssl's own message, but the function still returns, so the
  // caller has to check what it got.
  EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
  return QString::fromLatin1(openssl.readAllStandardOutput()).trimmed();
}

struct PlainCase {
  const char* name;
  QByteArray plain;
};

// Carries no state; it ties the parameter type to the test below.
class AesUtilRoundTrip : public ::testing::TestWithParam<PlainCase> {};

TEST_P(AesUtilRoundTrip, DecryptsWhatOpensslEncrypted) {
  const QString cipher = opensslEncrypt(GetParam().plain);
  // Stops here if openssl gave nothing, so that its absence is not reported as a decryption
  // failure.
  ASSERT_FALSE(cipher.isEmpty());
  const auto result = AesUtil::decrypt(cipher, kKey, kIv);
  ASSERT_TRUE(result.ok()) << result.error().toStdString();
  EXPECT_EQ(result.value(), QString::fromUtf8(GetParam().plain));
}

// The lengths test the padding: 0 bytes become one block of padding alone, 16 bytes become 32
// because a full block is added, and 5000 bytes (312 blocks and 8 bytes) become 5008. The lambda
// turns each case's name into the test's name, so the names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, AesUtilRoundTrip,
    ::testing::Values(PlainCase{"Empty", ""}, PlainCase{"OneBlockExactly", "0123456789abcdef"},
                      PlainCase{"ConfigurationJson",
                                R"({"code":0,"message":"success","data":[{"cnf_name":"hqsocket","svr_port":"9000"}]})"},
                      PlainCase{"Chinese", "获取服务器配置：解析成功"}, PlainCase{"Long", QByteArray(5000, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AesUtil, MalformedUtf8BecomesTheReplacementCharacter) {
  // The literal is split because "\xffcd" would be read as one long hex escape. The six bytes are
  // a, b, 0xff, c, d, 0xc3: 0xff cannot occur in UTF-8, and 0xc3 opens a two-byte sequence that
  // the text ends before completing. Each gives one U+FFFD.
  const QString cipher = opensslEncrypt(QByteArray("ab\xff" "cd\xc3", 6));
  const auto result = AesUtil::decrypt(cipher, kKey, kIv);
  ASSERT_TRUE(result.ok()) << result.error().toStdString();
  EXPECT_EQ(result.value(), QStringLiteral("ab\uFFFDcd\uFFFD"));
}

TEST(AesUtil, BadPaddingFails) {
  // One block encrypted without padding whose last byte (0x00) is no PKCS7 padding.
  const QString cipher = opensslEncrypt(QByteArray("0123456789abcde\0", 16), {QStringLiteral("-nopad")});
  // An empty cipher would fail as well, but with the block length error instead of the padding
  // error expected here.
  ASSERT_FALSE(cipher.isEmpty());
  const auto result = AesUtil::decrypt(cipher, kKey, kIv);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), QStringLiteral("bad padding"));
}

struct BadInput {
  const char* name;
  QString text;
  const char* reason;
};

class AesUtilBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(AesUtilBadInput, Fails) {
  const auto result = AesUtil::decrypt(GetParam().text, kKey, kIv);
  ASSERT_FALSE(result.ok());
  // Compares a fragment of the message, so its wording around the reason can change without
  // breaking these cases.
  EXPECT_TRUE(result.error().contains(QLatin1String(GetParam().reason))) << result.error().toStdString();
}

// The first group must be refused for its characters or the place of its "=", before any length
// check. The sized cases are valid Base64 and fail on their decoded length. An empty text decodes
// to 0 bytes, and although 0 is divisible by 16, it is refused with the same message.
INSTANTIATE_TEST_SUITE_P(
    Texts, AesUtilBadInput,
    ::testing::Values(BadInput{"NotBase64", QStringLiteral("%%not-base64%%"), "not Base64"},
                      BadInput{"MissingPadding", QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA"), "not Base64"},
                      BadInput{"UrlAlphabet", QStringLiteral("AAAAAAAAAAAAAAAAAAAA-_=="), "not Base64"},
                      BadInput{"WhiteSpace", QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA==\n"), "not Base64"},
                      BadInput{"PaddingInside", QStringLiteral("AA==AAAAAAAAAAAAAAAAAA=="), "not Base64"},
                      BadInput{"NonAscii", QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA\u00e9="), "not Base64"},
                      // 15 bytes and 17 bytes: not whole blocks.
                      BadInput{"ShortOfABlock", QString::fromLatin1(QByteArray(15, 'a').toBase64()), "multiple of 16"},
                      BadInput{"BlockAndABit", QString::fromLatin1(QByteArray(17, 'a').toBase64()), "multiple of 16"},
                      BadInput{"Empty", QString(), "multiple of 16"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AesUtil, WithoutDeploymentSettingsEveryDecryptionFails) {
  QTemporaryDir dir;
  // The directory is new and empty, so the settings file named here does not exist.
  DeploymentSettings::setFilePathForTests(dir.filePath(QStringLiteral("missing.ini")));
  const auto result = AesUtil::decrypt(opensslEncrypt("{}"));
  // Set back before the asserts: a failing ASSERT leaves the function at once, and later tests
  // would keep this path.
  DeploymentSettings::setFilePathForTests({});
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), QStringLiteral("no AES key in the deployment settings"));
}

TEST(AesUtil, UsesTheDeploymentsKeyAndIv) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("deployment.ini"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[aes]\nkey=" + kKey + "\niv=" + kIv + "\n");
  // Closing flushes the buffered lines, so the settings are complete on disk before decrypt looks
  // for them.
  file.close();
  DeploymentSettings::setFilePathForTests(path);
  // Decrypts without passing a key or IV, so the right text can come out only if both were taken
  // from the file.
  const auto result = AesUtil::decrypt(opensslEncrypt("{\"code\":0}"));
  DeploymentSettings::setFilePathForTests({});
  ASSERT_TRUE(result.ok()) << result.error().toStdString();
  EXPECT_EQ(result.value(), QStringLiteral("{\"code\":0}"));
}

}  // namespace
