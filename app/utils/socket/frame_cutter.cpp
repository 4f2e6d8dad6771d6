#include "utils/socket/frame_cutter.h"

#include <algorithm>

namespace {

// An empty buffer keeps up to this much room, so that frames split between
// chunks are assembled without allocating; the room of a larger frame is
// given back.
constexpr qsizetype kKeptRoom = 64 * 1024;

}  // namespace

FrameCutter::FrameCutter(int headerSize, qsizetype maxBody) : headerSize_(headerSize), maxBody_(maxBody) {}

void FrameCutter::feed(QByteArrayView chunk) {
  Q_ASSERT(input_.isEmpty());
  if (failed()) return;
  input_ = chunk;
}

std::optional<QByteArrayView> FrameCutter::next() {
  if (failed()) return std::nullopt;
  if (buffer_.size() > start_) {
    // A frame begun in an earlier chunk: completed in the buffer.
    if (!fillBuffer(headerSize_)) return std::nullopt;
    const std::optional<qsizetype> length = frameLength(buffer_.constData() + start_);
    if (!length || !fillBuffer(*length)) return std::nullopt;
    const QByteArrayView frame(buffer_.constData() + start_, *length);
    start_ += *length;
    return frame;
  }
  if (!buffer_.isEmpty()) {
    if (buffer_.capacity() > kKeptRoom) buffer_ = QByteArray();
    buffer_.resize(0);
    start_ = 0;
  }
  if (input_.size() >= headerSize_) {
    const std::optional<qsizetype> length = frameLength(input_.data());
    if (!length) return std::nullopt;
    if (input_.size() >= *length) {
      const QByteArrayView frame = input_.first(*length);
      input_ = input_.sliced(*length);
      return frame;
    }
  }
  // The incomplete tail waits for the next chunk.
  fillBuffer(input_.size());
  return std::nullopt;
}

bool FrameCutter::fillBuffer(qsizetype wanted) {
  const qsizetype have = buffer_.size() - start_;
  if (have >= wanted) return true;
  const qsizetype taken = std::min(wanted - have, input_.size());
  buffer_.append(input_.data(), taken);
  input_ = input_.sliced(taken);
  return have + taken >= wanted;
}

std::optional<qsizetype> FrameCutter::frameLength(const char* header) {
  const qint64 body = bodyLength(header);
  if (body < 0 || body > maxBody_) {
    fail(body);
    return std::nullopt;
  }
  return headerSize_ + static_cast<qsizetype>(body);
}

void FrameCutter::fail(qint64 body) {
  error_ = QStringLiteral("%1 frame announces a body of %2 bytes (allowed 0 to %3)")
               .arg(channelName())
               .arg(body)
               .arg(maxBody_);
  buffer_.clear();
  start_ = 0;
  input_ = {};
}

void FrameCutter::reset() {
  buffer_.clear();
  start_ = 0;
  input_ = {};
  error_.clear();
}
