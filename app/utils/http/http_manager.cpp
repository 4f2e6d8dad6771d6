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

// Every field of a POST also travels in the URL query, except the secrets
// and the card and account numbers: those go in the body only, so no proxy or
// server log keeps them.
QString queryOf(const HttpManager::Json& params) {
  const QStringList& secret = HttpLogInterceptor::keptOutOfQuery();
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
const char* const kCutOffKind = "hcwtCutOffKind";

void cutOff(QNetworkReply* reply, const QString& reason, int kind) {
  if (reply->isFinished()) return;
  reply->setProperty(kCutOffReason, reason);
  reply->setProperty(kCutOffKind, kind);
  reply->abort();
}

// A form field's name or file name inside its quotes: '"', CR and LF
// percent-encoded, as HTML forms send them (RFC 7578, 4.2); the rest as UTF-8.
QByteArray formQuoted(const QString& text) {
  QByteArray out;
  for (const char c : text.toUtf8()) {
    if (c == '"') {
      out += "%22";
    } else if (c == '\r') {
      out += "%0D";
    } else if (c == '\n') {
      out += "%0A";
    } else {
      out += c;
    }
  }
  return out;
}

// What the user reads of a transport failure: what failed, in the UI's
// language; never a URL nor the network library's English.
QString failureSentence(QNetworkReply::NetworkError error, int status) {
  using E = QNetworkReply::NetworkError;
  if (status == 413) return translate(QStringLiteral("文件过大，服务器未接收"));
  switch (error) {
    case E::OperationCanceledError:  // the receive time-out
    case E::TimeoutError:
      return translate(QStringLiteral("请求超时，请稍后重试"));
    case E::ConnectionRefusedError:
    case E::RemoteHostClosedError:
    case E::HostNotFoundError:
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
    case E::UnknownNetworkError:
    case E::ProxyConnectionRefusedError:
    case E::ProxyConnectionClosedError:
    case E::ProxyNotFoundError:
    case E::ProxyTimeoutError:
    case E::ProxyAuthenticationRequiredError:
    case E::UnknownProxyError:
      return translate(QStringLiteral("无法连接服务器，请检查网络"));
    case E::SslHandshakeFailedError:
    case E::InsecureRedirectError:
      return translate(QStringLiteral("安全连接失败"));
    default:
      break;
  }
  if (status >= 400) return translate(QStringLiteral("服务器暂时无法处理请求，请稍后重试"));
  return translate(QStringLiteral("网络请求失败，请稍后重试"));
}

QString errorKind(QNetworkReply::NetworkError error) {
  return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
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

// A reply's body as the worker reads it, with what the log says of it.
struct WorkerRead {
  HttpManager::Json body;
  QString logText;
  // The body held too many values to be read: `body` is the failure.
  bool refused = false;
};

// Parses a reply's body on the worker. A list cut at the row cap says so in
// the log; a body of more values than a reply may hold is not read and
// becomes the failure saying `tooLarge`, a sentence made beforehand on the
// UI thread, in its language.
WorkerRead readOnWorker(const ReceivedReply& received, const QByteArray& bytes, bool plainText, qsizetype maxRows,
                        qsizetype maxValues, const QString& tooLarge) {
  HttpManager::Body parsed = HttpManager::parseBody(bytes, plainText, maxRows, maxValues);
  WorkerRead out;
  if (parsed.tooManyValues) {
    out.body = failureReply(tooLarge);
    out.refused = true;
    out.logText = received.logText(nullptr) +
                  QStringLiteral("\n- VALUES: the reply held more than %1 values; it was not read").arg(maxValues);
    return out;
  }
  out.body = std::move(parsed.json);
  out.logText = received.logText(out.body);
  if (parsed.cut) {
    out.logText += QStringLiteral("\n- ROWS: a list held more than %1 rows; the rest were dropped").arg(maxRows);
  }
  if (parsed.textCut) {
    out.logText +=
        QStringLiteral("\n- TEXT: a text held more than %1 bytes; it was cut").arg(::Json::kMaxStringBytes);
  }
  return out;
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

HttpManager::Body HttpManager::parseBody(const QByteArray& bytes, bool plainText, qsizetype maxRows,
                                         qsizetype maxValues) {
  Body out;
  if (plainText) {
    out.json = bytes.toStdString();
    return out;
  }
  if (bytes.isEmpty()) return out;
  ::Json::Parsed parsed = ::Json::parseBounded(bytes, {.maxRows = maxRows, .maxValues = maxValues});
  switch (parsed.outcome) {
    case ::Json::Parsed::Outcome::Parsed:
      out.json = std::move(parsed.json);
      out.cut = parsed.cut;
      out.textCut = parsed.textCut;
      break;
    // JSON nested too deep to be read safely is no JSON to us either.
    case ::Json::Parsed::Outcome::NotJson:
      out.json = bytes.toStdString();
      break;
    case ::Json::Parsed::Outcome::TooManyValues:
      out.tooManyValues = true;
      break;
  }
  return out;
}

QByteArray HttpManager::fileContentDisposition(const QString& field, const QString& fileName) {
  return "form-data; name=\"" + formQuoted(field) + "\"; filename=\"" + formQuoted(fileName) + "\"";
}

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
  send(context, startPost(path, withLoading, std::move(params)), withLoading, false, maxListRows_, std::move(done));
}

void HttpManager::postReadOffThread(QObject* context, const QString& path, bool withLoading, Json params,
                                    OffThreadReader read) {
  sendDecoded(context, startPost(path, withLoading, std::move(params)), withLoading, -1, /*failureOnUiThread=*/true,
              std::move(read));
}

void HttpManager::postDecoded(QObject* context, const QString& path, bool withLoading, Json params,
                              OffThreadReader read) {
  sendDecoded(context, startPost(path, withLoading, std::move(params)), withLoading, maxListRows_,
              /*failureOnUiThread=*/false, std::move(read));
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
  send(context, reply, withLoading, options.plainText, -1, std::move(done));
}

void HttpManager::uploadImage(QObject* context, const QString& path, const QString& filePath, const QString& fileName,
                              ReplyHandler done) {
  // The house would refuse a larger file only after all of it had been sent.
  const QFileInfo info(filePath);
  if (info.isFile() && info.size() > kMaxUploadBytes) {
    qWarning().noquote() << "upload not sent:" << info.size() << "bytes, more than" << kMaxUploadBytes;
    return failSoon(context,
                    translate(QStringLiteral("文件不能大于%sMB"), {QString::number(kMaxUploadBytes >> 20)}),
                    std::move(done));
  }
  auto* file = new QFile(filePath);
  if (!file->open(QIODevice::ReadOnly)) {
    qWarning().noquote() << "upload not sent:" << file->errorString();
    delete file;
    return failSoon(context, translate(QStringLiteral("无法读取所选文件")), std::move(done));
  }
  Loading::show();
  const QString name =
      fileName.isEmpty() ? QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".jpg") : fileName;
  const Session::Credentials session = Session::credentials();
  const QString uid = QString::number(session.uid());
  const QString& token = session.token;

  auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  QHttpPart filePart;
  // The name is the local file's own: written as it is, a quote or a line
  // break in it would end the header or start a header of its own.
  filePart.setRawHeader("Content-Disposition", fileContentDisposition(QStringLiteral("file"), name));
  file->setParent(form);
  filePart.setBodyDevice(file);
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
  HttpLogInterceptor::print(HttpLogInterceptor::requestText({base, path, QStringLiteral("POST"), requestHeaders(req),
                                                             std::nullopt, fields,
                                                             {{QStringLiteral("file"), QString::fromUtf8(formQuoted(name))}}}));
  QNetworkReply* reply = network_->post(req, form);
  form->setParent(reply);
  reply->setProperty("hcwtBase", base);
  reply->setProperty("hcwtPath", path);
  send(context, reply, true, false, maxListRows_, std::move(done));
}

void HttpManager::failSoon(QObject* context, const QString& message, ReplyHandler done) {
  QPointer<QObject> guard(context);
  const bool bound = context != nullptr;
  QMetaObject::invokeMethod(
      this,
      [guard, bound, done = std::move(done), reply = failureReply(message)] {
        if (bound && guard.isNull()) return;
        if (done) done(reply);
      },
      Qt::QueuedConnection);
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
  CutKind cutKind = CutKind::None;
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
    cutOff(reply, QStringLiteral("The server did not finish its reply within %1ms").arg(ms),
           static_cast<int>(CutKind::Deadline));
  });
  deadline->start(requestDeadlineMs_);

  auto body = std::make_shared<Gathered>();
  body->cap = maxReplyBytes_;
  connect(reply, &QNetworkReply::metaDataChanged, reply, [this, reply, body] {
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (length > body->cap) return giveUp(reply, *body, tooLargeReason(body->cap), CutKind::TooLarge);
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
    giveUp(reply, body, QStringLiteral("The replies in flight would hold more than %1 bytes").arg(maxInFlightBytes_),
           CutKind::Busy);
    return false;
  }
  inFlightBytes_ += bytes - body.held;
  body.held = bytes;
  return true;
}

void HttpManager::giveUp(QNetworkReply* reply, Gathered& body, const QString& reason, CutKind kind) {
  if (body.cutReason.isEmpty()) {
    body.cutReason = reason;
    body.cutKind = kind;
  }
  body.pieces.clear();
  cutOff(reply, reason, static_cast<int>(kind));
}

bool HttpManager::takePiece(QNetworkReply* reply, Gathered& body) {
  if (!body.cutReason.isEmpty()) return false;
  const QByteArray piece = reply->read(kPieceBytes);
  if (piece.isEmpty()) return false;
  body.size += piece.size();
  if (body.size > body.cap) {
    giveUp(reply, body, tooLargeReason(body.cap), CutKind::TooLarge);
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
  // whose last pieces, taken once it had ended, were over the cap. The why
  // goes to the console; the user reads what failed.
  QString detail = reply->property(kCutOffReason).toString();
  auto kind = static_cast<CutKind>(reply->property(kCutOffKind).toInt());
  if (detail.isEmpty()) {
    detail = body.cutReason;
    kind = body.cutKind;
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (detail.isEmpty()) {
    detail = reply->error() == QNetworkReply::OperationCanceledError
                 ? QStringLiteral("Connecting timed out [%1ms]").arg(timeoutMs_)
                 : reply->errorString();
  }
  QString message;
  switch (kind) {
    case CutKind::Deadline:
      message = translate(QStringLiteral("请求超时，请稍后重试"));
      break;
    case CutKind::TooLarge:
      message = translate(QStringLiteral("服务器返回的数据过大"));
      break;
    case CutKind::Busy:
      message = translate(QStringLiteral("正在加载的数据过多，请稍后重试"));
      break;
    case CutKind::None:
      message = failureSentence(reply->error(), status);
      break;
  }
  HttpLogInterceptor::print(HttpLogInterceptor::errorText(base, path, method, errorKind(reply->error()), detail));
  return failureReply(message);
}

void HttpManager::send(QObject* context, QNetworkReply* reply, bool withLoading, bool plainText, qsizetype maxRows,
                       ReplyHandler done) {
  const std::shared_ptr<Gathered> gathered = limit(reply);
  QPointer<QObject> guard(context);
  const bool bound = context != nullptr;
  // Called on the UI thread only; the worker never holds it.
  auto handler = std::make_shared<ReplyHandler>(std::move(done));
  connect(reply, &QNetworkReply::finished, this, [=, this] {
    whenTaken(reply, gathered, [=, this] {
      const auto deliver = [=](const Json& body) {
        if (bound && guard.isNull()) return;  // the screen that asked has closed
        if (*handler) (*handler)(body);
      };
      struct Read {
        QString logText;
        std::optional<QString> sessionCode;
        Json body;
      };
      // The loading indicator stays until the handler runs: it holds the
      // screen's presses while the reply is read.
      const auto dismiss = [withLoading] {
        if (withLoading) Loading::dismiss();
      };
      // A failure goes the same way as a reply, so that every reply reaches
      // its handler in the order the replies ended.
      if (std::optional<Json> failure = closeReply(reply, false, *gathered)) {
        return ReplyWorker::instance().run<Read>(
            this, [failure = std::move(*failure)] { return Read{{}, std::nullopt, failure}; },
            [deliver, dismiss](Read& out) {
              dismiss();
              deliver(out.body);
            });
      }

      // A reply of a few megabytes takes seconds and many times its size to
      // parse: that happens on the worker, with the log text and the code;
      // the UI thread gets the parsed body.
      ReplyWorker::instance().run<Read>(
          this,
          [received = receivedReply(reply), pieces = std::make_shared<Gathered>(std::move(*gathered)), plainText,
           maxRows, maxValues = maxReplyValues_, tooLarge = translate(QStringLiteral("服务器返回的数据过大"))] {
            WorkerRead read = readOnWorker(received, pieces->join(), plainText, maxRows, maxValues, tooLarge);
            Read out{std::move(read.logText), std::nullopt, std::move(read.body)};
            if (!read.refused) out.sessionCode = received.sessionCode(out.body);
            return out;
          },
          [deliver, dismiss](Read& out) {
            dismiss();
            HttpLogInterceptor::printWrapped(out.logText);
            if (endsSession(out.sessionCode)) return;
            deliver(out.body);
          });
    });
  });
}

void HttpManager::sendDecoded(QObject* context, QNetworkReply* reply, bool withLoading, qsizetype maxRows,
                              bool failureOnUiThread, OffThreadReader read) {
  const std::shared_ptr<Gathered> gathered = limit(reply);
  QPointer<QObject> guard(context);
  const bool bound = context != nullptr;
  connect(reply, &QNetworkReply::finished, this, [=, this, read = std::move(read)] {
    whenTaken(reply, gathered, [=, this] {
      struct Read {
        QString logText;
        std::optional<QString> sessionCode;
        Finish rest;
      };
      // As for post(): the loading indicator stays until the rest runs.
      const auto finish = [=](Read& out) {
        if (withLoading) Loading::dismiss();
        HttpLogInterceptor::printWrapped(out.logText);
        if (endsSession(out.sessionCode)) return;
        if (bound && guard.isNull()) return;  // the screen that asked has closed
        if (out.rest) out.rest();
      };
      if (std::optional<Json> failure = closeReply(reply, false, *gathered)) {
        if (failureOnUiThread) {
          Read out{{}, std::nullopt, read(*failure, 0)};
          return finish(out);
        }
        return ReplyWorker::instance().run<Read>(
            this, [failure = std::move(*failure), read] { return Read{{}, std::nullopt, read(failure, 0)}; }, finish);
      }
      // The body is joined, parsed, read and released on the worker; the UI
      // thread gets the log text, the code and the rest.
      ReplyWorker::instance().run<Read>(
          this,
          [received = receivedReply(reply), pieces = std::make_shared<Gathered>(std::move(*gathered)), maxRows, read,
           maxValues = maxReplyValues_, tooLarge = translate(QStringLiteral("服务器返回的数据过大"))] {
            const qsizetype size = pieces->size;
            const WorkerRead body = readOnWorker(received, pieces->join(), false, maxRows, maxValues, tooLarge);
            Read out{body.logText, body.refused ? std::nullopt : received.sessionCode(body.body), {}};
            // A refused body is read as a transport failure's is.
            if (!out.sessionCode || !SessionGuard::isSessionCode(*out.sessionCode)) {
              out.rest = read(body.body, body.refused ? 0 : size);
            }
            return out;
          },
          finish);
    });
  });
}
