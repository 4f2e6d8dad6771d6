// Small pictures named by an address in a server reply (the banks' logos of
// the card list), fetched once per address and kept for the run.
//
// The address comes from outside, so a picture is only ever fetched over
// https, only a reply that says it is an image and decodes as one is kept,
// and a reply larger than kMaxBytes (or a picture larger than kMaxSide on a
// side) is given up. Whatever cannot be had reads as a null image, and the
// view draws its placeholder; a failed address is not asked for again.
//
// Found through the locator (Get::findOrPut); tests put one built with their
// own fetch.
#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

class LogoImages : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxBytes = 256 * 1024;
  static constexpr int kMaxSide = 512;

  // Fetches `url` (always https) and answers once: the body and the reply's
  // content type, or ok false. The fetch stops on its own past `maxBytes`.
  using Reply = std::function<void(bool ok, const QByteArray& body, const QString& contentType)>;
  using Fetch = std::function<void(const QUrl& url, qint64 maxBytes, QObject* context, Reply reply)>;

  // The network fetch by default.
  explicit LogoImages(Fetch fetch = {}, QObject* parent = nullptr);
  ~LogoImages() override;

  // The process's one, from the locator.
  static LogoImages& instance();

  // The picture of `address` when it has arrived; a null image otherwise.
  // The first ask of an https address starts its fetch; loaded() follows
  // when the picture has arrived.
  QImage image(const QString& address);
  // The address was refused or its fetch failed.
  bool failed(const QString& address) const { return failed_.contains(address); }

  // Whether `address` may be fetched at all: an https address with a host.
  static bool fetchable(const QString& address);
  // The picture in `body`, or a null image when the body is no acceptable
  // picture of `contentType`.
  static QImage decode(const QByteArray& body, const QString& contentType);

 signals:
  void loaded(const QString& address);

 private:
  void networkFetch(const QUrl& url, qint64 maxBytes, QObject* context, Reply reply);

  Fetch fetch_;
  QNetworkAccessManager* network_ = nullptr;
  QHash<QString, QImage> images_;
  QSet<QString> pending_;
  QSet<QString> failed_;
};
