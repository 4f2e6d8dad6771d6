// A message with one confirming button: a panel 350 px wide whose height
// follows the message, under a BaseDialogTitleBar. The confirm button and the
// close button close it; a click beside it does not.
#pragma once

#include "widgets/dialog_frame.h"

class BaseDialogTitleBar;
class QLabel;

class TipDialog : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350;

  TipDialog(const QString& title, const QString& message, QWidget* parent = nullptr);

  // Opens a TipDialog on the overlay layer; nullptr when there is none.
  static TipDialog* open(const QString& title, const QString& message);

 private:
  BaseDialogTitleBar* titleBar_;
  QLabel* message_;
  YouButtonPage* confirm_;
};
