/*
 * Feeds FrameCutter the trade channel's header size, body limit and length decoding, all taken
 * from ByteUtils.
 */
#include "utils/socket/trade_frame_cutter.h"

#include "utils/socket/byte_utils.h"

TradeFrameCutter::TradeFrameCutter() : FrameCutter(ByteUtils::kTradeHeaderSize, ByteUtils::kMaxTradeBody) {}

qint64 TradeFrameCutter::bodyLength(const char* header) const {
  return ByteUtils::tradeBodyLength(header);
}

QString TradeFrameCutter::channelName() const {
  return QStringLiteral("trade");
}
