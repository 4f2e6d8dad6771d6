// The option history, the "历史合约" tab of the trade screen in options mode:
// the filter bar (contract number, name or code, trade-date range, query,
// reset) over the ended contracts, 16 fixed columns that scroll sideways
// together, each with its detail link. Building the first page registers the
// OptionHistoryLogic.
#pragma once

#include <QWidget>

#include "pages/trade/option/option_history/option_history_logic.h"

class OptionContractModel;
class OptionDropBox;
class OptionFilterBar;
class OptionTableView;

class OptionHistoryPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kOperation = 15;

  explicit OptionHistoryPage(QWidget* parent = nullptr);

  OptionHistoryLogic& logic() const { return logic_; }
  OptionTableView* table() const { return table_; }
  OptionDropBox* dateBox() const { return dateBox_; }

 private:
  void refresh();
  void showDataRangeDialog();

  OptionHistoryLogic& logic_;
  OptionFilterBar* bar_;
  OptionDropBox* dateBox_;
  OptionContractModel* model_;
  OptionTableView* table_;
};
