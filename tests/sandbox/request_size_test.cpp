// Request bodies over the sandbox's 32 MiB cap, sent over a raw socket: they
// are refused with 413 before they are kept, whether the length is announced
// or the body comes in chunks, and the sandbox serves the next request.
#include <gtest/gtest.h>

#include <QFile>
#include <QTcpSocket>

#include "support/sandbox_http.h"
#include "support/sandbox_process.h"

namespace {

using sandbox_test::Json;

constexpr qint64 kMiB = qint64(1) << 20;
constexpr qint64 kCap = 32 * kMiB;

// A line "<name>: <n> kB" of /proc/<pid>/status, in bytes.
qint64 memoryFigure(qint64 pid, const QByteArray& name) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(name + ':')) return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
  }
  return -1;
}

struct Upload {
  qint64 sent = 0;   // body bytes handed to the connection
  QByteArray reply;  // everything the server answered
};

// Sends `head`, then 1 MiB pieces of body (as chunks when `chunked`) until
// `offered` bytes are out or the server has answered; then reads the answer
// until the server closes.
Upload upload(quint16 port, const QByteArray& head, qint64 offered, bool chunked) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  Upload result;
  if (!socket.waitForConnected(5000)) return result;
  socket.write(head);
  const QByteArray piece(kMiB, 'x');
  const QByteArray chunk = QByteArray::number(kMiB, 16) + "\r\n" + piece + "\r\n";
  while (result.sent < offered && socket.state() == QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) {
    socket.write(chunked ? chunk : piece);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) {
    }
    result.sent += kMiB;
    socket.waitForReadyRead(1);
  }
  while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000)) {
  }
  result.reply = socket.readAll();
  return result;
}

QByteArray head(const QByteArray& lengthHeader) {
  return "POST /FinanceAppAPI/user/userLogin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
         lengthHeader + "\r\n\r\n";
}

TEST(SandboxRequestSize, BodiesOverTheCapAreRefusedBeforeTheyAreKept) {
  testing_support::SandboxProcess sandbox(HCWT_SANDBOX_EXE);
  ASSERT_TRUE(sandbox.start({.instruments = 60})) << sandbox.error().toStdString();
  const qint64 pid = sandbox.processId();
  const qint64 before = memoryFigure(pid, "VmRSS");
  ASSERT_GT(before, 0);

  struct Case {
    const char* name;
    QByteArray lengthHeader;
    bool chunked;
    qint64 mostSent;  // what the client gets to send before the refusal reaches it
  };
  const Case cases[] = {
      // Refused on the head alone: hardly any of the 400 MiB leaves the client.
      {"announced", "Content-Length: " + QByteArray::number(400 * kMiB), false, 16 * kMiB},
      // Counted as it comes: refused a little past the cap.
      {"chunked", "Transfer-Encoding: chunked", true, kCap + 16 * kMiB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Upload sent = upload(sandbox.businessPort(), head(c.lengthHeader), 400 * kMiB, c.chunked);
    EXPECT_TRUE(sent.reply.startsWith("HTTP/1.1 413")) << sent.reply.left(200).toStdString();
    EXPECT_LT(sent.sent, c.mostSent);
  }

  // Neither body was kept: the server grew by far less than what was offered.
  const qint64 peak = memoryFigure(pid, "VmHWM");
  EXPECT_LT(peak - before, 3 * kCap) << "grew from " << before << " to a peak of " << peak;

  sandbox_test::SandboxHttp http;
  EXPECT_EQ(http.post(sandbox.businessUrl(), QStringLiteral("FinanceAppAPI/trade/queryRate")).json["code"], "0");
}

}  // namespace
