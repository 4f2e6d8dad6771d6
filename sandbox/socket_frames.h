// The two frame layouts of the socket services, written and cut on the
// server's side: trade frames (16-byte header: body length as 16-bit
// big-endian, type, status, eight reserved bytes, CRC-32 of the body) and
// market-data frames (8-byte header: four zero bytes, body length as 32-bit
// big-endian).
#pragma once

#include <QByteArray>
#include <optional>

namespace sandbox {

inline constexpr int kTradeHeaderSize = 16;
inline constexpr int kMarketHeaderSize = 8;
// What a client may send on the market-data channel; more is taken for garbage.
inline constexpr int kMaxMarketBody = 1 << 20;

quint32 crc32Of(const QByteArray& bytes);
QByteArray tradeFrame(int type, int status, const QByteArray& body = {});
QByteArray marketFrame(const QByteArray& body);

// Cuts frames out of one connection's byte stream.
class FrameCutter {
 public:
  enum class Layout { Trade, Market };
  explicit FrameCutter(Layout layout) : layout_(layout) {}

  void append(const QByteArray& chunk) { buffer_.append(chunk); }
  // The next complete frame (header included), or nothing until more bytes
  // arrive. Sets `broken` (and gives nothing) on a length no client writes
  // (negative, or too large) or a trade body whose CRC does not match the one
  // in its header: the stream cannot be trusted after that.
  std::optional<QByteArray> next();
  bool broken() const { return broken_; }

 private:
  Layout layout_;
  QByteArray buffer_;
  bool broken_ = false;
};

// Fields of a trade header.
inline int tradeType(const QByteArray& frame) { return quint8(frame.at(2)); }
inline int tradeStatus(const QByteArray& frame) { return quint8(frame.at(3)); }

}  // namespace sandbox
