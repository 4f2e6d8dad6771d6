// The first route ("/"): a picture filling the window and, at its foot, the
// start-up progress bar. Its constructor registers the SplashLogic, which
// starts the start-up work at once. When a start-up request fails, a line
// above the bar names what did not load, with a retry and a quit button.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "pages/splash/splash_logic.h"

class YouButtonPage;

class SplashPage : public QWidget {
  Q_OBJECT
 public:
  SplashPage();

  // The bar: 4 px high across the whole width, a white track and, from the
  // left, a fill of progress x 620 / 100 px.
  static constexpr int kBarHeight = 4;
  static constexpr int kBarFullWidth = 620;

  // What failed, one sentence per failed step; empty while nothing has.
  QString failureText() const;
  YouButtonPage* retryButton() const { return retry_; }
  YouButtonPage* quitButton() const { return quit_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void showFailure();
  QRect failureRect() const;

  SplashLogic& logic_;
  QPixmap background_;
  YouButtonPage* retry_;
  YouButtonPage* quit_;
};
