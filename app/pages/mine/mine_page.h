// Stand-in for the screen until it is built: its route, controller and page
// slot already exist.
#pragma once

#include "platform/controller.h"
#include "widgets/placeholder_page.h"

// Plain and observable values of the screen.
struct MineState {};

class MineLogic : public platform::Controller {
  Q_OBJECT
 public:
  MineState& state() { return state_; }
 private:
  MineState state_;
};

class MinePage : public PlaceholderPage {
  Q_OBJECT
 public:
  MinePage();

 private:
  MineLogic& logic_;
};
