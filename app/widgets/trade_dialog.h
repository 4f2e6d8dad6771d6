// The yes/no question of the trade screen's list actions (cancelling the
// chosen orders, closing one or all positions): a panel of 350 x 170 px under
// the dialog head bar, the question centred, and "取消" and "确定" below.
// "确定" only runs the caller's action, which closes the dialog itself before
// it goes on; "取消" and the close button close it and run nothing. Every
// caller opens it so that a click beside it leaves it open.
#pragma once

#include <functional>

#include "widgets/dialog_frame.h"

class MyAlertHeadPage;
class QLabel;

class TradeDialog : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350;
  static constexpr int kHeight = 170;

  TradeDialog(const QString& title, const QString& content, std::function<void()> onConfirm, QWidget* parent = nullptr);

  // Opens a TradeDialog on the overlay layer, not closed by a click beside
  // it; nullptr when there is no overlay.
  static TradeDialog* open(const QString& title, const QString& content, std::function<void()> onConfirm);

  YouButtonPage* cancelButton() const { return cancel_; }
  YouButtonPage* confirmButton() const { return confirm_; }

 private:
  MyAlertHeadPage* head_;
  QLabel* content_;
  YouButtonPage* cancel_;
  YouButtonPage* confirm_;
};
