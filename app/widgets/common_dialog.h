// A question with cancel and confirm: a panel 360 px wide whose height
// follows the message, under a MyAlertHeadPage. Cancel and the close button
// close it; confirm closes it and only then runs the confirm callback. A
// click beside it does not close it.
#pragma once

#include <functional>

#include "widgets/dialog_frame.h"

class MyAlertHeadPage;
class QLabel;

class CommonDialog : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;

  CommonDialog(const QString& title, const QString& message, std::function<void()> onConfirm,
               QWidget* parent = nullptr);

  // Opens a CommonDialog on the overlay layer; nullptr when there is none.
  static CommonDialog* open(const QString& title, const QString& message, std::function<void()> onConfirm);

 private:
  void confirm();

  std::function<void()> onConfirm_;
  MyAlertHeadPage* head_;
  QLabel* message_;
  YouButtonPage* cancel_;
  YouButtonPage* confirm_;
};
