// The application for an early termination of a financing contract: the
// server's estimated figures (texts with 2 decimals, shown with grouped
// digits), the question, "取消" and "确定". "取消" and the close icon close
// it and send nothing; "确定" runs the opener's action and leaves closing to
// it. Fixed 390 x 344.
#pragma once

#include <functional>

#include "widgets/dialog_frame.h"

class QLabel;

class FinanceOverApply : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 390;
  static constexpr int kHeight = 344;

  FinanceOverApply(std::function<void()> confirmCallBack, const QString& currentMoney, const QString& penaltyInterest,
                   const QString& drawTotal, QWidget* parent = nullptr);

  // While the application is on its way (and after it went through) "确定"
  // takes no press, so one press sends one application.
  void setConfirmEnabled(bool enabled);

  YouButtonPage* confirmButton() const { return confirm_; }
  YouButtonPage* cancelButton() const { return cancel_; }
  // The three values as shown: current principal, penalty, withdrawable.
  QList<QLabel*> values() const { return values_; }

 private:
  YouButtonPage* confirm_ = nullptr;
  YouButtonPage* cancel_ = nullptr;
  QList<QLabel*> values_;
};
