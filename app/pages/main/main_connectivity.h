// The main shell's side of the outside world: it follows the system's
// connectivity and the two real-time channels, closes both sockets when the
// network goes and reopens them when it returns, and keeps the status bar's
// network button.
//
// The button shows "network error" while there is no connection, and also
// while the trading account is logged in and one of the two channels has
// reported itself down; it shows "connected" again once the network is there
// and both channels are up.
//
// The sockets are reached through the SocketControl in the locator; without
// one, transitions still change the button and the flag but touch no socket.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>

#include "platform/network_monitor.h"

struct MainState;

class MainConnectivity : public QObject {
  Q_OBJECT
 public:
  // `tradingLoggedIn` answers whether the sockets are meant to be up at all
  // (they only are after the trading account logged in).
  MainConnectivity(MainState& state, std::function<bool()> tradingLoggedIn, QObject* parent = nullptr);
  ~MainConnectivity() override;

  // Reads the connectivity once, then follows its changes and the channels'.
  void start();
  // Stops following both.
  void stop();

  void updateNetwork(const platform::ConnectivityKinds& kinds);
  // Close or reopen both sockets, once per transition.
  void disConnect();
  void reConnect();

 signals:
  // The network button was set (the "network" rebuild).
  void networkChanged();

 private:
  void updateLinks();
  bool showsError() const { return offline_ || linksDown_; }
  void showStatus();

  MainState& state_;
  std::function<bool()> tradingLoggedIn_;
  QMetaObject::Connection networkStream_;
  QMetaObject::Connection linksStream_;
  // No connection by the last report of the monitor.
  bool offline_ = false;
  // A channel reported itself down while the trading account is logged in.
  bool linksDown_ = false;
};
