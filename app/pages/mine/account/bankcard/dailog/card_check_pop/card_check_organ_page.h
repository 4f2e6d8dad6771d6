// The institutional account view, 360 x 410: the head bar "查看银行卡" and
// six read-only rows (label column 100) with the account's name, number,
// bank, SWIFT code, route number and bank address exactly as the list holds
// them. No controller: it only shows the record it was given.
#pragma once

#include <QList>

#include "services/bean/resp_bankcard_list.h"
#include "widgets/dialog_frame.h"

class FieldDisablePage;

class CardCheckOrganPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 410;

  explicit CardCheckOrganPage(BankCardListModel card, QWidget* parent = nullptr);

  // The six rows in order.
  const QList<FieldDisablePage*>& rows() const { return rows_; }

 private:
  BankCardListModel card_;
  QList<FieldDisablePage*> rows_;
};
