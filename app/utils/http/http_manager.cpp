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
#include "utils/json/json_depth.h"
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
// Taken out of a reply at a time, with the event loop turning between the
// pieces: a 20 MB list is copied once, a piece per turn, however much the
// network thread has gathered meanwhile.
constexpr qint64 kPieceBytes = qint64(64) << 10;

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

// A body as its handler gets it: JSON as decoded; a body that is not JSON
// (nor JSON nested too deep to be read safely), and every plain-text body, as
// a JSON string holding the text; nothing as null.
HttpManager::Json parseBody(const QByteArray& bytes, bool plainText) {
  if (plainText) return bytes.toStdString();
  if (bytes.isEmpty()) return nullptr;
  if (!Json::withinDepth(bytes)) return bytes.toStdString();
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

// A reply's body as it is taken out of the reply, piece by piece; joined
// once, by whoever needs it whole (the reply worker for a large one).
struct HttpManager::Gathered {
  QList<QByteArray> pieces;
  qint64 size = 0;
  qint64 cap = 0;
  // Why the body was given up (too large, or over the budget of the replies
  // in flight), once it has been.
  QString cutReason;
  // This reply's share of what the replies in flight hold together.
  qint64 held = 0;
  bool takeQueued = false;

  QByteArray join() {
    QByteArray all;
    if (pieces.size() == 1) {
      all = std::exchange(pieces.first(), {});
    } else {
      all.reserve(size);
      for (const QByteArray& piece : std::as_const(pieces)) all += piece;
    }
    pieces.clear();
    return all;
  }
};

std::shared_ptr<HttpManager::Gathered> HttpManager::limit(QNetworkReply* reply) {
  auto* deadline = new QTimer(reply);
  deadline->setSingleShot(true);
  // A coarse timer may fire up to 5 % early, cutting a reply the server is
  // still within its time to finish.
  deadline->setTimerType(Qt::PreciseTimer);
  connect(deadline, &QTimer::timeout, reply, [reply, ms = requestDeadlineMs_] {
    cutOff(reply, QStringLiteral("The server did not finish its reply within %1ms").arg(ms));
  });
  deadline->start(requestDeadlineMs_);

  auto body = std::make_shared<Gathered>();
  body->cap = maxReplyBytes_;
  connect(reply, &QNetworkReply::metaDataChanged, reply, [this, reply, body] {
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (length > body->cap) return giveUp(reply, *body, tooLargeReason(body->cap));
    hold(reply, *body, length);
  });
  // Qt's network thread reads ahead only this far, and every piece is taken
  // out of the reply as it comes: the body gathered here stops growing one
  // piece past the cap, with no more than that waiting behind it.
  reply->setReadBufferSize(qMin(body->cap, kReadAheadBytes));
  connect(reply, &QIODevice::readyRead, reply, [this, reply, body] { takeSoon(reply, body); });
  return body;
}

QString HttpManager::tooLargeReason(qint64 cap) {
  return QStringLiteral("The server's reply is larger than %1 bytes").arg(cap);
}

bool HttpManager::hold(QNetworkReply* reply, Gathered& body, qint64 bytes) {
  if (bytes <= body.held) return true;
  if (inFlightBytes_ - body.held + bytes > maxInFlightBytes_) {
    giveUp(reply, body,
           QStringLiteral("The replies in flight would hold more than %1 bytes").arg(maxInFlightBytes_));
    return false;
  }
  inFlightBytes_ += bytes - body.held;
  body.held = bytes;
  return true;
}

void HttpManager::giveUp(QNetworkReply* reply, Gathered& body, const QString& reason) {
  if (body.cutReason.isEmpty()) body.cutReason = reason;
  body.pieces.clear();
  cutOff(reply, reason);
}

bool HttpManager::takePiece(QNetworkReply* reply, Gathered& body) {
  if (!body.cutReason.isEmpty()) return false;
  const QByteArray piece = reply->read(kPieceBytes);
  if (piece.isEmpty()) return false;
  body.size += piece.size();
  if (body.size > body.cap) {
    giveUp(reply, body, tooLargeReason(body.cap));
    return false;
  }
  if (!hold(reply, body, body.size)) return false;
  body.pieces.append(piece);
  return reply->bytesAvailable() > 0;
}

void HttpManager::takeSoon(QNetworkReply* reply, const std::shared_ptr<Gathered>& body) {
  if (!takePiece(reply, *body) || body->takeQueued) return;
  // More is waiting: the next piece after the events that queued up.
  body->takeQueued = true;
  QMetaObject::invokeMethod(
      reply,
      [this, reply, body] {
        body->takeQueued = false;
        takeSoon(reply, body);
      },
      Qt::QueuedConnection);
}

void HttpManager::whenTaken(QNetworkReply* reply, const std::shared_ptr<Gathered>& body, std::function<void()> then) {
  if (reply->error() == QNetworkReply::NoError && takePiece(reply, *body)) {
    QMetaObject::invokeMethod(
        this, [this, reply, body, then = std::move(then)]() mutable { whenTaken(reply, body, std::move(then)); },
        Qt::QueuedConnection);
    return;
  }
  inFlightBytes_ -= std::exchange(body->held, 0);
  then();
}

std::optional<HttpManager::Json> HttpManager::closeReply(QNetworkReply* reply, bool withLoading,
                                                         const Gathered& body) const {
  reply->deleteLater();
  if (withLoading) Loading::dismiss();
  if (reply->error() == QNetworkReply::NoError && body.cutReason.isEmpty()) return std::nullopt;
  const QString base = reply->property("hcwtBase").toString();
  const QString path = reply->property("hcwtPath").toString();
  const QString method =
      reply->operation() == QNetworkAccessManager::GetOperation ? QStringLiteral("GET") : QStringLiteral("POST");
  // A reply cut off by the deadline or the size cap says why; so does one
  // whose last pieces, taken once it had ended, were over the cap.
  QString message = reply->property(kCutOffReason).toString();
  if (message.isEmpty()) message = body.cutReason;
  if (message.isEmpty()) {
    message = reply->error() == QNetworkReply::OperationCanceledError
                  ? QStringLiteral("Connecting timed out [%1ms]").arg(timeoutMs_)
                  : reply->errorString();
  }
  HttpLogInterceptor::print(HttpLogInterceptor::errorText(base, path, method, errorKind(reply->error()), message));
  return failureReply(message);
}

void HttpManager::send(QObject* context, QNetworkReply* reply, bool withLoading, bool plainText, ReplyHandler done) {
  const std::shared_ptr<Gathered> gathered = limit(reply);
  QPointer<QObject> guard(context);
  const bool bound = context != nullptr;
  connect(reply, &QNetworkReply::finished, this, [=, this, done = std::move(done)] {
    whenTaken(reply, gathered, [=, this] {
      const auto deliver = [&](const Json& body) {
        if (bound && guard.isNull()) return;  // the screen that asked has closed
        if (done) done(body);
      };
      if (const std::optional<Json> failure = closeReply(reply, withLoading, *gathered)) return deliver(*failure);

      const ReceivedReply received = receivedReply(reply);
      const Json body = parseBody(gathered->join(), plainText);
      HttpLogInterceptor::printWrapped(received.logText(body));
      if (endsSession(received.sessionCode(body))) return;
      deliver(body);
    });
  });
}

void HttpManager::sendReadOffThread(QObject* context, QNetworkReply* reply, bool withLoading, OffThreadReader read) {
  const std::shared_ptr<Gathered> gathered = limit(reply);
  QPointer<QObject> guard(context);
  const bool bound = context != nullptr;
  connect(reply, &QNetworkReply::finished, this, [=, this, read = std::move(read)] {
    whenTaken(reply, gathered, [=, this] {
      const auto finish = [=](const Finish& rest) {
        if (bound && guard.isNull()) return;  // the screen that asked has closed
        if (rest) rest();
      };
      if (const std::optional<Json> failure = closeReply(reply, withLoading, *gathered)) {
        return finish(read(*failure, 0));
      }

      struct Read {
        QString logText;
        std::optional<QString> sessionCode;
        Finish rest;
      };
      // Everything that touches the body happens on the worker, its joining
      // and its release included; the UI thread gets the log text, the code
      // and the rest.
      ReplyWorker::instance().run<Read>(
          this,
          [received = receivedReply(reply), pieces = std::make_shared<Gathered>(std::move(*gathered)), read] {
            const qsizetype size = pieces->size;
            const Json body = parseBody(pieces->join(), false);
            Read out{received.logText(body), received.sessionCode(body), {}};
            if (!out.sessionCode || !SessionGuard::isSessionCode(*out.sessionCode)) out.rest = read(body, size);
            return out;
          },
          [finish](Read& out) {
            HttpLogInterceptor::printWrapped(out.logText);
            if (endsSession(out.sessionCode)) return;
            finish(out.rest);
          });
    });
  });
}
