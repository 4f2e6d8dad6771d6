// A stock order sent on the trade socket.
//
// The order input lives in namespace trade_socket: the order list has a row
// record of the same name StockOrderInfo, and the two must never meet.
#pragma once

#include "utils/socket/interface.h"

namespace trade_socket {

struct StockOrderInfo {
  qint64 stockId = 0;
  int qty = 0;  // shares
  double price = 0;
  qint64 userId = 0;
  int direction = 0;  // 1 buy, 2 sell
  qint64 operatorNo = 0;
  int priceType = 2;  // not sent: the order always goes out with price type 2
  int orderType = 0;  // 5 from an order form, 9 closing a position
};

}  // namespace trade_socket

class StockOrderSendData : public ISendable {
 public:
  explicit StockOrderSendData(trade_socket::StockOrderInfo orderInfo);

  // Type ST_OP_ORDER with an OrderReq: a fresh msgId, unitId = userId,
  // stockId, orderDirection, orderQty, priceType 2, orderPrice, operatorNo,
  // orderType, tradeMode 1, userId; agentAccount and algorithmId unset.
  std::optional<QByteArray> parse() const override;
  QString toString() const override;

  const trade_socket::StockOrderInfo& orderInfo() const { return orderInfo_; }

 private:
  trade_socket::StockOrderInfo orderInfo_;
};
