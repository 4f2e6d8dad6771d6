// The settings dialog: a panel of 528 x 416 under the title bar "设置", with
// the headline below it (four tab buttons and the page of the chosen tab).
// The main window opens it with the dialog layer's default barrier, so a
// click beside it closes it.
//
// The headline and the tab pages register their controllers while the dialog
// is open; they live as long as the dialog and go with it, so every opening
// starts on the first tab with fresh controllers.
#pragma once

#include "widgets/dialog_frame.h"

class BaseDialogTitleBar;
class QAbstractButton;
class SettingHeadlinePage;

class SettingDialog : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 528;
  static constexpr int kHeight = 416;

  explicit SettingDialog(QWidget* parent = nullptr);
  ~SettingDialog() override;

  SettingHeadlinePage* headline() const { return headline_; }
  QAbstractButton* closeButton() const;
  QString title() const;

  // The logouts of the tabs: restores a maximised window when asked to,
  // closes the settings dialog when it is the topmost dialog (their own
  // dialogs have closed by then) and signs out through the session (both
  // sockets closed, the e-mail-login flag cleared, the stored token
  // forgotten, the login screen shown).
  static void leaveSession(bool restoreWindow);

 private:
  void retranslate() override;

  BaseDialogTitleBar* titleBar_;
  SettingHeadlinePage* headline_;
};
