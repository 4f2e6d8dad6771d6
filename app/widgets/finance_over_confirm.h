// The confirmation letter of an early termination: the salutation with the
// client's name, the termination day and the three amounts as the server
// gave them (texts with 2 decimals, shown with grouped digits). No buttons;
// the close icon closes it. 390 wide in Chinese, 420 otherwise.
#pragma once

#include "widgets/dialog_frame.h"

class QLabel;

class FinanceOverConfirm : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidthChinese = 390;
  static constexpr int kWidthOther = 420;

  FinanceOverConfirm(const QString& realName, const QString& stopDate, const QString& currentMoney,
                     const QString& penaltyInterest, const QString& drawTotal, QWidget* parent = nullptr);

  // The letter's paragraphs, top to bottom.
  QList<QLabel*> paragraphs() const { return paragraphs_; }
  QAbstractButton* closeButton() const;

 private:
  QList<QLabel*> paragraphs_;
};
