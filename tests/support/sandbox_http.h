// A small HTTP client for the sandbox tests: POSTs carry the client's
// envelope in the JSON body and the query string, as the application sends
// them; replies are decoded with ordered JSON so integer and decimal differ.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/demo_account.h"
#include "support/sandbox_process.h"

namespace sandbox_test {

using Json = nlohmann::ordered_json;

struct HttpReply {
  bool finished = false;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  int status = 0;
  QByteArray body;
  qint64 elapsedMs = 0;
  Json json;        // the body decoded; discarded when not JSON
  bool isJson = false;
};

struct Envelope {
  QString token;
  qint64 uid = 0;
  QString lang = QStringLiteral("zh");
};

class SandboxHttp {
 public:
  // POST `path` on `base` with `fields` plus the envelope, in body and query.
  HttpReply post(const QUrl& base, const QString& path, Json fields = Json::object(), const Envelope& envelope = {});
  // POST a raw JSON body as is (controls).
  HttpReply postRaw(const QUrl& base, const QString& path, const Json& body);
  HttpReply get(const QUrl& base, const QString& path, const QUrlQuery& query = {});

 private:
  HttpReply wait(QNetworkReply* reply);
  QNetworkAccessManager manager_;
};

// Business calls of the demo user.
using testing_support::kDemoEmail;
QString md5Hex(const QString& text);

// Signs the demo user in by password and returns the envelope of the new
// session; empty token on failure.
Envelope signInDemo(SandboxHttp& http, const testing_support::SandboxProcess& sandbox);
// The same for the seeded client of `email`.
Envelope signIn(SandboxHttp& http, const testing_support::SandboxProcess& sandbox, const QString& email);

// The keys of a JSON object, in order.
std::vector<std::string> keysOf(const Json& object);

// Control helpers.
bool setFault(SandboxHttp& http, const QUrl& base, const Json& fault);
// The code the sandbox last mailed to `email`; empty when none.
QString mailedCode(SandboxHttp& http, const QUrl& base, const QString& email = QString::fromLatin1(kDemoEmail));
// The JSON body of the last request the sandbox received on `path`; nothing
// when there was none.
std::optional<Json> lastRequestJson(SandboxHttp& http, const QUrl& base, const QString& path);
// The demo user's financing contracts, oldest first.
std::vector<qint64> demoContracts(SandboxHttp& http, const QUrl& base);
// The demo user's stock trading account login, with its trading password, in
// the session `session`.
HttpReply loginDemoTradeAccount(SandboxHttp& http, const QUrl& base, const Envelope& session);

}  // namespace sandbox_test
