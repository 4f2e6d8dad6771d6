// The penalty-interest confirmation of a withdrawal and of an internal
// transfer: the head bar, the explanation, five estimated figures (what may
// be moved, what is asked, the penalty, what actually moves and the
// principal that remains, each with two decimals, "," groups, two spaces and
// the currency code), the note that they are estimates, the question and
// "取消" / "提交申请".
//
// It is a view: it is handed its figures and what a press of "提交申请"
// runs, and sends nothing itself. The owner's controller builds and sends
// the request, holds the one guard of the money (one press, one request) and
// says through setSubmitting() while the request is on its way, so the
// button takes no press then; it closes the confirmation after a success.
// Only its own buttons and close icon close it; "取消" and the close icon
// close it alone. Like every dialog it takes no press that began before it
// was shown (the overlay's press guard).
//
// The two kinds differ only in what the client sees: the withdrawal's is
// 360 wide in Chinese and 420 in other languages, with the house's logo and
// a divider under its head, its labels and amounts at the two ends of a row;
// the transfer's is 360 wide in every language, its labels in the left half
// and its amounts in the right half, and their texts and gaps differ.
#pragma once

#include <QString>
#include <array>
#include <functional>

#include "widgets/dialog_frame.h"

class QLabel;
class YouButtonPage;

class FxPenaltyConfirm : public DialogFrame {
  Q_OBJECT
 public:
  enum class Kind { Withdrawal, Transfer };
  static constexpr int kWidthZh = 360;
  static constexpr int kWidthOther = 420;
  static constexpr int kRows = 5;

  // What the figures are estimated from, fixed for the confirmation's life:
  // what may be withdrawn or transferred now (C), the amount asked for (A),
  // the penalty rate r (the penalty is r x A) and the currency code ("HKD"
  // or "CNH") written after every figure.
  struct Figures {
    double available = 0, amount = 0, rate = 0;
    QString currency;
  };

  FxPenaltyConfirm(Kind kind, Figures figures, std::function<void()> onSubmit, QWidget* parent = nullptr);

  // The owner's request is on its way (true): "提交申请" takes no press
  // until the owner says it has been answered.
  void setSubmitting(bool submitting);

  // Row `row` (0..4) of the figures: its label and its amount.
  QLabel* figureLabel(int row) const { return labels_[row]; }
  QLabel* figure(int row) const { return figures_[row]; }
  YouButtonPage* submitButton() const { return submit_; }
  YouButtonPage* cancelButton() const { return cancel_; }

  // A figure as the rows write it: "12,345.60  HKD".
  static QString figureText(double value, const QString& currency);

 protected:
  void retranslate() override;

 private:
  void fitWidth();

  const Kind kind_;
  QLabel* explanation_ = nullptr;
  QLabel* note_ = nullptr;
  QLabel* question_ = nullptr;
  std::array<QLabel*, kRows> labels_{};
  std::array<QLabel*, kRows> figures_{};
  YouButtonPage* cancel_ = nullptr;
  YouButtonPage* submit_ = nullptr;
};
