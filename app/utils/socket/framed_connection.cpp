/*
 * Bytes from the socket, or from feed(), pass through takeChunk() into the cutter, and receive()
 * hands the frames cut from them to the owner, a slice at a time. A connection attempt lives in
 * attempt_ until it succeeds; adopt() then makes it socket_ in place of the one before. Ending or
 * replacing the live connection runs forgetStream(), whose new generation_ tells a running
 * receive() or a queued slice that its stream is gone. Sockets and timers are released before
 * dropped() goes out, so a slot may start the next attempt from within it.
 */
#include "utils/socket/framed_connection.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>
#include <utility>

namespace {

// The clock is read after frames 8, 16, 24 and so on, so a slice may outlast kSliceMs by the time
// that up to eight frame handlers take.
constexpr unsigned kFramesPerClockRead = 8;

}  // namespace

FramedConnection::FramedConnection(std::unique_ptr<FrameCutter> cutter, FrameHandler onFrame, QObject* parent)
    : QObject(parent),
      cutter_(std::move(cutter)),
      onFrame_(std::move(onFrame)),
      connectTimer_(new QTimer(this)),
      stallTimer_(new QTimer(this)) {
  connectTimer_->setSingleShot(true);
  QObject::connect(connectTimer_, &QTimer::timeout, this, [this] {
    failAttempt(DropReason::ConnectTimeout, QStringLiteral("connect timed out"));
  });
  stallTimer_->setSingleShot(true);
  // A coarse timer may fire up to 5 % early: a line is never called stalled
  // before its time-out.
  stallTimer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(stallTimer_, &QTimer::timeout, this, [this] {
    dropStalled(QStringLiteral("a frame was left unfinished for %1ms").arg(stallTimeoutMs_));
  });
}

FramedConnection::~FramedConnection() = default;

QString FramedConnection::reasonText(DropReason reason) {
  switch (reason) {
    case DropReason::Error:
      return QStringLiteral("error");
    case DropReason::EndOfStream:
      return QStringLiteral("end of stream");
    case DropReason::BadFrame:
      return QStringLiteral("bad frame");
    case DropReason::ConnectFailed:
      return QStringLiteral("connect failed");
    case DropReason::ConnectTimeout:
      return QStringLiteral("connect timed out");
    case DropReason::Stalled:
      return QStringLiteral("stalled");
  }
  return {};
}

// True says only that an attempt began. connected() or dropped() tells how it ended, and neither
// comes after abandonAttempt().
bool FramedConnection::open(const QString& host, quint16 port, int timeoutMs) {
  if (attempt_) return false;
  auto* socket = new QTcpSocket(this);
  // Set before connectToHost(), so that the handlers below recognise the socket however early it
  // reports.
  attempt_ = socket;
  QObject::connect(socket, &QTcpSocket::connected, this, [this, socket] {
    if (attempt_ == socket) adopt(socket);
  });
  QObject::connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] {
    if (attempt_ == socket) failAttempt(DropReason::ConnectFailed, socket->errorString());
  });
  // Started before connectToHost(): a failure reported from within that call then stops the timer,
  // which could otherwise run on into a later attempt.
  if (timeoutMs > 0) connectTimer_->start(timeoutMs);
  socket->connectToHost(host, port);
  return true;
}

// The signals are cut first because abort() can emit disconnected() at once. Deletion is deferred
// because the caller may be running in a slot of this very socket.
void FramedConnection::retire(QTcpSocket* socket) {
  QObject::disconnect(socket, nullptr, this, nullptr);
  socket->abort();
  socket->deleteLater();
}

void FramedConnection::abandonAttempt() {
  connectTimer_->stop();
  QTcpSocket* socket = attempt_;
  attempt_ = nullptr;
  if (socket) retire(socket);
}

void FramedConnection::failAttempt(DropReason reason, const QString& error) {
  if (!attempt_) return;
  abandonAttempt();
  lastError_ = error;
  emit dropped(reason);
}

void FramedConnection::adopt(QTcpSocket* socket) {
  connectTimer_->stop();
  attempt_ = nullptr;
  // Removes the handlers made by open(): from here on an error means a lost connection, not a
  // failed attempt.
  QObject::disconnect(socket, nullptr, this, nullptr);
  // The connection this one replaces goes first.
  if (socket_) retire(socket_);
  // Needed even without an earlier connection, as feed() may have left an unfinished frame in the
  // cutter.
  forgetStream();
  socket_ = socket;
  // A peer gone without a word (a dead host, a dropped route) otherwise
  // leaves the connection open for ever.
  socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
  QObject::connect(socket, &QIODevice::readyRead, this, [this, socket] {
    // A pending slice reads on by itself, behind the bytes it has in hand.
    if (socket_ == socket && !slicePending_) receive();
  });
  QObject::connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] {
    if (socket_ == socket) lose(DropReason::Error, socket->errorString());
  });
  QObject::connect(socket, &QAbstractSocket::disconnected, this, [this, socket] {
    if (socket_ == socket) lose(DropReason::EndOfStream, QStringLiteral("end of stream"));
  });
  emit connected();
}

void FramedConnection::drop(DropReason reason, const QString& error) {
  if (!socket_) {
    forgetStream();
    return;
  }
  retire(socket_);
  socket_ = nullptr;
  forgetStream();
  lastError_ = error;
  emit dropped(reason);
}

void FramedConnection::lose(DropReason reason, const QString& error) {
  // Frames received before the end still reach the owner first.
  if (slicePending_) {
    // The first reason stands: a remote close reports an error and then disconnected(), which must
    // not turn Error into EndOfStream.
    if (!loss_) loss_ = Loss{reason, error};
    return;
  }
  drop(reason, error);
}

void FramedConnection::dropStalled(const QString& why) {
  if (!socket_) return;
  drop(DropReason::Stalled, why);
}

bool FramedConnection::keepsAlive() const {
  return socket_ && socket_->socketOption(QAbstractSocket::KeepAliveOption).toInt() != 0;
}

void FramedConnection::watchForStall() {
  // Reached when everything received has been cut, so buffered() counts just the bytes of an
  // unfinished frame. With none, the peer is between two frames and its silence is no stall.
  if (stallTimeoutMs_ > 0 && socket_ && cutter_->buffered() > 0) {
    stallTimer_->start(stallTimeoutMs_);  // from the last bytes that came
  } else {
    stallTimer_->stop();
  }
}

void FramedConnection::forgetStream() {
  stallTimer_->stop();
  ++generation_;
  // The cutter lets go of its view before chunk_, which it points into, is cleared. The frame
  // given to a handler may be freed here, so a handler must not read it after closing the
  // connection.
  cutter_->reset();
  chunk_.clear();
  backlog_.clear();
  slicePending_ = false;
  loss_.reset();
}

void FramedConnection::feed(const QByteArray& chunk) {
  if (backlog_.isEmpty()) backlog_ = chunk;  // shared, not copied
  else backlog_ += chunk;
  if (!slicePending_) receive();
}

// Called once next() has answered nothing: only then has the cutter finished with chunk_, which is
// overwritten here.
bool FramedConnection::takeChunk() {
  if (!backlog_.isEmpty()) {
    chunk_ = std::exchange(backlog_, QByteArray());
  } else if (socket_ && socket_->bytesAvailable() > 0) {
    chunk_ = socket_->readAll();
  } else {
    chunk_.clear();
    return false;
  }
  cutter_->feed(chunk_);
  return true;
}

// With framesPerTurn_ at 2, five waiting frames go out in turns of 2, 2 and 1. Four go out in two
// turns, and the third finds nothing and does not call the frames-end handler.
void FramedConnection::receive() {
  const quint64 generation = generation_;
  QElapsedTimer slice;
  slice.start();
  unsigned handed = 0;
  const auto framesEnd = [this, &handed] {
    if (handed > 0 && onFramesEnd_) onFramesEnd_();
  };
  for (;;) {
    const std::optional<QByteArrayView> frame = cutter_->next();
    if (!frame) {
      if (cutter_->failed()) {
        framesEnd();
        drop(DropReason::BadFrame, cutter_->error());
        return;
      }
      if (takeChunk()) continue;
      framesEnd();
      if (loss_) {
        // Copied out first, because drop() clears loss_ through forgetStream() while it still
        // needs the error text.
        const Loss loss = *std::exchange(loss_, std::nullopt);
        drop(loss.reason, loss.error);
        return;
      }
      watchForStall();
      return;
    }
    onFrame_(*frame);
    ++handed;
    // A handler may have ended or replaced the connection: the rest is void.
    if (generation_ != generation) {
      framesEnd();
      return;
    }
    if (framesPerTurn_ != 0 && handed == framesPerTurn_) break;
    // The clock is read every few frames: reading it costs about as much as
    // cutting a frame.
    if (handed % kFramesPerClockRead == 0 && slice.hasExpired(kSliceMs)) break;
  }
  framesEnd();
  // The slice is over: the rest waits behind whatever else the loop has to do.
  stallTimer_->stop();
  slicePending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this, generation] {
        // The stream of this slice has ended. slicePending_ may now speak for its successor, so it
        // is left alone.
        if (generation_ != generation) return;
        slicePending_ = false;
        receive();
      },
      Qt::QueuedConnection);
}

bool FramedConnection::write(const QByteArray& bytes) {
  // True means that the socket took the bytes into its care, not that the peer received them.
  if (!socket_) return false;
  socket_->write(bytes);
  return true;
}

// Frames still waiting for a later slice are discarded here, whereas lose() lets them out first.
void FramedConnection::close() {
  abandonAttempt();
  if (!socket_) return;
  retire(socket_);
  socket_ = nullptr;
  forgetStream();
}
