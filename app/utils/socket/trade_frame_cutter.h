// Frame cutter of the trade socket: 16-byte header whose first two bytes give
// the body length as signed 16-bit big-endian (0 to 32767 bytes).
#pragma once

#include "utils/socket/frame_cutter.h"

class TradeFrameCutter : public FrameCutter {
 public:
  TradeFrameCutter();

 protected:
  qint64 bodyLength(const char* header) const override;
  QString channelName() const override;
};
