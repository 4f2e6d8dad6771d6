// Cuts whole frames out of a socket's byte stream, which arrives in chunks of
// any size: a frame may span many chunks and a chunk may hold many frames.
//
// Neither header carries a magic number or a check of its own, so a length
// that cannot be right (negative, or above the channel's maximum body) means
// the stream is out of step and no later byte can be trusted. The cutter then
// fails: it drops everything it holds, answers the frames that were complete
// before the bad header, reports the error, and refuses further input until
// reset(). The owning socket drops the connection and calls reset() before
// it reads from a new one. Memory is so bounded by one header plus the
// channel's maximum body.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class FrameCutter {
 public:
  struct Result {
    // Complete frames, header included, in arrival order.
    QList<QByteArray> frames;
    // Set when the stream went out of step (see above); empty otherwise.
    QString error;
  };

  virtual ~FrameCutter() = default;

  // Appends `chunk` and cuts every frame it completes.
  Result feed(QByteArrayView chunk);

  // Forgets buffered bytes and a past failure: for a new connection.
  void reset();

  // Bytes received and not yet part of a complete frame.
  qsizetype buffered() const { return buffer_.size() - start_; }
  bool failed() const { return failed_; }

  int headerSize() const { return headerSize_; }
  qsizetype maxBody() const { return maxBody_; }

 protected:
  FrameCutter(int headerSize, qsizetype maxBody);
  // The body length announced by a complete header (may be negative).
  virtual qint64 bodyLength(const char* header) const = 0;
  virtual QString channelName() const = 0;

 private:
  const int headerSize_;
  const qsizetype maxBody_;
  QByteArray buffer_;
  qsizetype start_ = 0;  // first unconsumed byte of buffer_
  bool failed_ = false;
};
