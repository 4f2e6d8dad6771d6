// Made-up instruments and their quote data for the chart pictures: three
// stocks (Hong Kong, US, Shanghai), a day of intraday minutes, 120 daily bars
// and pushed quotes, all deterministic.
#pragma once

#include <QDate>
#include <QDateTime>

#include "services/bean/resp_stock_kline.h"
#include "services/protobuf/HqMsg.pb.h"

namespace quote_fixtures {

struct Instrument {
  const char* key;
  int id;
  const char* code;
  const char* zhName;
  const char* enName;
  const char* marketNo;
  int type;
  const char* hours;
  const char* currency;
  double preClose;
};

inline const Instrument kInstruments[] = {
    {"hk", 9001, "00873", "港湾航运", "Harbor Shipping", "103", 1, "09:30-12:00|13:00-16:00", "HKD", 48.35},
    {"us", 9002, "QVX", "Quay Vista", "Quay Vista", "105", 2, "21:30-23:59|00:00-04:00", "USD", 131.2},
    {"sh", 9003, "600417", "云峰新材", "Cloud Peak Materials", "101", 3, "09:30-11:30|13:00-15:00", "CNY", 12.46},
};

// The intraday minutes of `s` up to 70 % of its trading time on `day`.
RespStockMinute intraday(const Instrument& s, const QDate& day);
// 120 daily bars ending on `day`, newest first as the server sends them.
RespStockKLine dailyBars(const Instrument& s, const QDate& day);
// The quote of `step` seconds after `start`.
HqMsg::YsHqInfo quoteOf(const Instrument& s, const QDateTime& start, int step);

}  // namespace quote_fixtures
