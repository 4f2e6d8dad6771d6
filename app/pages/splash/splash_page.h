// The first route: the splash screen. It stays at the bottom of the route
// stack for the whole run, so its controller (and the caches it will hold)
// stays registered.
#pragma once

#include <QWidget>

#include "platform/controller.h"
#include "platform/rx.h"
#include "services/bean/resp_services_config.h"

class QProgressBar;

struct SplashState {
  // Start-up progress in per cent.
  platform::Rx<int> progress{0};
};

class SplashLogic : public platform::Controller {
  Q_OBJECT
 public:
  SplashState& state() { return state_; }

  // Asks the configuration host(s) of this run's environment for the
  // services configuration: in production the production host, on its
  // failure the first fallback, on that one's failure the second, each at
  // once and once only; QA and development ask their one host; any other
  // environment asks nothing. The first success goes to handleServiceConfig.
  void getServicesConfig();
  // Sets ServerEndpoints::current() from the entries "tradestock",
  // "hqsocket", "financeappapi" and "hqdataapistc" (exact names; a later
  // entry of the same name wins; other names are ignored), then announces
  // endpointsReady. An entry of those four whose `svr_port` is not a decimal
  // integer stops the start-up: nothing is set, nothing is announced.
  void handleServiceConfig(const RespServicesConfig& config);

 signals:
  // The endpoints are set: the application data can be loaded.
  void endpointsReady();

 private:
  void getOnlineServicesConfig(int hostIndex);

  SplashState state_;
};

class SplashPage : public QWidget {
  Q_OBJECT
 public:
  SplashPage();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SplashLogic& logic_;
  QProgressBar* progress_;
};
