// What the open-order dialog and its change share: the premium that the
// order freezes, worked out from the notional as it is typed, set against
// the available principal, and the question asked before an order whose
// premium may not be covered.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "pages/trade/option/option_order/option_order_logic.h"

struct OpenOrderFigures {
  QString availableText;
  double availableValue = 0;
  QString premiumText;
  // Rounded to 2 decimals; nothing while it cannot be worked out (no
  // currency chosen yet, or no rate between the two currencies).
  std::optional<double> premiumValue;
  bool notionalEditable = false;
};

class OpenOrderLogic : public OptionOrderLogic {
  Q_OBJECT
 public:
  using OptionOrderLogic::OptionOrderLogic;

  OpenOrderFigures& figures() { return figures_; }
  const OpenOrderFigures& figures() const { return figures_; }

 protected:
  // The notional field becomes `text` grouped by thousands; the premium is
  // `optionRate` of it turned from `cny` into `account` at the customer buy
  // rate ("--" without a rate); the stock type is read under `innerCode` and
  // the window starts again from its default. Redraws.
  void reprice(const QString& text, const QString& optionRate, const QString& cny, const QString& account,
               const QString& innerCode);
  // Runs `send` at once when the premium is covered by the available
  // principal, only after "期权费提示" is confirmed when it may not be;
  // refuses, sending nothing, when either figure is unknown for want of a
  // rate.
  void askPremiumThen(std::function<void()> send) const;
  // The premium as the request carries it; nothing when unknown.
  std::optional<QString> frozenFee() const;

 private:
  OpenOrderFigures figures_;
};
