#include "utils/socket/order_reply.h"

// The .proto types are kept with the server records in services/protobuf/;
// the socket reads the replies with them.
#include "services/protobuf/OmsTradeApi.pb.h"
#include "utils/socket/byte_utils.h"

OrderReply OrderReply::fromFrame(QByteArrayView frame) {
  OrderResp reply;
  if (!ByteUtils::decodeTradeBody(frame, reply)) return {.readable = false, .errorCode = kNoReply};
  return {.msgId = reply.msgid(),
          .orderId = reply.orderid(),
          .errorCode = reply.errorcode(), .errorMsg = QString::fromStdString(reply.errormsg())};
}

OrderReply OrderReply::noReply(qint64 msgId) {
  return {.msgId = msgId, .errorCode = kNoReply, .errorMsg = QStringLiteral("服务请求失败（网络异常）")};
}
