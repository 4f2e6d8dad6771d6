#include "utils/http/http_manager.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <memory>
#include <utility>

#include "utils/common/server_endpoints.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "utils/common/reply_worker.h"
#include "utils/json/json_record.h"
#include "utils/http/base_response.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/http/loading.h"
#include "utils/http/session_guard.h"
#include "utils/session/session.h"

namespace {

const char* const kConfigurationPath = "svrapi/server/f1TkI0k=/2";

QString queryValue(const HttpManager::Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get_ref<const std::string&>());
  if (value.is_null()) return QString();
  return QString::fromStdString(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Every field of a POST also travels in the URL query, except the secrets:
// those go in the body only, so no proxy or server log keeps them.
QString queryOf(const HttpManager::Json& params) {
  const QStringList& secret = HttpLogInterceptor::maskedRequestKeys();
  QStringList items;
  for (auto it = params.begin(); it != params.end(); ++it) {
    const QString key = QString::fromStdString(it.key());
    if (secret.contains(key)) continue;
    items << QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=') +
                 QString::fromLatin1(QUrl::toPercentEncoding(queryValue(it.value())));
  }
  return items.join(QLatin1Char('&'));
}

HttpManager::Json failureReply(const QString& message) {
  HttpManager::Json reply = HttpManager::Json::object();
  reply["code"] = "999999";
  reply["msg"] = message.toStdString();
  reply["data"] = nullptr;
  return reply;
}

HttpLogInterceptor::Headers requestHeaders(const QNetworkRequest& request) {
  HttpLogInterceptor::Headers headers;
  for (const QByteArray& name : request.rawHeaderList()) headers.append({name, request.rawHeader(name)});
  return headers;
}

constexpr qint64 kReadAheadBytes = qint64(1) << 20;

// Why the client itself ended a reply; the finished handler reports it.
const char* const kCutOffReason = "hcwtCutOff";

void cutOff(QNetworkReply* reply, const QString& reason) {
  if (reply->isFinished()) return;
  reply->setProperty(kCutOffReason, reason);
  reply->abort();
}

QString errorKind(QNetworkReply::NetworkError error) {
  return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

// A body as its handler gets it: JSON as decoded; a body that is not JSON, and
// every plain-text body, as a JSON string holding the text; nothing as null.
HttpManager::Json parseBody(const QByteArray& bytes, bool plainText) {
  if (plainText) return bytes.toStdString();
  if (bytes.isEmpty()) return nullptr;
  HttpManager::Json body = HttpManager::Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  if (body.is_discarded()) return bytes.toStdString();
  return body;
}

// What the log and the session guard need of a reply besides its body, taken
// on the UI thread so that the body can be read elsewhere.
struct ReceivedReply {
  QUrl url;
  HttpLogInterceptor::Headers headers;
  int status = 0;

  QString logText(const HttpManager::Json& body) const {
    return HttpLogInterceptor::responseText(url, headers, status, body);
  }
  // The business code the session guard looks at; nothing for the
  // configuration host's replies and for a body that is not an envelope.
  std::optional<QString> sessionCode(const HttpManager::Json& body) const {
    if (body.is_null() || url.path().contains(QLatin1String(kConfigurationPath))) return std::nullopt;
    auto response = envelopeOf(body);
    if (!response) return std::nullopt;
    return response->code;
  }
};

ReceivedReply receivedReply(QNetworkReply* reply) {
  return {reply->url(), reply->rawHeaderPairs(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()};
}

// The whole body of a finished reply: what limit() gathered and whatever is
// left unread, handed over without a copy.
QByteArray takeBody(QNetworkReply* reply, QByteArray& gathered) {
  gathered.append(reply->readAll());
  return std::exchange(gathered, {});
}

// A reply with a session code never reaches the caller, whether or not a
// session ended.
bool endsSession(const std::optional<QString>& code) {
  if (!code || !SessionGuard::isSessionCode(*code)) return false;
  SessionGuard::endSession();
  return true;
}

}  // namespace

HttpManager& HttpManager::getInstance() {
  return platform::Get::findOrPut<HttpManager>([] { return new HttpManager; });
}

HttpManager::HttpManager() : network_(new QNetworkAccessManager(this)) {}

QString HttpManager::curBuildVersion() { return QStringLiteral("10002"); }

QString HttpManager::marketNo() { return QStringLiteral("HCWT_PC"); }

HttpManager::Json HttpManager::envelope() {
  Json env = Json::object();
  env["marketNo"] = marketNo().toStdString();
  env["versionNo"] = curBuildVersion().toStdString();
  const Session::Credentials session = Session::credentials();
  env["token"] = session.token.toStdString();
  env["uid"] = session.uid();
  env["lang"] = platform::Translations::instance().localeName() == QLatin1String("zh_CN") ? "zh" : "en";
  return env;
}

QString HttpManager::joinUrl(const QString& base, const QString& path) {
  if (base.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/'))) return base + path.mid(1);
  if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')) && !path.startsWith(QLatin1Char('/')))
    return base + QLatin1Char('/') + path;
  return base + path;
}

QNetworkRequest HttpManager::request(const QUrl& url) const {
  QNetworkRequest request(url);
  // Qt adds and decodes Accept-Encoding itself; setting it here would switch
  // its decompression off.
  request.setRawHeader("Connection", "Close");
  request.setRawHeader("Content-Type", "application/json;Charset=UTF-8");
  request.setRawHeader("Accept-Language", "zh,zh-cn");
  request.setTransferTimeout(timeoutMs_);
  return request;
}

void HttpManager::post(QObject* context, const QString& path, bool withLoading, Json params, ReplyHandler done) {
  send(context, startPost(path, withLoading, std::move(params)), withLoading, false, std::move(done));
}

void HttpManager::postReadOffThread(QObject* context, const QString& path, bool withLoading, Json params,
                                    OffThreadReader read) {
  sendReadOffThread(context, startPost(path, withLoading, std::move(params)), withLoading, std::move(read));
}

QNetworkReply* HttpManager::startPost(const QString& path, bool withLoading, Json params) {
  if (withLoading) Loading::show();
  if (!params.is_object()) params = Json::object();
  const Json env = envelope();
  for (auto it = env.begin(); it != env.end(); ++it) params[it.key()] = it.value();

  const QString base = businessApiBaseUrl();
  QUrl url(joinUrl(base, path));
  url.setQuery(queryOf(params), QUrl::StrictMode);
  QNetworkRequest req = request(url);
  HttpLogInterceptor::print(HttpLogInterceptor::requestText({base, path, QStringLiteral("POST"), requestHeaders(req),
                                                             params, std::nullopt, {}}));
  QNetworkReply* reply = network_->post(req, QByteArray::fromStdString(params.dump()));
  reply->setProperty("hcwtBase", base);
  reply->setProperty("hcwtPath", path);
  return reply;
}

void HttpManager::get(QObject* context, const QString& baseUrl, const QString& path, bool withLoading,
                      const QueryItems& params, ReplyHandler done, GetOptions options) {
  if (withLoading) Loading::show();
  QUrl url(joinUrl(baseUrl, path));
  if (!params.isEmpty()) {
    QStringList items;
    for (const auto& [key, value] : params) {
      items << QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=') +
                   QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    url.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
  }
  QNetworkRequest req = request(url);
  HttpLogInterceptor::print(
      HttpLogInterceptor::requestText({baseUrl, path, QStringLiteral("GET"), requestHeaders(req), std::nullopt,
                                       std::nullopt, {}}));
  QNetworkReply* reply = network_->get(req);
  reply->setProperty("hcwtBase", baseUrl);
  reply->setProperty("hcwtPath", path);
  send(context, reply, withLoading, options.plainText, std::move(done));
}

void HttpManager::uploadImage(QObject* context, const QString& path, const QString& filePath, const QString& fileName,
                              ReplyHandler done) {
  Loading::show();
  const QString name =
      fileName.isEmpty() ? QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".jpg") : fileName;
  const Session::Credentials session = Session::credentials();
  const QString uid = QString::number(session.uid());
  const QString& token = session.token;

  auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  QHttpPart filePart;
  filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                     QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(name));
  auto* file = new QFile(filePath, form);
  if (file->open(QIODevice::ReadOnly)) {
    filePart.setBodyDevice(file);
  } else {
    filePart.setBody(QByteArray());
  }
  form->append(filePart);
  for (const auto& [field, value] : {std::pair{QStringLiteral("uid"), uid}, std::pair{QStringLiteral("token"), token}}) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(field));
    part.setBody(value.toUtf8());
    form->append(part);
  }

  const QString base = businessApiBaseUrl();
  QNetworkRequest req = request(QUrl(joinUrl(base, path)));
  // The multipart content type (with its boundary) replaces the JSON one.
  req.setRawHeader("Content-Type", QByteArray());
  req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("multipart/form-data; boundary=") + form->boundary());
  Json fields = Json::object();
  fields["uid"] = uid.toStdString();
  fields["token"] = token.toStdString();
  HttpLogInterceptor::print(HttpLogInterceptor::requestText(
      {base, path, QStringLiteral("POST"), requestHeaders(req), std::nullopt, fields, {{QStringLiteral("file"), name}}}));
  QNetworkReply* reply = network_->post(req, form);
  form->setParent(reply);
  reply->setProperty("hcwtBase", base);
  reply->setProperty("hcwtPath", path);
  send(context, reply, true, false, std::move(done));
}

std::shared_ptr<QByteArray> HttpManager::limit(QNetworkReply* reply) {
  auto* deadline = new QTimer(reply);
  deadline->setSingleShot(true);
  // A coarse timer may fire up to 5 % early, cutting a reply the server is
  // still within its time to finish.
  deadline->setTimerType(Qt::PreciseTimer);
  connect(deadline, &QTimer::timeout, reply, [reply, ms = requestDeadlineMs_] {
    cutOff(reply, QStringLiteral("The server did not finish its reply within %1ms").arg(ms));
  });
  deadline->start(requestDeadlineMs_);

  const qint64 cap = maxReplyBytes_;
  const auto tooLarge = [reply, cap] {
    cutOff(reply, QStringLiteral("The server's reply is larger than %1 bytes").arg(cap));
  };
  // This reply's share of what the replies in flight hold together; given
  // back when it ends.
  auto held = std::make_shared<qint64>(0);
  const auto hold = [this, reply, held](qint64 bytes) {
    if (bytes <= *held) return true;
    if (inFlightBytes_ - *held + bytes > maxInFlightBytes_) {
      cutOff(reply, QStringLiteral("The replies in flight would hold more than %1 bytes").arg(maxInFlightBytes_));
      return false;
    }
    inFlightBytes_ += bytes - *held;
    *held = bytes;
    return true;
  };
  connect(reply, &QNetworkReply::finished, this, [this, held] {
    inFlightBytes_ -= std::exchange(*held, 0);
  });
  auto body = std::make_shared<QByteArray>();
  connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cap, tooLarge, hold, body] {
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (length > cap) return tooLarge();
    if (!hold(length)) return;
    // A body of announced length is gathered without being copied over each
    // time it grows (a 20 MB list held the UI thread for tens of ms a piece).
    if (length > body->capacity()) body->reserve(length);
  });
  // Qt's network thread reads ahead only this far, and every piece is taken
  // out of the reply as it comes: the body gathered here stops growing one
  // piece past the cap, with no more than that waiting behind it.
  reply->setReadBufferSize(qMin(cap, kReadAheadBytes));
  connect(reply, &QIODevice::readyRead, reply, [reply, cap, tooLarge, hold, body] {
    *body += reply->readAll();
    if (body->size() <= cap) {
      if (!hold(body->size())) body->clear();
      return;
    }
    body->clear();
    tooLarge();
  });
  return body;
}

std::optional<HttpManager::Json> HttpManager::closeReply(QNetworkReply* reply, bool withLoading) const {
  reply->deleteLater();
  if (withLoading) Loading::dismiss();
  if (reply->error() == QNetworkReply::NoError) return std::nullopt;
  const QString base = reply->property("hcwtBase").toString();
  const QString path = reply->property("hcwtPath").toString();
  const QString method =
      reply->operation() == QNetworkAccessManager::GetOperation ? QStringLiteral("GET") : QStringLiteral("POST");
  // A reply cut off by the deadline or the size cap says why.
  QString message = reply->property(kCutOffReason).toString();
  if (message.isEmpty()) {
    message = reply->error() == QNetworkReply::OperationCanceledError
                  ? QStringLiteral("Connecting timed out [%1ms]").arg(timeoutMs_)
                  : reply->errorString();
  }
  HttpLogInterceptor::print(HttpLogInterceptor::errorText(base, path, method, errorKind(reply->error()), message));
  return failureReply(message);
}

void HttpManager::send(QObject* context, QNetworkReply* reply, bool withLoading, bool plainText, ReplyHandler done) {
  const std::shared_ptr<QByteArray> gathered = limit(reply);
  QPointer<QObject> guard(context);
  const bool bound = context != nullptr;
  connect(reply, &QNetworkReply::finished, this, [=, this, done = std::move(done)] {
    const auto deliver = [&](const Json& body) {
      if (bound && guard.isNull()) return;  // the screen that asked has closed
      if (done) done(body);
    };
    if (const std::optional<Json> failure = closeReply(reply, withLoading)) return deliver(*failure);

    const ReceivedReply received = receivedReply(reply);
    const Json body = parseBody(takeBody(reply, *gathered), plainText);
    HttpLogInterceptor::printWrapped(received.logText(body));
    if (endsSession(received.sessionCode(body))) return;
    deliver(body);
  });
}

void HttpManager::sendReadOffThread(QObject* context, QNetworkReply* reply, bool withLoading, OffThreadReader read) {
  const std::shared_ptr<QByteArray> gathered = limit(reply);
  QPointer<QObject> guard(context);
  const bool bound = context != nullptr;
  connect(reply, &QNetworkReply::finished, this, [=, this, read = std::move(read)] {
    const auto finish = [=](const Finish& rest) {
      if (bound && guard.isNull()) return;  // the screen that asked has closed
      if (rest) rest();
    };
    if (const std::optional<Json> failure = closeReply(reply, withLoading)) return finish(read(*failure));

    struct Read {
      QString logText;
      std::optional<QString> sessionCode;
      Finish rest;
    };
    // Everything that touches the body happens on the worker, its release
    // included; the UI thread gets the log text, the code and the rest.
    ReplyWorker::instance().run<Read>(
        this,
        [received = receivedReply(reply), bytes = takeBody(reply, *gathered), read] {
          const Json body = parseBody(bytes, false);
          Read out{received.logText(body), received.sessionCode(body), {}};
          if (!out.sessionCode || !SessionGuard::isSessionCode(*out.sessionCode)) out.rest = read(body);
          return out;
        },
        [finish](Read& out) {
          HttpLogInterceptor::printWrapped(out.logText);
          if (endsSession(out.sessionCode)) return;
          finish(out.rest);
        });
  });
}
