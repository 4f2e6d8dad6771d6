/*
 * Turns the typed notional and price into an income text for the dialog, and checks the notional
 * against the exercisable total before an order.
 */
#include "pages/trade/option/option_order/exercise_logic.h"

#include "pages/trade/option/option_order/option_figures.h"
#include "platform/translations.h"

void ExerciseLogic::estimate(const QString& text, const ExerciseTerms& terms) {
  base().notional.setText(OptionFigures::regroup(text));
  incomeText_ = OptionFigures::exerciseIncome(
      terms.structure, OptionFigures::numberOf(base().notional.text()), OptionFigures::numberOf(base().price.text()),
      terms.openPrice, OptionFigures::numberOf(terms.strike),
      OptionFigures::exchangeRate(terms.cny, terms.accountCurrency, QStringLiteral("SELL"), rates()));
  update();
}

std::optional<QString> ExerciseLogic::notionalError(const QString& total) const {
  const QString notional = OptionFigures::plain(base().notional.text());
  // Zero is refused here because exerciseNotionalAllowed() accepts any notional equal to the
  // total, so 0 against an empty total, read as 0, would pass.
  if (notional.isEmpty() || notional == QLatin1String("0") ||
      !OptionFigures::exerciseNotionalAllowed(OptionFigures::wholeOf(notional),
                                              OptionFigures::wholeOf(total.isEmpty() ? QStringLiteral("0") : total)))
    return translate(QStringLiteral("请输入10W的倍数或全部可行权名义本金!"));
  return std::nullopt;
}
