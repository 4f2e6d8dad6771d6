// Subscribes to or unsubscribes from quotes on the market-data socket.
#pragma once

#include <QStringList>

#include "utils/socket/interface.h"

class MQSubscribe : public ISendable {
 public:
  // `stockCode`: routing keys (inner codes), sent in this order, duplicates
  // kept. `control`: 1 subscribe, 0 unsubscribe. `realtime`: 1 real-time,
  // 0 delayed quotes.
  MQSubscribe(QStringList stockCode, int control, int realtime);

  // The market-data frame around a SubscribeHqReq.
  std::optional<QByteArray> parse() const override;
  // "MQSubscribe{stockCode: [a, b], control: 1, realtime: 1}"
  QString toString() const override;

  const QStringList& stockCode() const { return stockCode_; }
  int control() const { return control_; }
  int realtime() const { return realtime_; }

 private:
  QStringList stockCode_;
  int control_;
  int realtime_;
};
