// The "me" page's controller: registered once while a "me" page lives (a
// page built while one is registered takes that one); it holds the page's
// tab selection.
#pragma once

#include "pages/mine/mine_state.h"
#include "platform/controller.h"

class MineLogic : public platform::Controller {
  Q_OBJECT
 public:
  MineState& state() { return state_; }

  // Selects tab `index` and shows its page at once. Selecting the tab shown
  // changes nothing, so its page is not reloaded.
  void changeListType(int index);

 private:
  MineState state_;
};
