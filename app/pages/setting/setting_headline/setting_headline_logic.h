// The headline of the settings dialog: which tab is shown. Registered by the
// headline view while the dialog is open; a headline rebuilt in the same
// opening (after a language switch) finds it and keeps the tab.
#pragma once

#include "platform/controller.h"

struct SettingHeadlineState {
  static constexpr int kBasicInfo = 0;
  static constexpr int kAccountSafety = 1;
  static constexpr int kDisplay = 2;
  static constexpr int kVersion = 3;

  int segSelectIndex = kBasicInfo;
};

class SettingHeadlineLogic : public platform::Controller {
  Q_OBJECT
 public:
  SettingHeadlineState& state() { return state_; }

  // Shows tab `index` (again, when it is shown already: its page is built
  // anew).
  void changeIndex(int index) {
    state_.segSelectIndex = index;
    update();
  }

 private:
  SettingHeadlineState state_;
};
