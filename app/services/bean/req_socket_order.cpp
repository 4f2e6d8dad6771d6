/*
 * Encodes a stock order as a trade-socket frame, from the copy of the order info taken at
 * construction.
 */
#include "services/bean/req_socket_order.h"

#include "services/bean/socket_msg_id.h"
#include "services/protobuf/OmsTradeApi.pb.h"
#include "utils/socket/byte_utils.h"

StockOrderSendData::StockOrderSendData(trade_socket::StockOrderInfo orderInfo) : orderInfo_(orderInfo) {}

std::optional<QByteArray> StockOrderSendData::parse() const {
  OrderReq request;
  // Drawn inside parse(), so the id belongs to the encoded message and not to this object.
  request.set_msgid(nextSocketMsgId());
  request.set_unitid(orderInfo_.userId);
  request.set_stockid(orderInfo_.stockId);
  request.set_orderdirection(orderInfo_.direction);
  request.set_orderqty(orderInfo_.qty);
  request.set_pricetype(2);
  request.set_orderprice(orderInfo_.price);
  // Comes from its own input, unlike the cancel request, which sends the user id as operator
  // number.
  request.set_operatorno(orderInfo_.operatorNo);
  request.set_ordertype(orderInfo_.orderType);
  request.set_trademode(1);
  request.set_userid(orderInfo_.userId);
  return ByteUtils::packageData(ST_OP_ORDER, &request);
}

QString StockOrderSendData::toString() const {
  return QStringLiteral("StockOrderSendData");
}
