/*
 * An address asked of image() waits in pending_ while fetch_ runs, and the answer moves it to
 * images_ or failed_; one that is not fetchable goes straight to failed_. Only a body that
 * decode() accepts is stored and announced with loaded(). The built-in fetch answers through a
 * single shared closure, so cut-off and normal end can both report.
 */
#include "utils/http/logo_images.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <memory>

#include "platform/get.h"

namespace {

constexpr int kTimeoutMs = 15000;

}  // namespace

LogoImages::LogoImages(Fetch fetch, QObject* parent) : QObject(parent), fetch_(std::move(fetch)) {
  if (!fetch_) {
    fetch_ = [this](const QUrl& url, qint64 maxBytes, QObject* context, Reply reply) {
      networkFetch(url, maxBytes, context, std::move(reply));
    };
  }
}

LogoImages::~LogoImages() = default;

LogoImages& LogoImages::instance() {
  return platform::Get::findOrPut<LogoImages>([] { return new LogoImages; });
}

bool LogoImages::fetchable(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QImage LogoImages::decode(const QByteArray& body, const QString& contentType) {
  if (!contentType.trimmed().startsWith(QLatin1String("image/"), Qt::CaseInsensitive)) return {};
  if (body.isEmpty() || body.size() > kMaxBytes) return {};
  QByteArray bytes = body;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Reads the size without decoding the pixels; a format that cannot tell it gives an invalid size
  // and is refused.
  const QSize size = reader.size();
  // A picture that claims a huge size would take its memory before it shows.
  if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide) return {};
  QImage image;
  if (!reader.read(&image)) return {};
  return image;
}

QImage LogoImages::image(const QString& address) {
  const auto it = images_.constFind(address);
  if (it != images_.constEnd()) return *it;
  if (failed_.contains(address) || pending_.contains(address)) return {};
  if (!fetchable(address)) {
    failed_.insert(address);
    return {};
  }
  // Marked before the call because a supplied fetch may answer at once; marked afterwards, the
  // address would stay in pending_.
  pending_.insert(address);
  fetch_(QUrl(address), kMaxBytes, this, [this, address](bool ok, const QByteArray& body, const QString& type) {
    pending_.remove(address);
    const QImage picture = ok ? decode(body, type) : QImage();
    if (picture.isNull()) {
      failed_.insert(address);
      return;
    }
    // Stored before the signal, so a slot that calls image() gets the picture.
    images_.insert(address, picture);
    emit loaded(address);
  });
  return {};
}

void LogoImages::networkFetch(const QUrl& url, qint64 maxBytes, QObject* context, Reply reply) {
  if (!network_) network_ = new QNetworkAccessManager(this);
  QNetworkRequest request(url);
  // A redirect may not leave https.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(kTimeoutMs);
  QNetworkReply* answer = network_->get(request);
  // Shared by the copies of finish: abort() emits finished, whose handler calls finish again, and
  // that second answer must be dropped.
  auto done = std::make_shared<bool>(false);
  auto finish = [done, reply, guard = QPointer<QObject>(context)](bool ok, const QByteArray& body,
                                                                  const QString& type) {
    if (*done) return;
    *done = true;
    if (guard) reply(ok, body, type);
  };
  const auto tooLarge = [answer, maxBytes] {
    const QVariant length = answer->header(QNetworkRequest::ContentLengthHeader);
    // An announced 300 KB (307200) exceeds 262144 and stops at the headers. Without a length the
    // buffered bytes decide, which count the whole body so far since nothing is read before the
    // end.
    return (length.isValid() && length.toLongLong() > maxBytes) || answer->bytesAvailable() > maxBytes;
  };
  connect(answer, &QNetworkReply::metaDataChanged, answer, [answer, tooLarge, finish] {
    if (!tooLarge()) return;
    finish(false, {}, {});
    answer->abort();
  });
  connect(answer, &QNetworkReply::readyRead, answer, [answer, tooLarge, finish] {
    if (!tooLarge()) return;
    finish(false, {}, {});
    answer->abort();
  });
  connect(answer, &QNetworkReply::finished, answer, [answer, finish] {
    answer->deleteLater();
    // The reply's URL is the one reached after redirects, so this checks where the body came from.
    const bool secure = answer->url().scheme() == QLatin1String("https");
    if (answer->error() != QNetworkReply::NoError || !secure) return finish(false, {}, {});
    finish(true, answer->readAll(), answer->header(QNetworkRequest::ContentTypeHeader).toString());
  });
}
