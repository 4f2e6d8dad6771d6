// The records of the trade lists' benchmarks: a busy month's fee records of
// the capital flow, a day's orders, and a large account's positions.
#pragma once

#include <QList>
#include <QString>

#include "services/bean/resp_fund_details.h"
#include "services/bean/resp_stock_order_list.h"
#include "services/bean/resp_stock_position_list.h"

namespace bench_data {

// Builds made-up records for list benchmarks, with each field computed from the index alone or
// from the index and the count. Nothing is random, so the same arguments give the same records in
// each run. Remainders with different periods vary the values from row to row while keeping them
// in plausible ranges. Fee records come as a whole list; orders and positions are made one at a
// time, and the caller chooses the indexes.
inline QList<FundDetailsInfo> feeRecords(int count) {
  QList<FundDetailsInfo> records;
  records.reserve(count);
  for (int i = 0; i < count; ++i) {
    FundDetailsInfo r;
    r.currency = QStringLiteral("HKD");
    // Runs from 50.00 to 179.99: record 1 gets 50.37.
    r.money = QString::number(50 + (i * 37 % 13000) / 100.0, 'f', 2);
    r.typestr = QStringLiteral("交易佣金");
    r.statusStr = i % 7 ? QStringLiteral("成功") : QStringLiteral("处理中");
    // Days stop at 28 and then start over, so a long list is not in date order. Record 30 gets
    // 2026-12-03 10:30:00.
    r.tradeTime = QStringLiteral("2026-12-%1 10:%2:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10,
                                                                                                        QLatin1Char('0'));
    r.stockName = QStringLiteral("股票%1").arg(i);
    r.stockCode = QString::number(100000 + i);
    records.append(std::move(r));
  }
  return records;
}

// The i-th of `count` orders of the day.
inline StockOrderInfo orderAt(int i, int count) {
  static const char* const kStates[] = {"2", "6", "7", "8", "9"};
  StockOrderInfo order;
  order.orderNo = 100000 + i;
  // Scatters the codes so that they do not rise with the order number: of 1,000 orders, the first
  // three get 600000, 600919 and 600838. The count must not be zero, and the product must fit an
  // int, which holds up to i = 271181.
  order.contractNo = QString::number(600000 + (i * 7919) % count);
  order.contractName = QStringLiteral("股票%1").arg(i);
  order.currency = QStringLiteral("CNY");
  order.tradeFlagStr = i % 2 ? QStringLiteral("买入") : QStringLiteral("卖出");
  order.status = QString::fromLatin1(kStates[i % 5]);
  order.statusStr = QStringLiteral("状态") + order.status;
  order.orderPrice = 10 + (i * 37 % 1000) / 100.0;
  order.orderAmount = 100 * (1 + i * 13 % 50);
  // The amount is a multiple of 100, so half of it is exact: order 4 has 300 shares and 150 dealt,
  // whatever its status.
  order.dealAmount = order.orderAmount / 2;
  order.avgPrice = order.orderPrice;
  order.typeStr = QStringLiteral("普通委托");
  // Hours run from 09 to 14; order 61 gets 10:01:07.
  order.orderDate = QStringLiteral("2026-12-15 %1:%2:%3")
                        .arg(9 + i % 6, 2, 10, QLatin1Char('0'))
                        .arg(i % 60, 2, 10, QLatin1Char('0'))
                        .arg(i * 7 % 60, 2, 10, QLatin1Char('0'));
  order.dModifyTime = order.orderDate;
  order.innerCode = order.contractNo + QStringLiteral("_XSHG");
  return order;
}

// The i-th position: a Shanghai holding, every fifth of them short.
inline StockPositionInfo positionAt(int i) {
  StockPositionInfo p;
  p.no = QString::number(500000 + i);
  p.contractNo = QString::number(600000 + i);
  p.contractName = QStringLiteral("股票%1").arg(i);
  p.openType = i % 5 == 0 ? 2 : 1;
  p.openTypeStr = p.openType == 1 ? QStringLiteral("多") : QStringLiteral("空");
  p.currentPrice = 10 + (i % 300) / 100.0;
  p.currency = QStringLiteral("CNY");
  p.avgPrice = 10;
  p.holdCount = 100 * (1 + i % 40);
  p.availableCount = p.holdCount;
  p.marketCode = QStringLiteral("SH");
  // Needs the price and the count set above: position 7 holds 800 shares at 10.07, worth 8056.
  p.totalValue = p.currentPrice * double(p.holdCount);
  p.stockId = 1 + i;
  p.type = 3;
  p.innerCode = p.contractNo + QStringLiteral("_XSHG");
  p.beginCount = p.holdCount;
  // Uses a fixed 10.8 per share and does not follow currentPrice.
  p.hkdTotalValue = 10.8 * double(p.holdCount);
  p.stockType = 1 + i % 3;
  p.marginRate = 0.3;
  p.lastprice = 9.9;
  return p;
}

}  // namespace bench_data
