// The rows of the option positions and of the option history: one option
// contract per row, in the server's order, each column a cell function. The
// two lists differ in their columns only.
#pragma once

#include <QList>
#include <memory>

#include "pages/trade/option/option_common/option_table.h"
#include "services/bean/trade_option_model.h"

class OptionContractModel : public OptionTableModel {
  Q_OBJECT
 public:
  using Cell = OptionCell (*)(const TradeOptionModel& contract);

  OptionContractModel(QList<OptionColumn> columns, QList<Cell> cells, QObject* parent = nullptr);

  // The same contracts again (their prices moved) only repaint.
  void setRows(const QList<std::shared_ptr<TradeOptionModel>>& contracts);
  const TradeOptionModel& contract(int row) const { return *contracts_[row]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  OptionCell cell(int row, int column) const override;

 private:
  QList<Cell> cells_;
  QList<std::shared_ptr<TradeOptionModel>> contracts_;
};
