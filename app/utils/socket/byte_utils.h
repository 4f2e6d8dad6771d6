// The two frame layouts of the sockets.
//
// Trade frame: 16-byte header, then the body.
//   0-1   body length, 16-bit big-endian (read back as signed)
//   2     request type (a ReqType value)
//   3     status, 0 when the client writes
//   4-11  two reserved 32-bit words, zero
//   12-15 CRC-32 of the body only, 32-bit big-endian (0 for an empty body)
//
// Market-data frame: 8-byte header, then the body.
//   0-3   reserved, zero
//   4-7   body length, 32-bit big-endian (read back as signed)
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace google::protobuf {
class MessageLite;
}
namespace HqMsg {
class SubscribeHqReq;
}

class ByteUtils {
 public:
  static constexpr int kTradeHeaderSize = 16;
  static constexpr int kMarketHeaderSize = 8;

  // Longest trade body: the receiver reads the length as a signed 16-bit value.
  static constexpr qsizetype kMaxTradeBody = 32767;
  // Longest market-data body either side accepts. The header could announce
  // up to 2^31 - 1 bytes, but a pushed quote is a few hundred bytes and a
  // subscription a few kilobytes; a reader that believed any length would
  // buffer without bound on one corrupt header.
  static constexpr qsizetype kMaxMarketBody = 16 * 1024 * 1024;

  // The trade frame of `type` (0-255) around `message` (an empty body when
  // null). Nothing when the type is out of range, the message fails to encode
  // or its body is longer than kMaxTradeBody: a frame is never sent with a
  // truncated length.
  static std::optional<QByteArray> packageData(int type,
                                               const google::protobuf::MessageLite* message = nullptr);

  // The market-data frame around a subscription. Nothing when it fails to
  // encode or its body is longer than kMaxMarketBody.
  static std::optional<QByteArray> packageData2(const HqMsg::SubscribeHqReq& request);

  // The frame of `type` around already encoded body bytes (same refusals).
  static std::optional<QByteArray> tradeFrame(int type, const QByteArray& body);
  static std::optional<QByteArray> marketFrame(const QByteArray& body);

  // The message in the body of a whole trade frame (a reply, a push or a
  // request): the one place that skips the header. False when the frame is
  // shorter than its header or the body does not decode as `message`.
  static bool decodeTradeBody(QByteArrayView frame, google::protobuf::MessageLite& message);

  // Header fields of a whole frame as the readers see them; the caller
  // guarantees the header is complete.
  static qint16 tradeBodyLength(const char* header);
  static quint8 tradeType(const char* header);
  static quint8 tradeStatus(const char* header);
  static qint32 marketBodyLength(const char* header);
};
