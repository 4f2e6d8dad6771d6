// A framed connection against a peer on 127.0.0.1 that hangs: a frame begun
// and left unfinished drops the connection once the stall time-out has
// passed without a byte, while a frame that keeps coming, or a quiet line
// between whole frames, is no stall. Every connection asks for TCP
// keep-alive, so a peer that vanished without a word ends it too.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

#include "support/test_helpers.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/framed_connection.h"
#include "utils/socket/trade_frame_cutter.h"

namespace {

using testing_support::spin;
using testing_support::waitUntil;

constexpr int kStallMs = 300;

class FramedConnectionStallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    ASSERT_NO_FATAL_FAILURE(open());
  }

  // A fresh connection to the peer.
  void open() {
    frames_.clear();
    drops_.clear();
    connection_ = std::make_unique<FramedConnection>(
        std::make_unique<TradeFrameCutter>(), [this](QByteArrayView frame) { frames_.append(frame.toByteArray()); });
    connection_->setStallTimeoutMs(kStallMs);
    QObject::connect(connection_.get(), &FramedConnection::dropped, connection_.get(),
                     [this](FramedConnection::DropReason reason) { drops_.append(reason); });
    connection_->open(QStringLiteral("127.0.0.1"), server_.serverPort());
    ASSERT_TRUE(waitUntil([&] { return connection_->isOpen() && server_.hasPendingConnections(); }));
    peer_ = server_.nextPendingConnection();
  }

  // Writes `bytes` from the peer.
  void send(const QByteArray& bytes) {
    peer_->write(bytes);
    peer_->flush();
  }

  QTcpServer server_;
  QTcpSocket* peer_ = nullptr;
  std::unique_ptr<FramedConnection> connection_;
  QList<QByteArray> frames_;
  QList<FramedConnection::DropReason> drops_;
};

const QByteArray kFrame = *ByteUtils::tradeFrame(15, QByteArray(40, 'f'));

TEST_F(FramedConnectionStallTest, EveryConnectionAsksForKeepAlive) { EXPECT_TRUE(connection_->keepsAlive()); }

TEST_F(FramedConnectionStallTest, AFrameLeftUnfinishedDropsTheConnectionAfterTheStallTimeOut) {
  struct Case {
    const char* name;
    qsizetype sent;  // bytes of the frame the peer writes before it hangs
  };
  // Inside the header, and inside the body.
  for (const Case c : {Case{"header", 9}, Case{"body", 30}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(open());
    QElapsedTimer clock;
    clock.start();
    send(kFrame + kFrame.first(c.sent));
    ASSERT_TRUE(waitUntil([&] { return frames_.size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return !drops_.isEmpty(); }, 10000));
    EXPECT_GE(clock.elapsed(), kStallMs);
    EXPECT_EQ(drops_, QList<FramedConnection::DropReason>{FramedConnection::DropReason::Stalled});
    EXPECT_FALSE(connection_->isOpen());
    EXPECT_TRUE(connection_->lastError().contains(QStringLiteral("unfinished"))) << connection_->lastError().toStdString();
    // The peer sees the connection end.
    EXPECT_TRUE(waitUntil([&] { return peer_->state() == QAbstractSocket::UnconnectedState; }));
  }
}

TEST_F(FramedConnectionStallTest, AFrameThatKeepsComingAndAQuietLineBetweenFramesAreNoStall) {
  // A frame trickled a few bytes at a time: each piece comes well inside
  // the time-out, though the whole takes several time-outs.
  const QByteArray slow = *ByteUtils::tradeFrame(15, QByteArray(12, 's'));
  QElapsedTimer clock;
  clock.start();
  for (qsizetype at = 0; at < slow.size(); at += 4) {
    send(slow.mid(at, 4));
    spin(kStallMs / 3);
  }
  ASSERT_TRUE(waitUntil([&] { return frames_.size() == 1; }));
  EXPECT_GT(clock.elapsed(), kStallMs * 2);
  EXPECT_EQ(frames_[0], slow);

  // Nothing at all between whole frames is a quiet line, not a stall.
  spin(kStallMs * 3);
  send(kFrame);
  ASSERT_TRUE(waitUntil([&] { return frames_.size() == 2; }));
  EXPECT_TRUE(drops_.isEmpty());
  EXPECT_TRUE(connection_->isOpen());
}

TEST_F(FramedConnectionStallTest, TheOwnerCanDropASilentPeerAsStalled) {
  connection_->dropStalled(QStringLiteral("no answer"));
  EXPECT_EQ(drops_, QList<FramedConnection::DropReason>{FramedConnection::DropReason::Stalled});
  EXPECT_EQ(connection_->lastError(), QStringLiteral("no answer"));
  EXPECT_FALSE(connection_->isOpen());
  // Without a connection it does nothing.
  connection_->dropStalled(QStringLiteral("again"));
  EXPECT_EQ(drops_.size(), 1);
}

}  // namespace
