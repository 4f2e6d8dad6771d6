// The option positions, the "持仓合约" tab of the trade screen in options
// mode: the filter bar (contract number, name or code, status, query, reset)
// over the main shell's option contracts, 17 fixed columns that scroll
// sideways together, with each contract's detail link and, when it can be
// exercised now, its exercise link. The list follows the main controller's
// "OptionList" rebuilds (loads and live prices). Building the first page
// registers the OptionTradeLogic; the main controller must be registered.
#pragma once

#include <QWidget>

#include "pages/trade/option/option_trade/option_trade_logic.h"

class MainLogic;
class OptionDropBox;
class OptionFilterBar;
class OptionTableView;
class OptionTradeModel;

class OptionTradePage : public QWidget {
  Q_OBJECT
 public:
  explicit OptionTradePage(QWidget* parent = nullptr);

  OptionTradeLogic& logic() const { return logic_; }
  OptionTableView* table() const { return table_; }
  OptionDropBox* statusBox() const { return statusBox_; }

 private:
  void refreshFilters();
  void onLink(int row, int column, int link);

  OptionTradeLogic& logic_;
  MainLogic& main_;
  OptionFilterBar* bar_;
  OptionDropBox* statusBox_;
  OptionTradeModel* model_;
  OptionTableView* table_;
};
