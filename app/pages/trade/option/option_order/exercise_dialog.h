// The view of the exercise dialog and of its change: the contract's or the
// order's terms, the account currency, the exercise notional with the
// exercisable notional, the way and its rows, and in the limit way the price
// with the estimated income.
#pragma once

#include <QString>
#include <functional>

#include "pages/trade/option/option_order/exercise_logic.h"
#include "pages/trade/option/option_order/option_order_dialog.h"

// The texts shown as they come.
struct ExerciseDialogTexts {
  QString stock;
  QString optionStyle;
  QString optionCate;
  QString timeLimit;
  QString structs;
  QString accountCurrency;
  QString cny;
  QString exercisable;
  QString tradeDate;
  QString exerciseDate;
};

class ExerciseDialog : public OptionOrderDialog {
  Q_OBJECT
 protected:
  ExerciseDialog(const QString& objectName, const char* titleKey, ExerciseLogic& logic, QWidget* parent);

  // Builds the rows; the option kind is translated when `cateKey` is given,
  // else `texts.optionCate` shows as it comes. Every edit of the notional or
  // the price runs `onEdited` with the notional's digits; "确定" runs
  // `onConfirm`.
  void build(const ExerciseDialogTexts& texts, const char* cateKey, std::function<void(const QString&)> onEdited,
             std::function<void()> onConfirm);

  void refresh() override;

 private:
  ExerciseLogic& logic_;
  QLabel* income_ = nullptr;
  QString accountCurrency_;
};
