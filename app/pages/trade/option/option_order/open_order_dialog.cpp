/*
 * Lays out the open order's terms and shows the premium and available principal that the logic
 * holds. build() creates the widgets and registers one row for each way; finish() then runs the
 * first refresh(), so each pointer that refresh() uses must be set by that time. Later refreshes
 * only rewrite texts, enable or disable the notional field and switch rows.
 */
#include "pages/trade/option/option_order/open_order_dialog.h"

#include <QLabel>
#include <QLineEdit>

OpenOrderDialog::OpenOrderDialog(const QString& objectName, const char* titleKey, OpenOrderLogic& logic,
                                 QWidget* parent)
    : OptionOrderDialog(objectName, titleKey, logic, parent), logic_(logic) {}

// Call this only from a class that already implements accountCurrency() and applicableNotional():
// finish() reaches refresh(), which calls both.
void OpenOrderDialog::build(const OpenOrderTerms& terms, QWidget* currency, bool currencyTip,
                            std::function<void(const QString&)> onNotional, std::function<void()> onConfirm) {
  cny_ = terms.cny;
  addRow(half("订单类型", {translatedValue("optionOrderType", "建仓")}), half("标的", {value("optionStock", terms.stock)}));
  addRow(half("风格", {value("optionStyle", terms.optionStyle)}), half("类型", {value("optionCate", terms.optionCate)}));
  addRow(half("期限", {value("optionTimeLimit", terms.timeLimit)}), half("结构", {value("optionStructs", terms.structs)}));

  QWidget* currencyHalf = currencyTip
                              ? half("交易账户币种", {tipMark("optionCurrencyTip", "该订单对应合约的期权费、行权收益币种"), currency})
                              : half("交易账户币种", {currency});
  notional_ = notionalField("optionNotionalField", nullptr, std::move(onNotional));
  addRow(currencyHalf, half("名义本金", {notional_, value("optionNotionalCny", terms.cny)}));
  applicable_ = value("optionApplicable");
  addRow(half("可申请名义本金", {applicable_}), half("交易日", {value("optionCreateDate", terms.createDate)}));
  addRow(half("行权起始日", {value("optionExerciseDate", terms.exerciseDate)}), half("下单方式", {wayButton()}));

  // The available principal has two labels because its place depends on the way: beside the rate
  // in the market row, or beside the premium in the last row. Both get the same text on refresh.
  available_[0] = value("optionAvailableMarket", true);
  available_[1] = value("optionAvailable", true);
  premium_ = value("optionPremium", true);
  QWidget* limit = addRow(half("下单价格", {priceField(), value("optionPriceCny", terms.cny)}),
                          half("期权费率", {value("optionRateLimit", terms.optionRate)}));
  QWidget* average = addRow(half("下单起止时间", {tipMark("optionWindowTip", "下单时间提示1"), windowBox()}),
                            half("期权费率", {value("optionRateAverage", terms.optionRate)}));
  QWidget* market = addRow(half("期权费率", {value("optionRateMarket", terms.optionRate)}),
                           half("可用本金", {available_[0]}));
  setWayRows(limit, average, market);
  availableBeside_ = half("可用本金", {available_[1]});
  addRow(half("预冻结期权费", {premium_}), availableBeside_);
  finish(std::move(onConfirm));
}

void OpenOrderDialog::refresh() {
  const OpenOrderFigures& figures = logic_.figures();
  const QString currency = accountCurrency();
  notional_->setEnabled(figures.notionalEditable);
  applicable_->setText(applicableNotional() + u' ' + cny_);
  premium_->setText(figures.premiumText + u' ' + currency);
  for (QLabel* available : available_) available->setText(figures.availableText + u' ' + currency);
  // The market row already shows the available principal, so the copy beside the premium hides in
  // that way. This comes before the base refresh so that its final resize counts the change.
  availableBeside_->setVisible(logic_.base().selectedWay != OptionOrderLogic::kMarket);
  OptionOrderDialog::refresh();
}
