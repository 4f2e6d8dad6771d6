// One intraday point: the price and volume of one minute, the day's average
// price up to it, its change against the previous close, and RSI(7).
#pragma once

#include <QString>
#include <QtGlobal>

struct MinuteInfo {
  qint64 time = 0;   // epoch milliseconds of the minute's stamp
  QString timeText;  // the stamp as 14 digits, yyyyMMddHHmmss
  double price = 0;
  qint64 volume = 0;
  double avgPrice = 0;
  double changePercent = 0;  // of the previous close, 2 decimals
  double change = 0;         // price minus the previous close
  double rsi = 0;
};
