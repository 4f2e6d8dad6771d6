/*
 * Builds and parses the binary frames of both socket services. The writers put a zero-filled
 * header before the body; the cutter gathers received chunks in a buffer and hands out whole
 * frames from its front. One chunk may complete several frames, so a caller appends, calls
 * `next()` until it gives nothing, then looks at `broken()`.
 */
#include "socket_frames.h"

#include <zlib.h>

namespace sandbox {

namespace {

// The most significant byte goes first: 300 in two bytes becomes 0x01, 0x2C.
void putBigEndian(QByteArray& bytes, int offset, quint32 value, int size) {
  for (int i = 0; i < size; ++i) bytes[offset + i] = char((value >> (8 * (size - 1 - i))) & 0xFF);
}

quint32 readBigEndian(const QByteArray& bytes, int offset, int size) {
  quint32 value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | quint8(bytes.at(offset + i));
  return value;
}

}  // namespace

quint32 crc32Of(const QByteArray& bytes) {
  return quint32(::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

QByteArray tradeFrame(int type, int status, const QByteArray& body) {
  QByteArray frame(kTradeHeaderSize, '\0');
  putBigEndian(frame, 0, quint32(body.size()) & 0xFFFF, 2);
  frame[2] = char(type & 0xFF);
  frame[3] = char(status & 0xFF);
  putBigEndian(frame, 12, body.isEmpty() ? 0 : crc32Of(body), 4);
  return frame + body;
}

QByteArray marketFrame(const QByteArray& body) {
  QByteArray frame(kMarketHeaderSize, '\0');
  putBigEndian(frame, 4, quint32(body.size()), 4);
  return frame + body;
}

std::optional<QByteArray> FrameCutter::next() {
  if (broken_) return std::nullopt;
  const bool trade = layout_ == Layout::Trade;
  const int header = trade ? kTradeHeaderSize : kMarketHeaderSize;
  if (buffer_.size() < header) return std::nullopt;
  // The length is read as signed, so 0xFFFF in a trade header becomes -1 and breaks the stream
  // instead of waiting for 65535 bytes.
  const qint64 length = trade ? qint64(qint16(readBigEndian(buffer_, 0, 2))) : qint64(qint32(readBigEndian(buffer_, 4, 4)));
  if (length < 0 || (!trade && length > kMaxMarketBody)) {
    broken_ = true;
    buffer_.clear();
    return std::nullopt;
  }
  // Nothing is removed before the whole frame is there; a partial one is measured again on the
  // next call.
  if (buffer_.size() < header + length) return std::nullopt;
  QByteArray frame = buffer_.left(int(header + length));
  buffer_.remove(0, int(header + length));
  if (trade) {
    // A client that fills the check field (all do, 0 for an empty body) must fill it right.
    const quint32 check = readBigEndian(frame, 12, 4);
    if (check != 0 && check != crc32Of(frame.mid(kTradeHeaderSize))) {
      broken_ = true;
      buffer_.clear();
      return std::nullopt;
    }
  }
  return frame;
}

}  // namespace sandbox
