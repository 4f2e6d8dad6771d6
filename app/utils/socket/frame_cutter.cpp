#include "utils/socket/frame_cutter.h"

FrameCutter::FrameCutter(int headerSize, qsizetype maxBody) : headerSize_(headerSize), maxBody_(maxBody) {}

FrameCutter::Result FrameCutter::feed(QByteArrayView chunk) {
  Result result;
  if (failed_) {
    result.error = QStringLiteral("%1 frame reader stopped after a bad length; reset it").arg(channelName());
    return result;
  }
  buffer_.append(chunk.data(), chunk.size());
  while (buffer_.size() - start_ >= headerSize_) {
    const char* header = buffer_.constData() + start_;
    const qint64 body = bodyLength(header);
    if (body < 0 || body > maxBody_) {
      result.error = QStringLiteral("%1 frame announces a body of %2 bytes (allowed 0 to %3)")
                         .arg(channelName())
                         .arg(body)
                         .arg(maxBody_);
      failed_ = true;
      buffer_.clear();
      start_ = 0;
      return result;
    }
    const qsizetype frameLength = headerSize_ + static_cast<qsizetype>(body);
    if (buffer_.size() - start_ < frameLength) break;
    result.frames.append(buffer_.mid(start_, frameLength));
    start_ += frameLength;
  }
  // Consumed bytes leave the buffer once per chunk, not once per frame, so a
  // chunk of many small frames costs linear time.
  if (start_ > 0) {
    buffer_.remove(0, start_);
    start_ = 0;
  }
  return result;
}

void FrameCutter::reset() {
  buffer_.clear();
  start_ = 0;
  failed_ = false;
}
