// Frame cutter of the market-data socket: 8-byte header whose bytes 4-7 give
// the body length as signed 32-bit big-endian, accepted from 0 up to
// ByteUtils::kMaxMarketBody. The handler decodes the bytes after the header.
#pragma once

#include "utils/socket/frame_cutter.h"

class MarketFrameCutter : public FrameCutter {
 public:
  MarketFrameCutter();

 protected:
  qint64 bodyLength(const char* header) const override;
  QString channelName() const override;
};
