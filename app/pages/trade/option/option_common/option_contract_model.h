// The rows of the option positions and of the option history: one option
// contract per row, in the server's order, each column a title and a cell
// function. The two lists share their first columns (leadingColumns).
#pragma once

#include <QList>
#include <functional>
#include <memory>

#include "pages/trade/option/option_common/option_table.h"
#include "services/bean/trade_option_model.h"

class OptionContractModel : public OptionTableModel {
  Q_OBJECT
 public:
  using Cell = std::function<OptionCell(const TradeOptionModel& contract)>;
  struct Column {
    OptionColumn column;
    Cell cell;
  };

  explicit OptionContractModel(const QList<Column>& columns, QObject* parent = nullptr);

  // Contract number, direction, structure, account currency, underlying
  // name and code, notional.
  static QList<Column> leadingColumns();
  static Column openPriceColumn();
  // The server's status text, drawn smaller where it is long.
  static Column statusColumn();
  // A column showing one text field as the server sent it.
  static Column textColumn(const QString& titleKey, int width, QString TradeOptionModel::*field);

  // The same contracts again (their prices moved) only repaint.
  void setRows(const QList<std::shared_ptr<TradeOptionModel>>& contracts);
  const TradeOptionModel& contract(int row) const { return *contracts_[row]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  OptionCell cell(int row, int column) const override;

 private:
  QList<Cell> cells_;
  QList<std::shared_ptr<TradeOptionModel>> contracts_;
};
