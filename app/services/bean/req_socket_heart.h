// The trade socket's heartbeat: the 16-byte header alone.
#pragma once

#include "utils/socket/interface.h"

class PulseData : public ISendable {
 public:
  // Type SYS_HEART_BEAT, empty body: 00 00 99 followed by thirteen zero bytes.
  std::optional<QByteArray> parse() const override;
  QString toString() const override;
};
