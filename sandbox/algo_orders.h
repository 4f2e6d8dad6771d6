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
  int status = kWaiting;
  bool stopped = false;      // ended by a stop or a refusal, not by finishing
  QString mark;

  // The statuses the terminal tells apart: waiting (nothing sent yet: it may
  // be stopped), running (child orders sent: they may be looked at, and
  // stopped with the unfilled ones cancelled), ended (finished or stopped).
  static constexpr int kWaiting = 1;
  static constexpr int kRunning = 2;
  static constexpr int kEnded = 3;

  bool live() const { return status != kEnded; }
  void conclude(bool byStop, const QString& why) {
    status = kEnded;
    stopped = byStop;
    if (byStop) mark = why;
  }
};

}  // namespace sandbox
