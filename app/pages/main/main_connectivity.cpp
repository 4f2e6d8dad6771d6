/*
 * Turns network reports and channel reports into one status button and into closing or reopening
 * the sockets. Network reports arrive through updateNetwork, channel reports through updateLinks;
 * each keeps its own flag, and the button shows the error while either is set. The shared state's
 * reconnect flag must be set before start, as it tells whether the sockets count as open.
 */
#include "pages/main/main_connectivity.h"

#include <QDebug>

#include "pages/main/main_state.h"
#include "platform/get.h"
#include "utils/socket/socket_control.h"

namespace {

SocketControl* sockets() { return platform::Get::tryFind<SocketControl>(); }

}  // namespace

MainConnectivity::MainConnectivity(MainState& state, std::function<bool()> tradingLoggedIn, QObject* parent)
    : QObject(parent), state_(state), tradingLoggedIn_(std::move(tradingLoggedIn)) {}

MainConnectivity::~MainConnectivity() { stop(); }

void MainConnectivity::start() {
  platform::NetworkMonitor& monitor = platform::NetworkMonitor::instance();
  monitor.checkConnectivity([this](const platform::ConnectivityKinds& kinds) { updateNetwork(kinds); },
                            [](const QString& error) { qWarning().noquote() << "network:" << error; });
  networkStream_ = connect(&monitor, &platform::NetworkMonitor::connectivityChanged, this,
                           [this](const platform::ConnectivityKinds& kinds) { updateNetwork(kinds); });
  // The channels are only judged once they report: right after the login
  // they may still be connecting.
  if (SocketControl* control = sockets()) {
    linksStream_ = connect(control, &SocketControl::linksChanged, this, &MainConnectivity::updateLinks);
  }
}

// May run twice, on closing and again from the destructor: disconnecting an ended or empty
// connection does nothing.
void MainConnectivity::stop() {
  disconnect(networkStream_);
  disconnect(linksStream_);
}

void MainConnectivity::updateNetwork(const platform::ConnectivityKinds& kinds) {
  offline_ = kinds.contains(platform::ConnectivityKind::None);
  if (offline_) {
    disConnect();
    showStatus();
  } else {
    showStatus();
    reConnect();
  }
  emit networkChanged();
}

// The flag is true while the sockets count as open, so repeated offline reports close them once.
void MainConnectivity::disConnect() {
  if (!state_.reconnect) return;
  if (SocketControl* control = sockets()) {
    control->disconnectMarket();
    control->closeTrade();
  }
  state_.reconnect = false;
}

void MainConnectivity::reConnect() {
  if (state_.reconnect) return;
  if (SocketControl* control = sockets()) {
    control->reconnectMarket();
    control->reconnectTrade();
  }
  state_.reconnect = true;
}

void MainConnectivity::updateLinks() {
  const SocketControl* control = sockets();
  // Logged in with trade up and market down gives !(true && false), so down is true. Logged out,
  // or without a SocketControl, it is false.
  const bool down = control && tradingLoggedIn_ && tradingLoggedIn_() && !(control->isTradeUp() && control->isMarketUp());
  if (down == linksDown_) return;
  linksDown_ = down;
  showStatus();
  emit networkChanged();
}

void MainConnectivity::showStatus() {
  state_.networkStatusBtn = showsError() ? state_.networkErrorBtn : state_.networkConnectedBtn;
}
