// The one HTTP client of the application.
//
// Business calls are POSTs to this run's business base with the common
// envelope (marketNo, versionNo, token, uid, lang) in the JSON body and in
// the URL query; market-data and configuration calls are GETs on the base the
// caller names. Every reply reaches its handler as decoded JSON, bound to a
// context object: a screen closed before its reply arrives is never called.
// Transport failures (time-out, refused connection, an HTTP status outside
// 200-299, a request past its deadline, a reply over the size cap or over
// what the replies in flight may hold together) arrive as
// {"code": "999999", "msg": <a sentence in the UI's language>, "data": null};
// the URL and the network library's own text go to the console only.
// Every reply body is parsed on the reply worker, never on the UI thread, in
// time linear in its size; a business reply keeps at most maxListRows() rows
// of any list, and a reply of more than maxReplyValues() values is not read:
// it arrives as the failure {"code": "999999", "msg": <too large>}. No text
// in a reply keeps more than ::Json::kMaxStringBytes bytes: a longer one is
// cut and ends in an ellipsis.
// A business reply with a session code is stopped by the session guard and
// reaches no handler.
#pragma once

#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>

#include "utils/json/json_parse.h"

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

struct HttpGetOptions {
  // The reply is text, not JSON (the services configuration).
  bool plainText = false;
};

class HttpManager : public QObject {
  Q_OBJECT
 public:
  using Json = nlohmann::ordered_json;
  // The decoded body: as a rule a JSON object; a body that is not JSON (and
  // every plain-text reply) arrives as a JSON string holding the text.
  using ReplyHandler = std::function<void(const Json& body)>;
  // What is left to do on the UI thread once a reply has been read off it.
  using Finish = std::function<void()>;
  // Reads a decoded body on the reply worker (see ReplyWorker), given the
  // size of the text it was decoded from (0 for a transport failure), and
  // answers what is left to do on the UI thread; it must not touch anything
  // the UI thread owns.
  using OffThreadReader = std::function<Finish(const Json& body, qsizetype textSize)>;
  using QueryItems = QList<QPair<QString, QString>>;

  using GetOptions = HttpGetOptions;

  // The client registered in the locator (a new one when none is).
  static HttpManager& getInstance();

  // POST `path` under the business base. `params` (an object, or null for
  // none) gets the envelope written into it.
  void post(QObject* context, const QString& path, bool withLoading, Json params, ReplyHandler done);
  // POST for a reply too large to decode on the UI thread (the stock list):
  // its body is parsed and handed to `read` on the reply worker, its lists
  // not capped; the reply log, the session guard and then `read`'s answer
  // run on the UI thread as for any reply, in that order. A transport
  // failure's body is small and is read on the UI thread.
  void postReadOffThread(QObject* context, const QString& path, bool withLoading, Json params, OffThreadReader read);
  // As postReadOffThread(), for a list of thousands of records: its lists
  // capped as post() caps them, so that neither the body nor its reading or
  // release holds the UI thread. A transport failure's body is read on the
  // worker too, so replies still reach their handlers in the order they
  // ended.
  void postDecoded(QObject* context, const QString& path, bool withLoading, Json params, OffThreadReader read);
  // GET `path` under `baseUrl`, without envelope.
  void get(QObject* context, const QString& baseUrl, const QString& path, bool withLoading, const QueryItems& params,
           ReplyHandler done, GetOptions options = {});
  // Multipart POST of "file" (sent as `fileName`, or <ms since epoch>.jpg
  // when empty), "uid" and "token" under the business base; always shows the
  // loading indicator. A file larger than kMaxUploadBytes, or one that cannot
  // be read, is not sent: it fails at once with a sentence that says so.
  void uploadImage(QObject* context, const QString& path, const QString& filePath, const QString& fileName,
                   ReplyHandler done);

  // The build number every POST envelope and export link carries.
  static QString curBuildVersion();
  // The client channel identifier of this build.
  static QString marketNo();

  static constexpr int kTimeoutMs = 15000;
  static constexpr int kRequestDeadlineMs = 60000;
  static constexpr qint64 kMaxReplyBytes = qint64(64) << 20;
  static constexpr qint64 kMaxInFlightBytes = qint64(128) << 20;
  // The most a business reply's list keeps: far more than any screen lists
  // (a month of capital flow, a day's deals, the lending pool hold hundreds
  // to a few thousand), far less than would hold the terminal. Rows past it
  // are dropped while the reply is parsed, so they never take memory.
  static constexpr qsizetype kMaxListRows = 10000;
  // The most values a reply may hold (Json::kMaxValues): the rows of a list
  // are capped, but lists in lists, or objects of many keys, could still
  // make a tree of many times the text's size.
  static constexpr qsizetype kMaxReplyValues = ::Json::kMaxValues;
  // The largest file an upload sends: the house refuses a request body over
  // 32 MB, and the form's own parts need a little of that.
  static constexpr qint64 kMaxUploadBytes = qint64(30) << 20;

  // Connect and receive time-out: the longest wait for the connection or for
  // the next byte of the reply. Applies to requests sent afterwards.
  void setTimeoutMs(int ms) { timeoutMs_ = ms; }
  int timeoutMs() const { return timeoutMs_; }
  // The longest a whole request may take, however steadily its bytes come: a
  // server that trickles its reply would otherwise hold it for ever.
  void setRequestDeadlineMs(int ms) { requestDeadlineMs_ = ms; }
  int requestDeadlineMs() const { return requestDeadlineMs_; }
  // The largest reply body kept: a reply that announces more, or sends more,
  // is cut off as soon as that shows, and at most this much is buffered.
  void setMaxReplyBytes(qint64 bytes) { maxReplyBytes_ = bytes; }
  qint64 maxReplyBytes() const { return maxReplyBytes_; }
  // The most the replies in flight may hold together (announced lengths
  // count in full): each cap alone lets several large replies at once take
  // several times the memory of one. A reply that would take the total past
  // it is cut off like one over its own cap.
  void setMaxInFlightBytes(qint64 bytes) { maxInFlightBytes_ = bytes; }
  qint64 maxInFlightBytes() const { return maxInFlightBytes_; }
  // What the replies in flight hold now.
  qint64 inFlightBytes() const { return inFlightBytes_; }
  // The most rows any list of a business reply keeps (tests lower it).
  void setMaxListRows(qsizetype rows) { maxListRows_ = rows; }
  qsizetype maxListRows() const { return maxListRows_; }
  // The most values any reply may hold (tests lower it).
  void setMaxReplyValues(qsizetype values) { maxReplyValues_ = values; }
  qsizetype maxReplyValues() const { return maxReplyValues_; }

  // A reply body parsed as its handler gets it: JSON as decoded; a body that
  // is not JSON, and every plain-text body, as a JSON string holding the
  // text; nothing as null. Every array keeps at most `maxRows` items (no cap
  // when negative).
  struct Body {
    Json json;
    // Whether an array lost items past the cap.
    bool cut = false;
    // Whether a text past ::Json::kMaxStringBytes was cut.
    bool textCut = false;
    // The text held more than `maxValues` values: it was not read, and
    // `json` is null.
    bool tooManyValues = false;
  };
  static Body parseBody(const QByteArray& bytes, bool plainText, qsizetype maxRows = -1,
                        qsizetype maxValues = kMaxReplyValues);
  // The multipart header value of a file field named `fileName`: quoted,
  // with '"', CR and LF percent-encoded as HTML forms send them, so no name
  // ends the quoted string or starts a header line of its own.
  static QByteArray fileContentDisposition(const QString& field, const QString& fileName);

  // The envelope as it would be written now (tests, export links).
  static Json envelope();
  // base + path with exactly one "/" between them.
  static QString joinUrl(const QString& base, const QString& path);

 private:
  HttpManager();
  QNetworkReply* startPost(const QString& path, bool withLoading, Json params);
  void send(QObject* context, QNetworkReply* reply, bool withLoading, bool plainText, qsizetype maxRows,
            ReplyHandler done);
  // Hands `failure` to `done` in a later turn, as a reply would come.
  void failSoon(QObject* context, const QString& message, ReplyHandler done);
  struct Gathered;
  // Starts the whole-request deadline and the size cap on `reply`; answers
  // the body as it is gathered.
  std::shared_ptr<Gathered> limit(QNetworkReply* reply);
  static QString tooLargeReason(qint64 cap);
  // Why the client itself gave a reply up, for the sentence the user reads.
  enum class CutKind { None, Deadline, TooLarge, Busy };
  // Counts `bytes` as the reply's share of the replies in flight; gives the
  // reply up and answers false when that would exceed their budget.
  bool hold(QNetworkReply* reply, Gathered& body, qint64 bytes);
  void giveUp(QNetworkReply* reply, Gathered& body, const QString& reason, CutKind kind);
  // Takes the next piece waiting in `reply`; answers whether more waits.
  bool takePiece(QNetworkReply* reply, Gathered& body);
  // Takes a piece now and the rest a piece per turn of the event loop.
  void takeSoon(QNetworkReply* reply, const std::shared_ptr<Gathered>& body);
  // Runs `then` once the ended `reply` has given up every byte, a piece per
  // turn, and its share of the replies in flight has been given back.
  void whenTaken(QNetworkReply* reply, const std::shared_ptr<Gathered>& body, std::function<void()> then);
  // Both off-thread POSTs: `maxRows` caps the lists as parseBody() does
  // (-1: no cap); `failureOnUiThread` reads a transport failure at once
  // rather than in turn on the worker.
  void sendDecoded(QObject* context, QNetworkReply* reply, bool withLoading, qsizetype maxRows, bool failureOnUiThread,
                   OffThreadReader read);
  // What every finished reply starts with: the reply is freed later and the
  // loading indicator closed; a transport failure is logged and answered as
  // the failure body, anything else answers nothing.
  std::optional<Json> closeReply(QNetworkReply* reply, bool withLoading, const Gathered& body) const;
  QNetworkRequest request(const QUrl& url) const;

  QNetworkAccessManager* network_;
  int timeoutMs_ = kTimeoutMs;
  int requestDeadlineMs_ = kRequestDeadlineMs;
  qint64 maxReplyBytes_ = kMaxReplyBytes;
  qint64 maxInFlightBytes_ = kMaxInFlightBytes;
  qint64 inFlightBytes_ = 0;
  qsizetype maxListRows_ = kMaxListRows;
  qsizetype maxReplyValues_ = kMaxReplyValues;
};
