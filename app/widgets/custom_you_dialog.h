// A question with fixed size and flat buttons: a panel of 360 x 200 px under
// a MyAlertHeadPage, the message centred in an area 100 px high, and a row of
// "取消" and "确定". The buttons only run their callbacks and leave the
// dialog open: the callbacks close it. The close button and a click beside
// the dialog close it without running either callback.
#pragma once

#include <functional>

#include "widgets/dialog_frame.h"

class MyAlertHeadPage;
class QLabel;

class CustomYouDialog : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 200;

  CustomYouDialog(std::function<void()> onCancel, std::function<void()> onConfirm, const QString& title,
                  const QString& message, QWidget* parent = nullptr);

  // Opens a CustomYouDialog titled "提示" on the overlay layer; nullptr when
  // there is none.
  static CustomYouDialog* open(const QString& message, std::function<void()> onCancel, std::function<void()> onConfirm);

 private:
  MyAlertHeadPage* head_;
  QLabel* message_;
  YouButtonPage* cancel_;
  YouButtonPage* confirm_;
};
