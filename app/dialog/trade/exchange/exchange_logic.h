// The exchange dialog's controller: the client gives HKD for CNH or CNH for
// HKD, within the principal available in the currency given away. The
// house reviews the application later; the dialog only says it was taken.
//
// The available principal is the main shell's cached unit asset at the
// moment the currency is chosen; it is not refreshed while the dialog stays
// open. Choosing the other currency clears the typed amount, so an amount
// typed against one currency is never sent in the other.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "dialog/trade/exchange/exchange_state.h"
#include "platform/controller.h"

class QWidget;

class ExchangeLogic : public platform::Controller {
  Q_OBJECT
 public:
  // The principal available in "HKD" or "CNH" (fycash of the unit asset),
  // or nothing while that asset is not loaded.
  using AvailablePrincipal = std::function<std::optional<double>(const QString& currency)>;

  // The update identifier of everything the dialog shows.
  static inline const QString kForm = QStringLiteral("exchangeForm");

  explicit ExchangeLogic(AvailablePrincipal available = {});

  ExchangeState& state() { return state_; }

  // Chooses the currency given away: 0 HKD, 1 CNH.
  void changeIndex(int value);
  // Regroups the amount's integer part after each edit.
  void moneyChanged(const QString& text);
  // Runs the checks in order (the first failing one's message as a toast)
  // and sends the application; `context` is the dialog, closed on success.
  void submitApply(QWidget* context);
  // Removes the controller from the locator, then closes the dialog.
  void closeDialog(QWidget* context);

 private:
  AvailablePrincipal available_;
  ExchangeState state_;
};
