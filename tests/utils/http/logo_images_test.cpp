// Bank logos named by a server reply: fetched over https only, kept only when
// the reply is an image of a sane size, cached by address, and never asked
// for again once refused; a fetch answered after its owner went changes
// nothing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include "support/test_helpers.h"
#include "utils/http/logo_images.h"

namespace {

// Drives LogoImages through its asynchronous steps: image() gives a null image and starts a fetch,
// the reply callback settles that address, and failed() then tells a refusal from a wait. The
// first three tests replace the network with a ScriptedFetch, which holds each reply callback
// until the test calls it, and feed it PNG bytes encoded here in memory. The script has to be
// declared before the LogoImages that uses it, because the fetch keeps a pointer to it. The last
// two tests use the default fetch against a local server.
QByteArray png(QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A fetch that records what was asked and answers when told.
struct ScriptedFetch {
  QStringList asked;
  QList<LogoImages::Reply> pending;
  LogoImages::Fetch fetch() {
    return [this](const QUrl& url, qint64 maxBytes, QObject*, LogoImages::Reply reply) {
      EXPECT_EQ(maxBytes, LogoImages::kMaxBytes);
      asked.append(url.toString());
      // The callback is queued rather than called, so a test can look at the state between asking
      // and answering.
      pending.append(std::move(reply));
    };
  }
};

TEST(LogoImages, OnlyHttpsAddressesAreFetched) {
  ScriptedFetch script;
  LogoImages images(script.fetch());
  for (const QString& address :
       {QStringLiteral("http://bank.test/logo.png"), QStringLiteral("file:///etc/passwd"),
        QStringLiteral("ftp://bank.test/logo.png"), QStringLiteral("https:///logo.png"), QStringLiteral(""),
        QStringLiteral("logo.png")}) {
    SCOPED_TRACE(address.toStdString());
    EXPECT_TRUE(images.image(address).isNull());
    EXPECT_TRUE(images.failed(address));
  }
  EXPECT_TRUE(script.asked.isEmpty());
}

TEST(LogoImages, AnImageIsFetchedOnceAndKeptByAddress) {
  ScriptedFetch script;
  LogoImages images(script.fetch());
  // A spy records only signals sent after it is made, so it has to exist before the reply is
  // called.
  QSignalSpy loaded(&images, &LogoImages::loaded);
  const QString address = QStringLiteral("https://bank.test/logo.png");
  EXPECT_TRUE(images.image(address).isNull());
  EXPECT_TRUE(images.image(address).isNull()) << "still on its way";
  // The second request joined the fetch already running. ASSERT also guards the takeFirst() below,
  // which must not be called on an empty list.
  ASSERT_EQ(script.asked.size(), 1);
  script.pending.takeFirst()(true, png(QSize(32, 32)), QStringLiteral("image/png"));
  ASSERT_EQ(loaded.size(), 1);
  EXPECT_EQ(loaded.first().first().toString(), address);
  EXPECT_EQ(images.image(address).size(), QSize(32, 32));
  EXPECT_EQ(script.asked.size(), 1) << "served from the cache";
}

TEST(LogoImages, WhatIsNoSaneImageReadsAsNoneAndIsNotAskedForAgain) {
  struct Case {
    const char* name;
    bool ok;
    QByteArray body;
    QString type;
  };
  const Case cases[] = {
      {"a failed fetch", false, {}, {}},
      {"not said to be an image", true, png(QSize(16, 16)), QStringLiteral("text/html")},
      {"said to be an image but is not", true, QByteArray("<html>hello</html>"), QStringLiteral("image/png")},
      {"too large a body", true, QByteArray(LogoImages::kMaxBytes + 1, 'x'), QStringLiteral("image/png")},
      {"too large a picture", true, png(QSize(LogoImages::kMaxSide + 1, 8)), QStringLiteral("image/png")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedFetch script;
    LogoImages images(script.fetch());
    // The pointer difference is the index of the case, so the addresses run from logo-0.png to
    // logo-4.png.
    const QString address = QStringLiteral("https://bank.test/logo-%1.png").arg(&c - cases);
    images.image(address);
    ASSERT_EQ(script.pending.size(), 1);
    script.pending.takeFirst()(c.ok, c.body, c.type);
    // This second image() call is what would start a new fetch if the refusal were not remembered;
    // the count of one below depends on it.
    EXPECT_TRUE(images.image(address).isNull());
    EXPECT_TRUE(images.failed(address));
    EXPECT_EQ(script.asked.size(), 1);
  }
}

TEST(LogoImages, TheNetworkFetchNeverOpensAPlainHttpConnection) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  LogoImages images;
  const QString address = QStringLiteral("http://127.0.0.1:%1/logo.png").arg(server.serverPort());
  EXPECT_TRUE(images.image(address).isNull());
  EXPECT_TRUE(images.failed(address));
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(server.waitForNewConnection(0));
}

TEST(LogoImages, ANetworkFetchThatFailsLeavesThePlaceholder) {
  // An https address on a port that does not speak TLS: the fetch fails.
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  // One signal may stand for several waiting connections, so the loop takes them until none is
  // left.
  QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
      // The answer is plain text where the client expects a TLS handshake, so the well-formed HTTP
      // reply inside is never read as one.
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 4\r\n\r\nabcd");
      socket->disconnectFromHost();
    }
  });
  LogoImages images;
  const QString address = QStringLiteral("https://127.0.0.1:%1/logo.png").arg(server.serverPort());
  EXPECT_TRUE(images.image(address).isNull());
  // Unlike the plain http address, this one passes the address check, so failure can come only
  // later, from the fetch itself.
  EXPECT_FALSE(images.failed(address)) << "on its way";
  ASSERT_TRUE(testing_support::waitUntil([&] { return images.failed(address); }, 20000));
  EXPECT_TRUE(images.image(address).isNull());
}

}  // namespace
