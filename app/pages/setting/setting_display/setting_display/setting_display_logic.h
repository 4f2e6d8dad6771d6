// The controller of the display tab: the chosen language (0 simplified
// Chinese, 1 English) and its switch, which takes effect at once for every
// translated text, is kept in the preference "language" for the next start
// and is announced with EventLanguage.
#pragma once

#include "platform/controller.h"

struct SettingDisplayState {
  static constexpr int kChinese = 0;
  static constexpr int kEnglish = 1;

  int languageIndex = kChinese;
};

class SettingDisplayLogic : public platform::Controller {
  Q_OBJECT
 public:
  SettingDisplayState& state() { return state_; }

  // Switches the language to `index`: the locale, the preference, the event,
  // then the tab's own redraw.
  void getLanguageButton(int index);

  // The stored choice; 0 when none is stored.
  static int storedLanguage();

 private:
  SettingDisplayState state_;
};
