/*
 * Frames are built in two steps: encode() turns a protobuf message into bytes within a size limit,
 * then tradeFrame() or marketFrame() puts a header in front. A refusal in either step is passed on
 * as nothing, so the caller gets a whole frame or none. The header readers pick fields from the
 * same offsets without checking any length.
 */
#include "utils/socket/byte_utils.h"

#include <QtEndian>
#include <google/protobuf/message_lite.h>

// The .proto types are kept with the server records in services/protobuf/;
// framing a subscription needs its message type.
#include "services/protobuf/HqMsg.pb.h"
#include "utils/common/crc32.h"

namespace {

std::optional<QByteArray> encode(const google::protobuf::MessageLite& message, qsizetype maxBody) {
  const size_t size = message.ByteSizeLong();
  // Checked before the buffer is allocated. Both limits passed in fit an int, so the cast below
  // loses nothing.
  if (size > static_cast<size_t>(maxBody)) return std::nullopt;
  QByteArray body(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (!message.SerializeToArray(body.data(), static_cast<int>(body.size()))) return std::nullopt;
  return body;
}

}  // namespace

std::optional<QByteArray> ByteUtils::tradeFrame(int type, const QByteArray& body) {
  if (type < 0 || type > 255 || body.size() > kMaxTradeBody) return std::nullopt;
  QByteArray frame(kTradeHeaderSize, '\0');
  uchar* h = reinterpret_cast<uchar*>(frame.data());
  // A body of 300 bytes is announced as 0x01 0x2C.
  qToBigEndian<quint16>(static_cast<quint16>(body.size()), h);
  h[2] = static_cast<uchar>(type);
  h[3] = 0;
  qToBigEndian<quint32>(0, h + 4);
  qToBigEndian<quint32>(0, h + 8);
  qToBigEndian<quint32>(CRC32::ofBytes(body), h + 12);
  frame.append(body);
  return frame;
}

std::optional<QByteArray> ByteUtils::marketFrame(const QByteArray& body) {
  if (body.size() > kMaxMarketBody) return std::nullopt;
  QByteArray frame(kMarketHeaderSize, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(body.size()), reinterpret_cast<uchar*>(frame.data()) + 4);
  frame.append(body);
  return frame;
}

std::optional<QByteArray> ByteUtils::packageData(int type, const google::protobuf::MessageLite* message) {
  if (!message) return tradeFrame(type, QByteArray());
  auto body = encode(*message, kMaxTradeBody);
  if (!body) return std::nullopt;
  return tradeFrame(type, *body);
}

std::optional<QByteArray> ByteUtils::packageData2(const HqMsg::SubscribeHqReq& request) {
  auto body = encode(request, kMaxMarketBody);
  if (!body) return std::nullopt;
  return marketFrame(*body);
}

bool ByteUtils::decodeTradeBody(QByteArrayView frame, google::protobuf::MessageLite& message) {
  // A frame of exactly 16 bytes passes and is parsed as an empty body.
  if (frame.size() < kTradeHeaderSize) return false;
  const QByteArrayView body = frame.sliced(kTradeHeaderSize);
  return message.ParseFromArray(body.data(), static_cast<int>(body.size()));
}

// A first byte of 0x80 or more gives a negative length, which the caller must expect.
qint16 ByteUtils::tradeBodyLength(const char* header) {
  return qFromBigEndian<qint16>(header);
}

quint8 ByteUtils::tradeType(const char* header) {
  return static_cast<quint8>(header[2]);
}

quint8 ByteUtils::tradeStatus(const char* header) {
  return static_cast<quint8>(header[3]);
}

qint32 ByteUtils::marketBodyLength(const char* header) {
  return qFromBigEndian<qint32>(header + 4);
}
