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

 private:
  void retranslate() override;

  BaseDialogTitleBar* titleBar_;
  SettingHeadlinePage* headline_;
};
