/*
 * Packs routing keys and two flags into one quote request, built anew from the stored fields on
 * each parse() call.
 */
#include "services/bean/mq_socket_sub.h"

#include "services/protobuf/HqMsg.pb.h"
#include "utils/socket/byte_utils.h"

MQSubscribe::MQSubscribe(QStringList stockCode, int control, int realtime)
    : stockCode_(std::move(stockCode)), control_(control), realtime_(realtime) {}

std::optional<QByteArray> MQSubscribe::parse() const {
  HqMsg::SubscribeHqReq request;
  // An empty list adds no codes, and the request is still packed with its two flags.
  for (const QString& key : stockCode_) request.add_stockcode(key.toStdString());
  request.set_control(control_);
  request.set_realtime(realtime_);
  return ByteUtils::packageData2(request);
}

QString MQSubscribe::toString() const {
  return QStringLiteral("MQSubscribe{stockCode: [%1], control: %2, realtime: %3}")
      .arg(stockCode_.join(QStringLiteral(", ")))
      .arg(control_)
      .arg(realtime_);
}
