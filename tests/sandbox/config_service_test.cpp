// The services configuration: served on the configured hosts only, AES
// encrypted so that the openssl command line decrypts it, and naming the
// sandbox's own endpoints.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSettings>

#include "support/sandbox_http.h"
#include "support/sandbox_process.h"

namespace {

using sandbox_test::Json;
using testing_support::SandboxOptions;
using testing_support::SandboxProcess;

// Relative to a configuration host's URL. The fault tests send the same text as the fault's path,
// so the request and the fault name one endpoint.
const QString kConfigPath = QStringLiteral("svrapi/server/f1TkI0k=/2");

// Check ok before using plain: a failed run may still have written part of its output. The
// defaults stand for a run that never got going.
struct Decrypted {
  bool ok = false;
  QByteArray plain;
};

// Decrypts a Base64 reply with the outside tool, not with our code.
Decrypted opensslDecrypt(const QByteArray& base64, const QByteArray& key, const QByteArray& iv) {
  QProcess openssl;
  // With -K and -iv the key and IV are taken as given, in hex, with no password derivation. -A
  // makes openssl read the Base64 as one long line instead of expecting line breaks.
  openssl.start(QStringLiteral("openssl"), {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-256-cbc"),
                                            QStringLiteral("-K"), QString::fromLatin1(key.toHex()), QStringLiteral("-iv"),
                                            QString::fromLatin1(iv.toHex()), QStringLiteral("-base64"), QStringLiteral("-A")});
  // A missing openssl gives the same ok == false as a reply that does not decrypt, so a test that
  // expects failure needs a successful decryption beside it as proof that the tool runs.
  if (!openssl.waitForStarted(10000)) return {};
  openssl.write(base64);
  // openssl reads until end of input; with the channel left open it would keep waiting, and the
  // next wait would run its full 10 seconds.
  openssl.closeWriteChannel();
  openssl.waitForFinished(10000);
  // exitCode() counts only after a normal exit, so both are checked. Bad padding in the last block
  // makes openssl exit non-zero.
  return {openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0, openssl.readAllStandardOutput()};
}

// Returns the first match, or nullptr when no entry has the name. The pointer points into data, so
// data must outlive it and stay unchanged.
const Json* entryNamed(const Json& data, const char* name) {
  for (const Json& entry : data)
    if (entry["cnf_name"] == name) return &entry;
  return nullptr;
}

TEST(SandboxConfigService, ReplyDecryptsWithOpensslAndNamesEndpointsThatAnswer) {
  SandboxProcess sandbox(HCWT_SANDBOX_EXE);
  ASSERT_TRUE(sandbox.start({.instruments = 600})) << sandbox.error().toStdString();
  sandbox_test::SandboxHttp http;

  const sandbox_test::HttpReply reply = http.get(sandbox.configUrl(QStringLiteral("production")), kConfigPath);
  ASSERT_EQ(reply.status, 200);
  EXPECT_FALSE(reply.isJson) << "the reply is a Base64 text, not JSON";
  const Decrypted decrypted = opensslDecrypt(reply.body, sandbox.aesKey(), sandbox.aesIv());
  ASSERT_TRUE(decrypted.ok) << reply.body.toStdString();
  const Json config = Json::parse(decrypted.plain.toStdString());

  // The expected order is not alphabetical, so this holds only while Json keeps keys in the order
  // they were read; a sorting map would give code, data, message.
  ASSERT_EQ(std::vector<std::string>({"code", "message", "data"}),
            (std::vector<std::string>{config.begin().key(), std::next(config.begin()).key(),
                                      std::next(config.begin(), 2).key()}));
  EXPECT_TRUE(config["code"].is_number_integer());
  EXPECT_EQ(config["code"], 0);
  EXPECT_TRUE(config["message"].is_string());
  ASSERT_TRUE(config["data"].is_array());
  const std::vector<std::string> keys{"cnf_name", "svr_name", "svr_type", "svr_addr",
                                      "svr_port", "svr_user", "svr_pwd",  "remark"};
  for (const Json& entry : config["data"]) {
    // Collecting the keys in reading order lets one comparison with keys catch a missing, extra or
    // misplaced field.
    std::vector<std::string> seen;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      seen.push_back(it.key());
      if (it.key() == "svr_type")
        EXPECT_TRUE(it.value().is_number_integer()) << entry.dump();
      else
        EXPECT_TRUE(it.value().is_string()) << it.key() << " in " << entry.dump();
    }
    EXPECT_EQ(seen, keys);
  }

  // The two HTTP entries carry a scheme in svr_addr and the two socket entries a bare address. The
  // ports are asked of the running sandbox, not fixed here.
  struct Expected {
    const char* name;
    const char* address;
    quint16 port;
  };
  const Expected expected[] = {
      {"financeappapi", "http://127.0.0.1", sandbox.businessPort()},
      {"hqdataapistc", "http://127.0.0.1", sandbox.marketDataPort()},
      {"tradestock", "127.0.0.1", sandbox.tradeSocketPort()},
      {"hqsocket", "127.0.0.1", sandbox.marketSocketPort()},
  };
  for (const Expected& want : expected) {
    const Json* entry = entryNamed(config["data"], want.name);
    // Stops the test before a null pointer is read. The base lambda below relies on this too and
    // does no check of its own.
    ASSERT_NE(entry, nullptr) << want.name;
    EXPECT_EQ((*entry)["svr_addr"], want.address);
    EXPECT_EQ((*entry)["svr_port"], std::to_string(want.port));
    // Had the sandbox reported port 0 and written "0", the comparison above would still agree.
    EXPECT_NE(want.port, 0);
  }

  // The two HTTP bases, built as the application builds them, answer.
  auto base = [&](const char* name) {
    const Json* entry = entryNamed(config["data"], name);
    return QUrl(QString::fromStdString((*entry)["svr_addr"].get<std::string>() + ":" +
                                       (*entry)["svr_port"].get<std::string>() + "/"));
  };
  const auto version = http.post(base("financeappapi"), QStringLiteral("FinanceAppAPI/version/queryAppVersion"));
  EXPECT_EQ(version.status, 200);
  // The business server sends its code as a string, the market-data server below as a number. The
  // fallbacks "" and -1 make a reply without a code fail.
  EXPECT_EQ(version.json.value("code", ""), "0");
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("isDelay"), QStringLiteral("0"));
  query.addQueryItem(QStringLiteral("marketType"), QStringLiteral("3"));
  const auto indexes = http.get(base("hqdataapistc"), QStringLiteral("HqQueryApi/GetMainIndexMsg"), query);
  EXPECT_EQ(indexes.status, 200);
  EXPECT_EQ(indexes.json.value("code", -1), 0);
}

TEST(SandboxConfigService, ServesEachListedHostAndWritesTheirUrlsBack) {
  SandboxProcess sandbox(HCWT_SANDBOX_EXE);
  const QStringList served{QStringLiteral("production"), QStringLiteral("fallback1"), QStringLiteral("fallback2")};
  ASSERT_TRUE(sandbox.start({.instruments = 600, .configHosts = served})) << sandbox.error().toStdString();
  sandbox_test::SandboxHttp http;

  QSettings written(sandbox.deploymentFile(), QSettings::IniFormat);
  for (const QString& name : served) {
    const QUrl url = sandbox.configUrl(name);
    ASSERT_TRUE(url.isValid()) << name.toStdString();
    EXPECT_NE(url.port(), 0);
    EXPECT_EQ(written.value(QStringLiteral("configuration/") + name).toString(), url.toString());
    const auto reply = http.get(url, kConfigPath);
    EXPECT_EQ(reply.status, 200) << name.toStdString();
    EXPECT_TRUE(opensslDecrypt(reply.body, sandbox.aesKey(), sandbox.aesIv()).ok) << name.toStdString();
  }
  EXPECT_EQ(sandbox.configUrl(QStringLiteral("fallback2")).host(), QStringLiteral("127.0.0.2"));
  // An entry not listed is not served: its port stays 0 in the file.
  EXPECT_FALSE(sandbox.configUrl(QStringLiteral("qa")).isValid());
  EXPECT_EQ(QUrl(written.value(QStringLiteral("configuration/qa")).toString()).port(), 0);
  // The configuration path belongs to the configuration hosts only.
  EXPECT_EQ(http.get(sandbox.businessUrl(), kConfigPath).status, 404);
}

TEST(SandboxConfigService, ForcedCodeIsEncryptedAndMalformedReplyIsNotBase64) {
  SandboxProcess sandbox(HCWT_SANDBOX_EXE);
  ASSERT_TRUE(sandbox.start({.instruments = 600})) << sandbox.error().toStdString();
  sandbox_test::SandboxHttp http;
  const QUrl production = sandbox.configUrl(QStringLiteral("production"));

  ASSERT_TRUE(sandbox_test::setFault(http, production, Json{{"path", kConfigPath.toStdString()}, {"code", 7}, {"msg", "down"}}));
  const auto forced = http.get(production, kConfigPath);
  const Decrypted decrypted = opensslDecrypt(forced.body, sandbox.aesKey(), sandbox.aesIv());
  ASSERT_TRUE(decrypted.ok);
  const Json config = Json::parse(decrypted.plain.toStdString());
  EXPECT_EQ(config["code"], 7);
  // The fault's msg comes back as message, the name this envelope uses, and data is still an array
  // though the fault gave none.
  EXPECT_EQ(config["message"], "down");
  EXPECT_TRUE(config["data"].is_array());

  ASSERT_TRUE(sandbox_test::setFault(http, production, Json{{"path", kConfigPath.toStdString()}, {"malformed", true}}));
  const auto malformed = http.get(production, kConfigPath);
  EXPECT_EQ(malformed.status, 200);
  EXPECT_FALSE(opensslDecrypt(malformed.body, sandbox.aesKey(), sandbox.aesIv()).ok);

  // Both faults were one-shot.
  EXPECT_TRUE(opensslDecrypt(http.get(production, kConfigPath).body, sandbox.aesKey(), sandbox.aesIv()).ok);
}

TEST(SandboxConfigService, RefusesBadDeploymentSettings) {
  struct Case {
    const char* what;
    QStringList configHosts;
    const char* errorPart;
  };
  const Case cases[] = {
      {"an https host", {QStringLiteral("development")}, "plain http only"},
      {"an unknown name", {QStringLiteral("staging")}, "lacks"},
  };
  for (const Case& c : cases) {
    // A new sandbox for each case, so error() cannot hold the text of the case before.
    SandboxProcess sandbox(HCWT_SANDBOX_EXE);
    EXPECT_FALSE(sandbox.start({.instruments = 600, .configHosts = c.configHosts})) << c.what;
    EXPECT_TRUE(sandbox.error().contains(QLatin1String(c.errorPart))) << c.what << ": " << sandbox.error().toStdString();
  }
}

}  // namespace
