// The house's receiving bank account, shown to a client about to remit a
// deposit: a read-only dialog 460 wide with the head bar "Harbor Crest公司
// 银行账户" and eight rows (holder, account number, SWIFT BIC, bank code,
// SOL id, bank name, bank address, currencies). The values come from the
// deployment settings ([receiving_account]); each can be selected and copied,
// and a long one wraps with its label kept at the top of the row.
//
// It opens over the deposit notice, which stays beneath with its entries;
// only its close icon closes it.
#pragma once

#include <QList>

#include "widgets/dialog_frame.h"

class QLabel;

class MyStartGoldenCompanyAccount : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 460;
  static constexpr int kLabelWidth = 120;

  explicit MyStartGoldenCompanyAccount(QWidget* parent = nullptr);

  // The label and the value of row `row` (0..7).
  QLabel* label(int row) const { return labels_.value(row); }
  QLabel* value(int row) const { return values_.value(row); }

 protected:
  void retranslate() override;

 private:
  QList<QLabel*> labels_;
  QList<QLabel*> values_;
};
