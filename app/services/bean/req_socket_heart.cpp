/*
 * Encodes the heartbeat from its message type alone, with no protobuf request to fill.
 */
#include "services/bean/req_socket_heart.h"

#include "services/protobuf/OmsTradeApi.pb.h"
#include "utils/socket/byte_utils.h"

std::optional<QByteArray> PulseData::parse() const {
  return ByteUtils::packageData(SYS_HEART_BEAT);
}

QString PulseData::toString() const {
  return QStringLiteral("PulseData");
}
