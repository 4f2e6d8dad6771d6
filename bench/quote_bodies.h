// Pushed quote bodies for the benchmarks: HqMsgReq carrying a YsHqInfo with
// a five-level book, over `keys` Shanghai keys (600000_XSHG, ...) in turn.
#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <vector>

#include "services/protobuf/HqMsg.pb.h"

namespace bench_data {

inline QList<QByteArray> quoteBodies(int count, int keys = 500) {
  QList<QByteArray> bodies;
  bodies.reserve(count);
  for (int i = 0; i < count; ++i) {
    HqMsg::HqMsgReq push;
    HqMsg::YsHqInfo* q = push.mutable_yshqinfo();
    q->set_contractno1(QByteArray::number(600000 + i % keys).append("_XSHG").toStdString());
    q->set_tapidtstamp("2024-01-02 10:15:30.250");
    // Each key's price changes from one of its quotes to the next.
    const double last = 10.0 + (i % 97) * 0.01;
    q->set_qlastprice(last);
    q->set_qopeningprice(last - 0.05);
    q->set_qhighprice(last + 0.2);
    q->set_qlowprice(last - 0.3);
    q->set_qlimitupprice(last * 1.1);
    q->set_qlimitdownprice(last * 0.9);
    q->set_qtotalqty(1000000 + i);
    q->set_qtotalturnover(1.2e8 + i);
    q->set_qaverageprice(last - 0.01);
    for (int level = 0; level < 5; ++level) {
      q->add_qbidprice(last - 0.01 * (level + 1));
      q->add_qbidqty(100 * (level + 1));
      q->add_qaskprice(last + 0.01 * (level + 1));
      q->add_qaskqty(200 * (level + 1));
    }
    q->set_qpreclosingprice(last - 0.12);
    q->set_qchangerate(1.25);
    q->set_qchangevalue(0.12);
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
