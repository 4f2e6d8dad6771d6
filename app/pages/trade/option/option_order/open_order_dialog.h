// The view of the open-order dialog and of its change: the quote's or the
// order's terms, the trading-account currency, the notional with the
// applicable notional, the way and its rows, and the premium to freeze next
// to the available principal.
#pragma once

#include <QString>
#include <functional>

#include "pages/trade/option/option_order/open_order_logic.h"
#include "pages/trade/option/option_order/option_order_dialog.h"

class QLineEdit;

// The terms shown as they come.
struct OpenOrderTerms {
  QString stock;
  QString optionStyle;
  QString optionCate;
  QString timeLimit;
  QString structs;
  QString cny;
  QString createDate;
  QString exerciseDate;
  QString optionRate;
};

class OpenOrderDialog : public OptionOrderDialog {
  Q_OBJECT
 protected:
  OpenOrderDialog(const QString& objectName, const char* titleKey, OpenOrderLogic& logic, QWidget* parent);

  // Builds the rows. `currency` shows the trading-account currency (with the
  // information mark when `currencyTip`); the notional's digits go to
  // `onNotional`, "确定" runs `onConfirm`.
  void build(const OpenOrderTerms& terms, QWidget* currency, bool currencyTip,
             std::function<void(const QString&)> onNotional, std::function<void()> onConfirm);

  // The trading-account currency and the applicable notional, as now.
  virtual QString accountCurrency() const = 0;
  virtual QString applicableNotional() const = 0;

  void refresh() override;

 private:
  OpenOrderLogic& logic_;
  QLineEdit* notional_ = nullptr;
  QLabel* applicable_ = nullptr;
  QLabel* premium_ = nullptr;
  QLabel* available_[2] = {nullptr, nullptr};
  QWidget* availableBeside_ = nullptr;
  QString cny_;
};
