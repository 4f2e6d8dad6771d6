/*
 * Lets a test steer the sandbox over HTTP: plan faults for a path, read mailed codes, look up the
 * last request to a path and reset all state. Controls::handle picks the action from the path
 * after the prefix and the HTTP method. Faults and recorded requests are both keyed by a path
 * without leading slashes, so paths named by a test pass through normalizedPath before they are
 * stored or looked up.
 */
#include "controls.h"

#include "accounts.h"
#include "watchlists.h"

namespace sandbox {

namespace {

ApiReply answer(const Json& body, int status = 200) { return ApiReply::json(body, status); }

ApiReply refusal(const QString& error, int status = 400) {
  Json body = Json::object();
  body["ok"] = false;
  body["error"] = utf8(error);
  return answer(body, status);
}

ApiReply done() {
  Json body = Json::object();
  body["ok"] = true;
  return answer(body);
}

}  // namespace

// "//a/b" becomes "a/b", the form ApiRequest::path has. Trailing slashes stay, so "a/b/" is a
// different key.
QString normalizedPath(const QString& path) {
  QString result = path;
  while (result.startsWith(QLatin1Char('/'))) result.remove(0, 1);
  return result;
}

// A fault that is not sticky is used up by the first take, and the next one for that path finds
// nothing. The fault is copied out first because erasing ends the life of the stored one.
std::optional<Fault> Faults::take(const QString& path) {
  const auto it = faults_.find(path);
  if (it == faults_.end()) return std::nullopt;
  Fault fault = *it;
  if (!fault.sticky) faults_.erase(it);
  return fault;
}

void RecentRequests::record(const ApiRequest& request) {
  Json entry = Json::object();
  entry["method"] = request.method == HttpMethod::Get ? "GET" : request.method == HttpMethod::Post ? "POST" : "OTHER";
  entry["query"] = request.query.query(QUrl::FullyEncoded).toStdString();
  entry["contentType"] = request.contentType.toStdString();
  // Parsing runs without exceptions, so an empty or non-JSON body is recorded as null under "json"
  // while its text remains under "raw".
  Json body = Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
  entry["json"] = body.is_discarded() ? Json(nullptr) : body;
  entry["raw"] = QString::fromUtf8(request.body).toStdString();
  // A multipart form's part names in order ("file" for a file part too).
  if (!request.parts.isEmpty()) {
    Json parts = Json::array();
    for (const FormPart& part : request.parts) parts.push_back(part.name.toStdString());
    entry["parts"] = std::move(parts);
  }
  // How many requests the path has received since the last reset, so a
  // test can tell one press from two.
  const auto before = requests_.constFind(request.path);
  // Each entry replaces the one before, so the count is carried over from it: 1 for the first
  // request, 2 for the next. The key is the path alone, so a GET and a POST to it share one count.
  entry["count"] = before == requests_.constEnd() ? 1 : (*before)["count"].get<int>() + 1;
  requests_.insert(request.path, entry);
}

std::optional<Json> RecentRequests::last(const QString& path) const {
  const auto it = requests_.find(path);
  if (it == requests_.end()) return std::nullopt;
  return *it;
}

ApiReply Controls::lastRequest(const ApiRequest& request) {
  const QString path = normalizedPath(request.query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded));
  const std::optional<Json> last = requests_.last(path);
  if (!last) return refusal(QStringLiteral("no request to %1 yet").arg(path), 404);
  return answer(*last);
}

// Expects a path that starts with kPrefix, since that many characters are cut off unchecked.
ApiReply Controls::handle(const ApiRequest& request) {
  const QString name = request.path.mid(int(qstrlen(kPrefix)));
  const bool post = request.method == HttpMethod::Post;
  if (name == QLatin1String("fault") && post) return setFault(request);
  if (name == QLatin1String("fault/clear") && post) return clearFault(request);
  if (name == QLatin1String("mail") && request.method == HttpMethod::Get) return mailbox(request);
  if (name == QLatin1String("mail/expire") && post) return expireCodes(request);
  if (name == QLatin1String("reset") && post) return reset(request);
  if (name == QLatin1String("request") && request.method == HttpMethod::Get) return lastRequest(request);
  // Built-in controls win over registered ones for the methods they accept. A registered control
  // is called whatever the method, so it has to check that itself.
  if (const auto extra = extra_.constFind(name); extra != extra_.constEnd()) return (*extra)(request);
  return refusal(QStringLiteral("no such control: %1 %2").arg(post ? QStringLiteral("POST") : QStringLiteral("GET"), name),
                 404);
}

// The fault is stored only after every check has passed; a refused request leaves an earlier fault
// for the path in place.
ApiReply Controls::setFault(const ApiRequest& request) {
  const QString path = normalizedPath(request.text("path"));
  // Controls cannot be given faults, or a sticky one on the clearing control could lock a test
  // out.
  if (path.isEmpty() || isControlPath(path)) return refusal(QStringLiteral("path is missing or a control"));
  const Json& params = request.params;
  Fault fault;
  // A null code counts as no code given.
  if (params.contains("code") && !params["code"].is_null()) {
    if (!params["code"].is_string() && !params["code"].is_number())
      return refusal(QStringLiteral("code must be a text or a number"));
    fault.code = params["code"];
  }
  fault.msg = request.text("msg");
  if (params.contains("data")) fault.data = params["data"];
  fault.delayMs = int(request.integer("delayMs").value_or(0));
  fault.httpStatus = int(request.integer("httpStatus").value_or(0));
  fault.malformed = params.value("malformed", false);
  fault.sticky = params.value("sticky", false);
  if (fault.delayMs < 0 || fault.delayMs > 120000) return refusal(QStringLiteral("delayMs must lie in 0..120000"));
  if (fault.httpStatus != 0 && (fault.httpStatus < 100 || fault.httpStatus > 599))
    return refusal(QStringLiteral("httpStatus must lie in 100..599"));
  // A msg or data alone is refused, because neither selects a kind of fault by itself.
  if (!fault.code && !fault.malformed && fault.httpStatus == 0 && fault.delayMs == 0)
    return refusal(QStringLiteral("give code, malformed, httpStatus or delayMs"));
  faults_.set(path, fault);
  return done();
}

// A missing path clears the faults of every path, not none.
ApiReply Controls::clearFault(const ApiRequest& request) {
  const QString path = normalizedPath(request.text("path"));
  if (path.isEmpty())
    faults_.clearAll();
  else
    faults_.clear(path);
  return done();
}

ApiReply Controls::mailbox(const ApiRequest& request) {
  const QString email = request.text("email").trimmed();
  const auto code = accounts_.lastCode(email);
  if (!code) return refusal(QStringLiteral("no code was mailed to %1").arg(email), 404);
  Json body = Json::object();
  body["ok"] = true;
  body["email"] = utf8(email);
  body["code"] = utf8(*code);
  return answer(body);
}

ApiReply Controls::expireCodes(const ApiRequest& request) {
  accounts_.expireCodes(request.text("email"));
  return done();
}

// Clearing the requests also restarts their counts at 1. Registered resetters run last, when the
// faults, requests, accounts and watchlists have already been reset.
ApiReply Controls::reset(const ApiRequest&) {
  faults_.clearAll();
  requests_.clear();
  accounts_.reset();
  watchlists_.reset();
  for (const auto& resetter : resetters_) resetter();
  return done();
}

}  // namespace sandbox
