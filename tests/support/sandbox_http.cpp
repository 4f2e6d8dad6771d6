/*
 * Sends HTTP requests to the sandbox and blocks until each is answered or a time limit passes,
 * then hands back a plain copy of the outcome. The post, postRaw and get methods differ in how
 * they build the request and all end in wait. The free functions build on them to sign in, plant a
 * fault, or read what the sandbox recorded. No session is kept here: signing in returns an
 * Envelope, which the caller passes to each later post that needs it.
 */
#include "support/sandbox_http.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QNetworkRequest>

#include "support/demo_account.h"
#include "support/test_helpers.h"

namespace sandbox_test {

namespace {

// Strings go in bare, because dump() would put quotes around them; null becomes empty text, and
// the number 2 becomes "2".
QString queryText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return {};
  return QString::fromStdString(value.dump());
}

}  // namespace

HttpReply SandboxHttp::wait(QNetworkReply* reply) {
  HttpReply result;
  QElapsedTimer timer;
  timer.start();
  testing_support::waitUntil([&] { return reply->isFinished(); }, 60000);
  // Read from the reply after the wait, so a timeout shows up as false. Look at this before
  // `error`, which can still say NoError for a reply that has not ended.
  result.finished = reply->isFinished();
  result.elapsedMs = timer.elapsed();
  result.error = reply->error();
  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  result.body = reply->readAll();
  // The last argument turns exceptions off: an empty or malformed body gives a discarded value,
  // which isJson reports, instead of a throw.
  result.json = Json::parse(result.body.constData(), result.body.constData() + result.body.size(), nullptr, false);
  result.isJson = !result.json.is_discarded();
  // The result holds copies, so the reply can go; deleteLater leaves the deletion to the event
  // loop.
  reply->deleteLater();
  return result;
}

// Takes `fields` by value to add the envelope to its own copy. An envelope key overwrites a
// caller's field of the same name, so a test cannot send its own "token" or "uid" through
// `fields`.
HttpReply SandboxHttp::post(const QUrl& base, const QString& path, Json fields, const Envelope& envelope) {
  fields["marketNo"] = "HCWT-TEST";
  fields["versionNo"] = "10002";
  fields["token"] = envelope.token.toStdString();
  fields["uid"] = envelope.uid;
  fields["lang"] = envelope.lang.toStdString();
  // The fields travel twice, as query text and as the JSON body. A null field is empty in the
  // query but stays null in the body.
  QUrlQuery query;
  for (auto it = fields.begin(); it != fields.end(); ++it)
    query.addQueryItem(QString::fromStdString(it.key()), queryText(it.value()));
  // A path without a leading slash replaces whatever follows the last slash of the base: "x" on
  // "/api/" gives "/api/x", but on "/api" gives "/x".
  QUrl url = base.resolved(QUrl(path));
  url.setQuery(query);
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json;Charset=UTF-8"));
  request.setRawHeader("Connection", "Close");
  return wait(manager_.post(request, QByteArray::fromStdString(fields.dump())));
}

// Sends the body exactly as given, with no envelope and no query.
HttpReply SandboxHttp::postRaw(const QUrl& base, const QString& path, const Json& body) {
  QNetworkRequest request(base.resolved(QUrl(path)));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  return wait(manager_.post(request, QByteArray::fromStdString(body.dump())));
}

HttpReply SandboxHttp::get(const QUrl& base, const QString& path, const QUrlQuery& query) {
  QUrl url = base.resolved(QUrl(path));
  // Replaces the whole query, so one written into `path` would be lost.
  url.setQuery(query);
  return wait(manager_.get(QNetworkRequest(url)));
}

// Hashes the UTF-8 bytes and gives 32 lower-case hex digits, the form in which both logins below
// send a password.
QString md5Hex(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

Envelope signInDemo(SandboxHttp& http, const testing_support::SandboxProcess& sandbox) {
  return signIn(http, sandbox, QString::fromLatin1(kDemoEmail));
}

Envelope signIn(SandboxHttp& http, const testing_support::SandboxProcess& sandbox, const QString& email) {
  // By password (every seeded client has the demo's): a code would start the
  // address's resend pause, and the tests that then ask for a code of their
  // own would be refused it.
  const QUrl base = sandbox.businessUrl();
  const HttpReply login = http.post(base, QStringLiteral("FinanceAppAPI/user/userLogin"),
                                    Json{{"email", email.toStdString()},
                                         {"login_type", 2},
                                         {"captcha", md5Hex(QString::fromLatin1(testing_support::kDemoPassword)).toStdString()},
                                         {"entry_point", nullptr}});
  Envelope envelope;
  // isJson is tested first because value() throws on a discarded document. A refused login returns
  // the envelope as constructed, so the caller must check it before using the session.
  if (!login.isJson || login.json.value("code", "") != "0") return envelope;
  envelope.token = QString::fromStdString(login.json["data"]["token"].get<std::string>());
  envelope.uid = login.json["data"]["userId"].get<qint64>();
  return envelope;
}

// True only if the sandbox confirms with "ok"; an unreadable reply or a missing "ok" counts as a
// failure.
bool setFault(SandboxHttp& http, const QUrl& base, const Json& fault) {
  const HttpReply reply = http.postRaw(base, QStringLiteral("__sandbox/fault"), fault);
  return reply.isJson && reply.json.value("ok", false);
}

std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

QString mailedCode(SandboxHttp& http, const QUrl& base, const QString& email) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("email"), email);
  const HttpReply mailbox = http.get(base, QStringLiteral("__sandbox/mail"), query);
  // An unreadable mailbox and one without a code both give an empty string.
  if (!mailbox.isJson || !mailbox.json.is_object()) return {};
  return QString::fromStdString(mailbox.json.value("code", ""));
}

std::optional<Json> lastRequestJson(SandboxHttp& http, const QUrl& base, const QString& path) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("path"), path);
  const HttpReply reply = http.get(base, QStringLiteral("__sandbox/request"), query);
  // Having no "json" member gives nullopt, whereas a member that is null comes back as a value
  // holding null.
  if (reply.status != 200 || !reply.isJson || !reply.json.contains("json")) return std::nullopt;
  return reply.json["json"];
}

std::vector<qint64> demoContracts(SandboxHttp& http, const QUrl& base) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("userId"), QString::number(testing_support::kDemoUserId));
  const HttpReply owned = http.get(base, QStringLiteral("__sandbox/accountcentre/owned"), query);
  std::vector<qint64> ids;
  // A reply object without "contracts" gives an empty list.
  for (const Json& id : owned.json.value("contracts", Json::array())) ids.push_back(id.get<qint64>());
  return ids;
}

// Needs the envelope of an earlier sign-in as `session`. The reply is returned unjudged, so the
// caller checks whether the login succeeded.
HttpReply loginDemoTradeAccount(SandboxHttp& http, const QUrl& base, const Envelope& session) {
  return http.post(base, QStringLiteral("FinanceAppAPI/user/loginByTradeAccount"),
                   Json{{"account", testing_support::kDemoAccount},
                        {"pwd", md5Hex(QString::fromLatin1(testing_support::kDemoTradePassword)).toStdString()},
                        {"type", 3}},
                   session);
}

}  // namespace sandbox_test
