// The login screen of route "/login": the picture on the left, the current
// step on the right (rebuilt whenever the step changes), and the title strip
// that drags and closes the window across the top. Constructing the page
// registers a fresh LoginLogic; the route's removal removes it again.
#pragma once

#include <QWidget>

#include "pages/login/login_logic.h"

class LoginWindowButtons;

class LoginPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWindowWidth = 620;
  static constexpr int kWindowHeight = 421;

  LoginPage();

  LoginLogic& logic() const { return logic_; }
  // The step page shown now (TdEmailLoginPage, TdAccountLoginPage or
  // TdEmailQuickLoginPage).
  QWidget* currentStep() const { return step_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showStep();
  static void onReady();

  LoginLogic& logic_;
  QWidget* stepHolder_;
  QWidget* step_ = nullptr;
  LoginWindowButtons* windowButtons_;
};
