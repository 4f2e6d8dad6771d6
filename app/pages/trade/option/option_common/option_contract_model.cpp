/*
 * Turns a list of column descriptions into a table of contracts. The constructor splits the
 * descriptions: titles go to the base class and cell functions to cells_, in the same order, so
 * one column index serves both. Asking for a cell runs that column's function on that row's
 * contract, so values are read at that moment and no text is cached here.
 */
#include "pages/trade/option/option_common/option_contract_model.h"

#include "pages/trade/option/option_common/option_texts.h"

namespace {

QList<OptionColumn> titlesOf(const QList<OptionContractModel::Column>& columns) {
  QList<OptionColumn> titles;
  for (const OptionContractModel::Column& column : columns) titles.append(column.column);
  return titles;
}

}  // namespace

OptionContractModel::OptionContractModel(const QList<Column>& columns, QObject* parent)
    : OptionTableModel(titlesOf(columns), parent) {
  for (const Column& column : columns) cells_.append(column.cell);
}

QList<OptionContractModel::Column> OptionContractModel::leadingColumns() {
  Column contractNo = textColumn(QStringLiteral("合约编号"), 80, &TradeOptionModel::contractNo);
  contractNo.column.alignment = Qt::AlignLeft;
  Column currency = textColumn(QStringLiteral("交易账户币种"), 100, &TradeOptionModel::accountCurrency);
  currency.column.smallAbroad = true;
  return {
      contractNo,
      textColumn(QStringLiteral("方向"), 60, &TradeOptionModel::buySelldirection),
      textColumn(QStringLiteral("结构"), 60, &TradeOptionModel::structStr),
      currency,
      textColumn(QStringLiteral("标的名称"), 100, &TradeOptionModel::commodity),
      textColumn(QStringLiteral("标的代码"), 80, &TradeOptionModel::code),
      {{QStringLiteral("名义本金"), 160},
       [](const TradeOptionModel& c) { return OptionCell{OptionTexts::grouped(c.principal, 0, c.principalCny)}; }},
  };
}

OptionContractModel::Column OptionContractModel::openPriceColumn() {
  return {{QStringLiteral("期初价"), 140},
          [](const TradeOptionModel& c) { return OptionCell{OptionTexts::grouped(c.openPrice, 4, c.cny)}; }};
}

OptionContractModel::Column OptionContractModel::statusColumn() {
  // The server's status texts ("待审核-新增") outgrow the column at 14 px.
  Column status = textColumn(QStringLiteral("状态"), 80, &TradeOptionModel::statusStr);
  status.column.shrinkToFit = true;
  return status;
}

// The lambda keeps the member pointer, not a text, so one function serves all rows.
OptionContractModel::Column OptionContractModel::textColumn(const QString& titleKey, int width,
                                                            QString TradeOptionModel::*field) {
  return {{titleKey, width}, [field](const TradeOptionModel& c) { return OptionCell{c.*field}; }};
}

void OptionContractModel::setRows(const QList<std::shared_ptr<TradeOptionModel>>& contracts) {
  // The lists compare by pointer, so the same objects in the same order count as equal even when
  // their fields have changed; dataChanged then redraws them without a model reset. An empty list
  // is skipped because its last row would be -1, which has no valid index.
  if (contracts == contracts_) {
    if (!contracts_.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return;
  }
  replaceRows([&] { contracts_ = contracts; });
}

int OptionContractModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(contracts_.size());
}

// Neither index is checked: both must lie within the current rows and columns.
OptionCell OptionContractModel::cell(int row, int column) const { return cells_[column](*contracts_[row]); }
