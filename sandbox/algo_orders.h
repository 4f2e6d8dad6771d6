// An algorithmic order (TWAP, VWAP, trigger) as the sandbox keeps it. The
// trading API checks, advances and lists them (algo_orders.cpp); their child
// orders go through the order book like any other order.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace sandbox {

struct AlgoOrder {
  qint64 id = 0;
  qint64 userId = 0;
  int algoType = 1;          // 1 TWAP, 2 VWAP, 3 trigger
  qint64 instrumentId = 0;
  int priceType = 1;         // 1 limit, 2 market
  QString price;             // as sent: a limit price, or "1"/"2" for the rival level
  qint64 quantity = 0;
  int tradeType = 1;         // 1 buy, 2 sell
  QString trigger;           // ">", ">=", "<", "<=" (trigger orders)
  double triggerPrice = 0;
  QDateTime start;
  QDateTime end;
  QDateTime createdAt;
  qint64 sent = 0;           // quantity sent as child orders
  int slicesSent = 0;
  QList<qint64> childOrders; // order numbers in the book
  int status = 1;            // 1 running, 2 finished, 3 stopped
  QString mark;
};

}  // namespace sandbox
