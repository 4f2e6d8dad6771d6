// Tab 2 of the settings dialog, 346 high: "系统显示语言", the language choice
// showing the stored preference (read anew at every build), and the note on
// restarting.
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/setting/setting_display/setting_display/setting_display_logic.h"

class QVBoxLayout;
class SelectLanguagePage;

class SettingDisplayPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 346;

  explicit SettingDisplayPage(QWidget* parent = nullptr);

  SettingDisplayLogic* logic() const { return logic_; }
  SelectLanguagePage* choice() const { return choice_; }

  // The stored language (0 when none is stored).
  static int checkLanguage() { return SettingDisplayLogic::storedLanguage(); }

 private:
  void rebuildChoice();

  QPointer<SettingDisplayLogic> logic_;
  QVBoxLayout* choiceHolder_;
  SelectLanguagePage* choice_ = nullptr;
};
