// The penalty-interest confirmation of an internal transfer, 360 wide in
// every language: the head bar "转账罚息提示" (no divider under it), the
// explanation, five estimated figures (the transferable amount C, the
// amount A, the penalty r x A, the amount actually moved A - A x r and the
// principal left C - A, each with 2 decimals, grouped, two blanks and the
// currency), the note that the figures are estimates, the question, and
// "取消" and "提交申请" 30 apart.
//
// "取消" and the close icon close this confirmation only. "提交申请" sends
// the transfer it was built with; it is off while that request is on its way
// and stays off after it went through, so a double press sends one request.
// Success shows "提交成功", closes the confirmation and runs `onSubmitted`
// (the transfer dialog closes); a failure shows the reply's message and
// turns the button on again.
#pragma once

#include <QPointer>
#include <array>
#include <functional>

#include "services/bean/fx_cash_model.h"
#include "services/bean/resp_account_transfer.h"
#include "widgets/dialog_frame.h"

class QLabel;
class YouButtonPage;

class TransferFxPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;
  static constexpr int kRows = 5;

  TransferFxPage(ReqAccountTransfer request, FxCashModel record, std::function<void()> onSubmitted,
                 QWidget* parent = nullptr);

  // Row `row` (0..4) of the figures: its label and its amount.
  QLabel* figureLabel(int row) const { return labels_[row]; }
  QLabel* figure(int row) const { return figures_[row]; }
  YouButtonPage* submitButton() const { return submit_; }
  YouButtonPage* cancelButton() const { return cancel_; }

  // The amount of row `row` as shown: grouped, 2 decimals, two blanks and
  // the currency.
  static QString figureText(double value, const QString& currency);

 protected:
  void retranslate() override;

 private:
  void submit();

  ReqAccountTransfer request_;
  FxCashModel record_;
  std::function<void()> onSubmitted_;
  bool submitting_ = false;
  bool submitted_ = false;
  QLabel* explanation_ = nullptr;
  QLabel* note_ = nullptr;
  QLabel* question_ = nullptr;
  std::array<QLabel*, kRows> labels_{};
  std::array<QLabel*, kRows> figures_{};
  YouButtonPage* cancel_ = nullptr;
  YouButtonPage* submit_ = nullptr;
};
