/*
 * Encodes the cancelling of one order as a trade-socket frame, filled from the stored order info
 * when parse() runs.
 */
#include "services/bean/req_socket_cancel_order.h"

#include "services/bean/socket_msg_id.h"
#include "services/protobuf/OmsTradeApi.pb.h"
#include "utils/socket/byte_utils.h"

StockCancelOrderSendData::StockCancelOrderSendData(StockCancelOrderInfo orderInfo) : orderInfo_(orderInfo) {}

std::optional<QByteArray> StockCancelOrderSendData::parse() const {
  CancelReq request;
  // The id is taken per call, so parsing one object twice yields two separate messages rather than
  // a repeat.
  request.set_msgid(nextSocketMsgId());
  request.set_unitid(orderInfo_.userId);
  request.set_orderid(orderInfo_.orderNo);
  request.set_operatorno(orderInfo_.userId);
  request.set_canceltype(2);
  request.set_trademode(1);
  request.set_userid(orderInfo_.userId);
  return ByteUtils::packageData(ST_OP_CANCEL, &request);
}

QString StockCancelOrderSendData::toString() const {
  return QStringLiteral("StockCancelOrderSendData");
}
