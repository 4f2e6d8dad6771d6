#include "utils/socket/order_reply.h"

// The .proto types are kept with the server records in services/protobuf/;
// the socket reads the replies with them.
#include "services/protobuf/OmsTradeApi.pb.h"
#include "utils/socket/byte_utils.h"

OrderReply OrderReply::fromFrame(QByteArrayView frame) {
  OrderResp reply;
  if (!ByteUtils::decodeTradeBody(frame, reply)) {
    OrderReply unreadable;
    unreadable.readable = false;
    unreadable.errorCode = kNoReply;
    return unreadable;
  }
  return {.msgId = reply.msgid(),
          .orderId = reply.orderid(),
          .errorCode = reply.errorcode(),
          .errorMsg = QString::fromStdString(reply.errormsg())};
}

OrderReply OrderReply::noReply(qint64 msgId) {
  OrderReply reply;
  reply.msgId = msgId;
  reply.errorCode = kNoReply;
  reply.errorMsg = QStringLiteral("服务请求失败（网络异常）");
  return reply;
}
