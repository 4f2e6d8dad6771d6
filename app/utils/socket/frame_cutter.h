// Cuts whole frames out of a socket's byte stream, which arrives in chunks of
// any size: a frame may span many chunks and a chunk may hold many frames.
//
// Cutting copies nothing on the common path. feed() lends the cutter a
// chunk; next() answers its frames one by one as views into that chunk. Only
// a frame that began in an earlier chunk is assembled in the cutter's own
// buffer (and answered as a view into it), and only the incomplete tail of a
// chunk is kept once next() has answered every complete frame. A view stays
// valid until the next call of feed(), next() or reset().
//
// Neither header carries a magic number or a check of its own, so a length
// that cannot be right (negative, or above the channel's maximum body) means
// the stream is out of step and no later byte can be trusted. The cutter then
// fails: next() has answered the frames that were complete before the bad
// header, drops everything it holds, answers nothing more and ignores
// further input until reset(); error() says why. The owning socket drops the
// connection and calls reset() before it reads from a new one. Memory is so
// bounded by one header plus the channel's maximum body.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

class FrameCutter {
 public:
  virtual ~FrameCutter() = default;

  // Lends `chunk` to the cutter: the caller keeps its bytes alive until
  // next() has answered nothing. The rest of an earlier chunk must have been
  // cut first (next() answered nothing).
  void feed(QByteArrayView chunk);
  // The next complete frame, header included, in arrival order; nothing once
  // the chunk is used up (its incomplete tail is then kept) or the stream
  // went out of step (failed()).
  std::optional<QByteArrayView> next();
  // Bytes lent to the cutter that next() has not yet looked at.
  bool hasInput() const { return !input_.isEmpty(); }

  // Forgets buffered bytes, the chunk in hand and a past failure: for a new
  // connection.
  void reset();

  // Bytes received and not yet handed out as part of a frame.
  qsizetype buffered() const { return buffer_.size() - start_ + input_.size(); }
  bool failed() const { return !error_.isEmpty(); }
  // Why the stream went out of step; empty while it has not.
  const QString& error() const { return error_; }

  int headerSize() const { return headerSize_; }
  qsizetype maxBody() const { return maxBody_; }

 protected:
  FrameCutter(int headerSize, qsizetype maxBody);
  // The body length announced by a complete header (may be negative).
  virtual qint64 bodyLength(const char* header) const = 0;
  virtual QString channelName() const = 0;

 private:
  // The length of the frame whose header starts at `header`, or nothing
  // (and the cutter failed) when the header cannot be right.
  std::optional<qsizetype> frameLength(const char* header);
  // Moves bytes of the buffer's frame in from the input until the buffer
  // holds `wanted` of them; false when the input ran out first.
  bool fillBuffer(qsizetype wanted);
  void fail(qint64 body);

  const int headerSize_;
  const qsizetype maxBody_;
  // The bytes of a frame begun in an earlier chunk; once that frame is
  // handed out, start_ moves past it and the next call empties the buffer.
  QByteArray buffer_;
  qsizetype start_ = 0;
  // The part of the lent chunk not yet cut.
  QByteArrayView input_;
  QString error_;
};
