/*
 * Lays out an exercise order's terms and keeps the estimated income current. build() makes the
 * labels and fields with the base's helpers, hands over the rows that depend on the way, and ends
 * with finish(), which already runs a first refresh(). Edits of the notional and of the price both
 * leave through the same callback, and refresh() reads the resulting income text back from the
 * logic.
 */
#include "pages/trade/option/option_order/exercise_dialog.h"

#include <QLabel>
#include <QLineEdit>

#include "common/tool/app_tool.h"
#include "pages/trade/option/option_order/option_figures.h"

ExerciseDialog::ExerciseDialog(const QString& objectName, const char* titleKey, ExerciseLogic& logic, QWidget* parent)
    : OptionOrderDialog(objectName, titleKey, logic, parent), logic_(logic) {}

void ExerciseDialog::build(const ExerciseDialogTexts& texts, const char* cateKey,
                           std::function<void(const QString&)> onEdited, std::function<void()> onConfirm) {
  accountCurrency_ = texts.accountCurrency;
  addRow(half("订单类型", {translatedValue("optionOrderType", "行权")}), half("标的", {value("optionStock", texts.stock)}));
  addRow(half("风格", {value("optionStyle", texts.optionStyle)}),
         half("类型", {cateKey ? translatedValue("optionCate", cateKey) : value("optionCate", texts.optionCate)}));
  addRow(half("期限", {value("optionTimeLimit", texts.timeLimit)}), half("结构", {value("optionStructs", texts.structs)}));
  QLineEdit* notional = notionalField("optionNotionalField", "请输入", onEdited);
  addRow(half("交易账户币种", {value("optionAccountCurrency", texts.accountCurrency)}),
         half("行权名义本金", {notional, value("optionNotionalCny", texts.cny)}));
  addRow(half("可行权名义本金", {value("optionExercisable", AppTool::formatMoney(texts.exercisable) + u' ' + texts.cny)}),
         half("交易日", {value("optionTradeDate", texts.tradeDate)}));
  addRow(half("行权起始日", {value("optionExerciseDate", texts.exerciseDate)}), half("下单方式", {wayButton()}));

  income_ = value("optionIncome", true);
  // A price edit passes on the notional unchanged, without its commas, so one callback can work
  // out the income from both fields.
  QWidget* limit = addRow(half("价格", {priceField([this, onEdited] {
                                          onEdited(OptionFigures::plain(logic_.base().notional.text()));
                                        }),
                                        value("optionPriceCny", texts.cny)}),
                          half("预估行权收益", {income_}));
  QWidget* average = addRow(half("下单起止时间", {tipMark("optionWindowTip", "下单时间提示1"), windowBox()}));
  // An exercise has no market row; the base skips the null entry when it switches rows.
  setWayRows(limit, average, nullptr);
  finish(std::move(onConfirm));
}

void ExerciseDialog::refresh() {
  // Set before the base refresh, which ends by fitting the dialog to its contents.
  income_->setText(logic_.incomeText() + u' ' + accountCurrency_);
  OptionOrderDialog::refresh();
}
