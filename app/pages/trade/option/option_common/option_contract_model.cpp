#include "pages/trade/option/option_common/option_contract_model.h"

OptionContractModel::OptionContractModel(QList<OptionColumn> columns, QList<Cell> cells, QObject* parent)
    : OptionTableModel(std::move(columns), parent), cells_(std::move(cells)) {}

void OptionContractModel::setRows(const QList<std::shared_ptr<TradeOptionModel>>& contracts) {
  if (contracts == contracts_) {
    if (!contracts_.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return;
  }
  contracts_ = contracts;
  reload();
}

int OptionContractModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(contracts_.size());
}

OptionCell OptionContractModel::cell(int row, int column) const { return cells_[column](*contracts_[row]); }
