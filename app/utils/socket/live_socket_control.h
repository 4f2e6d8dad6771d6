// The SocketControl of a running terminal: the real trade and market-data
// socket managers.
#pragma once

#include "utils/socket/socket_control.h"

class LiveSocketControl : public SocketControl {
  Q_OBJECT
 public:
  explicit LiveSocketControl(QObject* parent = nullptr);

  void connectAll() override;
  void reconnectTrade() override;
  void closeTrade() override;
  void reconnectMarket() override;
  void disconnectMarket() override;
  bool isTradeUp() const override;
  bool isMarketUp() const override;
};
