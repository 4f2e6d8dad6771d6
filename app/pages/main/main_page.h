// Stand-in for the screen until it is built: its route, controller and page
// slot already exist.
#pragma once

#include "platform/controller.h"
#include "widgets/placeholder_page.h"

// Plain and observable values of the screen.
struct MainState {};

class MainLogic : public platform::Controller {
  Q_OBJECT
 public:
  MainState& state() { return state_; }
 private:
  MainState state_;
};

class MainPage : public PlaceholderPage {
  Q_OBJECT
 public:
  MainPage();

 private:
  MainLogic& logic_;
};
