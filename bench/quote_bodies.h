// Pushed quote bodies for the benchmarks: HqMsgReq carrying a YsHqInfo with
// a five-level book, over `keys` Shanghai keys (600000_XSHG, ...) in turn.
#pragma once

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "services/protobuf/HqMsg.pb.h"

namespace bench_data {

// The quotes come as a market sends them: every quote of a key carries a new
// time (one second after that key's quote before it), a total volume and
// turnover that grow, and a price that walks a cent or two either way from
// its last one. The stream never repeats itself, so nothing a list keeps
// from one quote (a text, a picture of it) serves a later one for free.
inline QList<QByteArray> quoteBodies(int count, int keys = 500) {
  QList<QByteArray> bodies;
  bodies.reserve(count);
  struct Walk {
    double last = 10.0;
    qint64 volume = 1000000;
    double turnover = 1.2e8;
  };
  std::vector<Walk> walks(static_cast<std::size_t>(keys));
  std::uint32_t seed = 20240102;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int i = 0; i < count; ++i) {
    Walk& w = walks[std::size_t(i % keys)];
    const int round = i / keys;
    // -2 to +2 cents, never below 1.00.
    w.last = std::max(1.0, std::round((w.last + (int(next() % 5) - 2) * 0.01) * 100) / 100);
    const qint64 traded = 100 * (1 + next() % 50);
    w.volume += traded;
    w.turnover += double(traded) * w.last;
    // From 09:30:00 on, one second a round, with the milliseconds of the
    // quote's own moment.
    const int second = 9 * 3600 + 30 * 60 + round;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2024-01-02 %02d:%02d:%02d.%03d", (second / 3600) % 24, second / 60 % 60,
                  second % 60, int(next() % 1000));
    HqMsg::HqMsgReq push;
    HqMsg::YsHqInfo* q = push.mutable_yshqinfo();
    q->set_contractno1(QByteArray::number(600000 + i % keys).append("_XSHG").toStdString());
    q->set_tapidtstamp(stamp);
    const double last = w.last;
    q->set_qlastprice(last);
    q->set_qlastqty(traded);
    q->set_qopeningprice(9.95);
    q->set_qhighprice(std::max(10.2, last));
    q->set_qlowprice(std::min(9.7, last));
    q->set_qlimitupprice(11.0);
    q->set_qlimitdownprice(9.0);
    q->set_qtotalqty(w.volume);
    q->set_qtotalturnover(w.turnover);
    q->set_qaverageprice(w.turnover / double(w.volume));
    for (int level = 0; level < 5; ++level) {
      q->add_qbidprice(last - 0.01 * (level + 1));
      q->add_qbidqty(100 * (1 + next() % 90));
      q->add_qaskprice(last + 0.01 * (level + 1));
      q->add_qaskqty(100 * (1 + next() % 90));
    }
    q->set_qpreclosingprice(9.88);
    q->set_qchangerate((last - 9.88) / 9.88 * 100);
    q->set_qchangevalue(last - 9.88);
    q->set_qmoneytype("CNY");
    bodies.append(QByteArray::fromStdString(push.SerializeAsString()));
  }
  return bodies;
}

// The bare decode: every body parsed into one reused message; answers the
// sum of the last prices so the work cannot be optimised away.
inline double decodeEach(HqMsg::HqMsgReq& push, const QList<QByteArray>& bodies) {
  double sum = 0;
  for (const QByteArray& body : bodies) {
    push.Clear();
    if (push.ParseFromArray(body.constData(), static_cast<int>(body.size()))) sum += push.yshqinfo().qlastprice();
  }
  return sum;
}

// Every body decoded into a quote of its own, as the pushes deliver them.
inline std::vector<std::shared_ptr<const HqMsg::YsHqInfo>> decodeAll(const QList<QByteArray>& bodies) {
  std::vector<std::shared_ptr<const HqMsg::YsHqInfo>> quotes;
  quotes.reserve(bodies.size());
  for (const QByteArray& body : bodies) {
    HqMsg::HqMsgReq push;
    push.ParseFromArray(body.constData(), static_cast<int>(body.size()));
    quotes.push_back(std::make_shared<HqMsg::YsHqInfo>(push.yshqinfo()));
  }
  return quotes;
}

}  // namespace bench_data
