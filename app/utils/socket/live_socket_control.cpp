/*
 * Passes each order on to the trade or market-data manager and merges their linkChanged() signals
 * into one linksChanged(); it keeps no link state, so a listener learns from isTradeUp() and
 * isMarketUp() how things stand.
 */
#include "utils/socket/live_socket_control.h"

#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"

LiveSocketControl::LiveSocketControl(QObject* parent) : SocketControl(parent) {
  // Either channel coming up or going down changes what the shell shows.
  QObject::connect(&SocketManager::getInstance(), &SocketManager::linkChanged, this, [this] { emit linksChanged(); });
  QObject::connect(&MQSocketManager::getInstance(), &MQSocketManager::linkChanged, this,
                   [this] { emit linksChanged(); });
}

void LiveSocketControl::connectAll() {
  SocketManager::getInstance().connect();
  MQSocketManager::getInstance().connect();
}

void LiveSocketControl::reconnectTrade() { SocketManager::getInstance().reconnect(); }
void LiveSocketControl::closeTrade() { SocketManager::getInstance().closeSocket(); }
void LiveSocketControl::reconnectMarket() { MQSocketManager::getInstance().reconnect(); }
void LiveSocketControl::disconnectMarket() { MQSocketManager::getInstance().disconnect(); }

bool LiveSocketControl::isTradeUp() const {
  return SocketManager::getInstance().socketStatus() == SocketStatusConnected;
}

// Only an established connection counts: while disconnect() runs the status is closing, and the
// channel is already reported as down.
bool LiveSocketControl::isMarketUp() const {
  return MQSocketManager::getInstance().connectStatus() == ConnectStatusEnum::connect;
}
