// Stand-in for the screen until it is built: its route, controller and page
// slot already exist.
#pragma once

#include "platform/controller.h"
#include "widgets/placeholder_page.h"

// Plain and observable values of the screen.
struct LoginState {};

class LoginLogic : public platform::Controller {
  Q_OBJECT
 public:
  LoginState& state() { return state_; }
 private:
  LoginState state_;
};

class LoginPage : public PlaceholderPage {
  Q_OBJECT
 public:
  LoginPage();

 private:
  LoginLogic& logic_;
};
