// The first route ("/"): a picture filling the window and, at its foot, the
// start-up progress bar. Its constructor registers the SplashLogic, which
// starts the start-up work at once.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "pages/splash/splash_logic.h"

class SplashPage : public QWidget {
  Q_OBJECT
 public:
  SplashPage();

  // The bar: 4 px high across the whole width, a white track and, from the
  // left, a fill of progress x 620 / 100 px.
  static constexpr int kBarHeight = 4;
  static constexpr int kBarFullWidth = 620;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SplashLogic& logic_;
  QPixmap background_;
};
