// A SocketControl for tests: counts what is asked of the two channels and
// touches no socket. Put it in the locator with
// Get::put<SocketControl>(std::unique_ptr<SocketControl>(new RecordingSocketControl())).
#pragma once

#include "utils/socket/socket_control.h"

namespace testing_support {

class RecordingSocketControl : public SocketControl {
 public:
  int connects = 0;
  int tradeReconnects = 0;
  int tradeCloses = 0;
  int marketReconnects = 0;
  int marketDisconnects = 0;
  bool tradeUp = false;
  bool marketUp = false;

  void clear() { connects = tradeReconnects = tradeCloses = marketReconnects = marketDisconnects = 0; }

  void connectAll() override { ++connects; }
  void reconnectTrade() override { ++tradeReconnects; }
  void closeTrade() override { ++tradeCloses; }
  void reconnectMarket() override { ++marketReconnects; }
  void disconnectMarket() override { ++marketDisconnects; }
  bool isTradeUp() const override { return tradeUp; }
  bool isMarketUp() const override { return marketUp; }
};

}  // namespace testing_support
