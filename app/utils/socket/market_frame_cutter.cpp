/*
 * Tells the base cutter the size of the market-data header and how to read the body length from
 * it.
 */
#include "utils/socket/market_frame_cutter.h"

#include "utils/socket/byte_utils.h"

MarketFrameCutter::MarketFrameCutter() : FrameCutter(ByteUtils::kMarketHeaderSize, ByteUtils::kMaxMarketBody) {}

qint64 MarketFrameCutter::bodyLength(const char* header) const {
  return ByteUtils::marketBodyLength(header);
}

QString MarketFrameCutter::channelName() const {
  return QStringLiteral("market-data");
}
