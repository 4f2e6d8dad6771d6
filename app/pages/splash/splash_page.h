// The first route: the splash screen. It stays at the bottom of the route
// stack for the whole run, so its controller (and the caches it will hold)
// stays registered.
#pragma once

#include <QWidget>

#include "platform/controller.h"
#include "platform/rx.h"

class QProgressBar;

struct SplashState {
  // Start-up progress in per cent.
  platform::Rx<int> progress{0};
};

class SplashLogic : public platform::Controller {
  Q_OBJECT
 public:
  SplashState& state() { return state_; }

 private:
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
