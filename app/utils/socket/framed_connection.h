// One framed TCP channel as both sockets use it: at most one connection
// attempt, at most one live connection, and the frame cutter of that
// connection.
//
// Guarantees the owners build on:
// - A connection that an attempt replaces is closed first, silently (no
//   dropped()); nothing of it (bytes, errors, end of stream) ever reaches its
//   successor, and each connection starts with an empty receive buffer.
// - dropped() comes at most once per connection or attempt, and the
//   connection is already released when it comes: an error, the server's end
//   of the stream, a stream out of step (an impossible length in a header:
//   nothing after it can be trusted), a stall (a frame begun and not finished
//   within the stall time-out, or the owner finding the peer silent), a
//   failed attempt or one that timed out.
// - Every connection asks the system for TCP keep-alive, so that a peer that
//   vanished without a word ends the connection with an error.
// - close() never emits dropped(): an explicit close is not a drop.
// - Frames reach the owner's frame handler in arrival order, each as a view
//   that is valid during the call only (nothing is copied per frame).
// - A frame handler may close or replace the connection: the frames still
//   cut from the old connection's chunk are then not delivered.
// - The receive path yields: once it has handed out frames for kSliceMs, or
//   as many frames as the owner takes in one turn (setFramesPerTurn()), it
//   leaves the rest of what was received for a later turn of the event loop,
//   so that a flood of frames never holds the loop for long. Frames keep
//   their order across the turns, and when the connection ends meanwhile,
//   the frames received before its end are handed out before dropped().
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "utils/socket/frame_cutter.h"

class QTcpSocket;
class QTimer;

class FramedConnection : public QObject {
  Q_OBJECT
 public:
  enum class DropReason {
    Error,           // the socket reported an error (a remote close included)
    EndOfStream,     // the connection ended without an error
    BadFrame,        // the stream went out of step
    ConnectFailed,   // the attempt was refused or failed
    ConnectTimeout,  // the attempt took longer than its time-out
    Stalled,         // the peer went quiet in the middle of a frame, or owes an answer
  };
  Q_ENUM(DropReason)

  // Called with every complete frame, header included.
  using FrameHandler = std::function<void(QByteArrayView frame)>;
  // Called when the receive path stops handing out frames for now (nothing
  // more is in hand, its slice is over, or the connection ended) after it
  // handed out at least one: the frames of one turn are all in, and an
  // owner that gathers them can pass them on together. It comes before
  // dropped().
  using FramesEndHandler = std::function<void()>;

  // How long the receive path hands out frames before it yields to the loop.
  static constexpr int kSliceMs = 10;

  FramedConnection(std::unique_ptr<FrameCutter> cutter, FrameHandler onFrame, QObject* parent = nullptr);
  ~FramedConnection() override;

  // Starts an attempt to host:port and returns at once; `timeoutMs` > 0 ends
  // it after that long. An attempt already under way is kept (false).
  bool open(const QString& host, quint16 port, int timeoutMs = 0);

  void setFramesEndHandler(FramesEndHandler handler) { onFramesEnd_ = std::move(handler); }
  // At most `frames` frames a turn of the receive path; 0, the default, sets
  // no bound but the slice's time.
  void setFramesPerTurn(unsigned frames) { framesPerTurn_ = frames; }

  // Writes to the live connection; false when there is none.
  bool write(const QByteArray& bytes);

  // Cuts `chunk` as though the live connection had received it (the receive
  // path of a socket, and benchmarks of it, without a peer): behind what was
  // received before, and sliced like it. A stream out of step drops the live
  // connection; without one it only empties the buffer.
  void feed(const QByteArray& chunk);

  // A frame begun and then left without a byte for this long drops the
  // connection (Stalled); 0 waits for ever. Applies from the next bytes on.
  void setStallTimeoutMs(int ms) { stallTimeoutMs_ = ms; }
  // The owner found the peer silent (an answer it owes never came): drops the
  // live connection as Stalled. Nothing without one.
  void dropStalled(const QString& why);

  // Abandons an attempt under way, without closing the live connection.
  void abandonAttempt();
  // Abandons the attempt and closes the live connection, without dropped().
  void close();

  bool isConnecting() const { return !attempt_.isNull(); }
  bool isOpen() const { return !socket_.isNull(); }
  // The live connection has TCP keep-alive on (as the system reports it).
  bool keepsAlive() const;

  // Text of the last drop (the socket's error string or the cutter's error).
  const QString& lastError() const { return lastError_; }

  static QString reasonText(DropReason reason);

 signals:
  // A new connection is up (it may have replaced one).
  void connected();
  // The attempt or the live connection is gone (see above).
  void dropped(FramedConnection::DropReason reason);

 private:
  void adopt(QTcpSocket* socket);
  void failAttempt(DropReason reason, const QString& error);
  void drop(DropReason reason, const QString& error);
  // The live connection ended: dropped at once, or once the frames it
  // delivered before its end have been handed out.
  void lose(DropReason reason, const QString& error);
  void retire(QTcpSocket* socket);
  // Everything of the stream in hand is forgotten: a connection ends or
  // begins.
  void forgetStream();
  // Hands out the frames received so far, for at most one slice.
  void receive();
  // Runs the stall clock while a frame waits for its rest.
  void watchForStall();
  // The next received bytes to cut; false when there are none.
  bool takeChunk();

  std::unique_ptr<FrameCutter> cutter_;
  FrameHandler onFrame_;
  FramesEndHandler onFramesEnd_;
  QByteArray chunk_;           // the bytes the cutter is cutting
  QByteArray backlog_;         // bytes fed and not yet cut
  bool slicePending_ = false;  // the rest waits for a later turn of the loop
  struct Loss {
    DropReason reason;
    QString error;
  };
  std::optional<Loss> loss_;  // how the connection ended, while frames still wait
  QTimer* connectTimer_;
  QTimer* stallTimer_;
  int stallTimeoutMs_ = 0;
  unsigned framesPerTurn_ = 0;
  QPointer<QTcpSocket> attempt_;
  QPointer<QTcpSocket> socket_;
  quint64 generation_ = 0;  // changes whenever the live connection ends or is replaced
  QString lastError_;
};
