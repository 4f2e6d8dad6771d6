// What the exercise dialog and its change share: the income an exercise is
// estimated to bring, worked out as the notional or the price is typed, and
// the exercise notional rule.
#pragma once

#include <QString>

#include "pages/trade/option/option_order/option_order_logic.h"

// The contract terms the estimate needs.
struct ExerciseTerms {
  QString structure;
  double openPrice = 0;
  // The exercisable price (the strike) as a text.
  QString strike;
  QString cny;
  QString accountCurrency;
};

class ExerciseLogic : public OptionOrderLogic {
  Q_OBJECT
 public:
  using OptionOrderLogic::OptionOrderLogic;

  // "--" until there is an estimate.
  QString incomeText() const { return incomeText_; }

  // The notional field becomes `text` grouped by thousands and the income is
  // estimated from it, the price field and `terms`, turned into the account
  // currency at the customer sell rate ("--" without a rate). Redraws.
  void estimate(const QString& text, const ExerciseTerms& terms);

 protected:
  // The exercise notional check: nothing when the field's notional is all of
  // `total` or a positive multiple of 100,000 within it, else the message.
  std::optional<QString> notionalError(const QString& total) const;

 private:
  QString incomeText_ = QStringLiteral("--");
};
