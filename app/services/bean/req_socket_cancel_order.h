// Cancels one order on the trade socket.
#pragma once

#include "utils/socket/interface.h"

struct StockCancelOrderInfo {
  qint64 userId = 0;
  qint64 orderNo = 0;   // the order to cancel
  int cancelType = 2;   // not sent: the cancel always goes out with type 2
  int tradeMode = 1;    // not sent: the cancel always goes out with mode 1
};

class StockCancelOrderSendData : public ISendable {
 public:
  explicit StockCancelOrderSendData(StockCancelOrderInfo orderInfo);

  // Type ST_OP_CANCEL with a CancelReq: a fresh msgId, unitId = userId,
  // orderId = orderNo, operatorNo = userId, cancelType 2, tradeMode 1,
  // userId; agentAccount and internalCancel unset.
  std::optional<QByteArray> parse() const override;
  QString toString() const override;

  const StockCancelOrderInfo& orderInfo() const { return orderInfo_; }

 private:
  StockCancelOrderInfo orderInfo_;
};
