// The penalty-interest confirmation of a withdrawal, 360 wide in Chinese and
// 420 in other languages: the explanation, five estimated figures (what may
// be withdrawn, what is asked, the penalty, what is paid out and the
// principal that remains, each with two decimals, "," groups, two spaces and
// the currency code), a note, the question and "取消" / "提交申请".
//
// It has no controller: its six values are fixed when it is made. Only its
// own buttons and close icon close it. "提交申请" sends the withdrawal with
// `money` as a number; the button takes no press while the request is on its
// way (one press, one request) and takes presses again after a failure,
// whose message shows as a toast while the confirmation stays open. Success
// shows "提交成功", closes the confirmation and runs `onSubmitted`.
#pragma once

#include <QPointer>
#include <array>
#include <functional>

#include "services/bean/fx_cash_model.h"
#include "widgets/dialog_frame.h"

class QLabel;

class CashFxPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidthZh = 360;
  static constexpr int kWidthOther = 420;
  static constexpr int kFigureCount = 5;

  CashFxPage(FxCashModel model, QString accountNo, double amount, int bankId, int cashIndex,
             std::function<void()> onSubmitted, QWidget* parent = nullptr);

  // The figures as shown, in row order.
  QLabel* figure(int row) const { return figures_[row]; }
  QLabel* figureLabel(int row) const { return labels_[row]; }
  YouButtonPage* submitButton() const { return submit_; }
  YouButtonPage* cancelButton() const { return cancel_; }

  // A figure as the rows write it: "12,345.60  HKD".
  static QString figureText(double value, const QString& currency);

 protected:
  void retranslate() override;

 private:
  void submitApply();
  void fitWidth();

  const FxCashModel model_;
  const QString accountNo_;
  const double amount_;
  const int bankId_;
  const int cashIndex_;
  std::function<void()> onSubmitted_;

  QLabel* explanation_ = nullptr;
  QLabel* note_ = nullptr;
  QLabel* question_ = nullptr;
  std::array<QLabel*, kFigureCount> labels_{};
  std::array<QLabel*, kFigureCount> figures_{};
  YouButtonPage* cancel_ = nullptr;
  YouButtonPage* submit_ = nullptr;
};
