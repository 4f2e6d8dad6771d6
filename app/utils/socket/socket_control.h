// What the shell, the login screen and the session do to the two real-time
// channels, found through the locator (Get::find<SocketControl>()) so a test
// can put its own. The live one drives SocketManager and MQSocketManager.
#pragma once

#include <QObject>

class SocketControl : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~SocketControl() override = default;

  // After a successful trading-account login: the trade socket, then the
  // market-data socket, without waiting for either.
  virtual void connectAll() = 0;

  // The trade socket's counted reconnect, and its close for good.
  virtual void reconnectTrade() = 0;
  virtual void closeTrade() = 0;
  // The market-data socket's reconnect (disconnect, then connect), and its
  // disconnect.
  virtual void reconnectMarket() = 0;
  virtual void disconnectMarket() = 0;

  // Whether each channel has a live connection right now.
  virtual bool isTradeUp() const = 0;
  virtual bool isMarketUp() const = 0;

 signals:
  // Either channel came up or went down.
  void linksChanged();
};
