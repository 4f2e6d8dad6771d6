// Stand-in for the screen until it is built: its route, controller and page
// slot already exist.
#pragma once

#include "platform/controller.h"
#include "widgets/placeholder_page.h"

class MessageLogic : public platform::Controller {
  Q_OBJECT
 public:
};

class MessagePage : public PlaceholderPage {
  Q_OBJECT
 public:
  MessagePage();

 private:
  MessageLogic& logic_;
};
