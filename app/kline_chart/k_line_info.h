// One K-line bar: prices, volume and stamp as the market-data server sends
// them, and the indicator values computed over the bar's list.
#pragma once

#include <QString>
#include <QtGlobal>

struct KLineInfo {
  qint64 time = 0;   // epoch milliseconds of the stamp (the end of its period once aligned)
  QString timeText;  // the stamp as 14 digits, yyyyMMddHHmmss
  double close = 0;
  double high = 0;
  double low = 0;
  double open = 0;
  qint64 volume = 0;

  double ma5 = 0, ma10 = 0, ma20 = 0, ma30 = 0;
  double dif = 0, dea = 0, macd = 0;
  double bollUpper = 0, bollMiddle = 0, bollLower = 0;
  double rsi = 0;
  double k = 0, d = 0, j = 0;
};
