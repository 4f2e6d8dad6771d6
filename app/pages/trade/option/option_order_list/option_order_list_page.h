// The option order list, the "订单" tab of the trade screen in options mode:
// the filter bar (order number, name or code, order type, status, date
// range, query, reset) over a page of option orders with their detail and,
// for a trading order the server lets change, revoke links; and, while the
// trade screen gives the option tabs its whole height and there are two
// pages or more, the order count and the pager. Building the first page
// registers the OptionOrderListLogic.
#pragma once

#include <QWidget>

#include "pages/trade/option/option_order_list/option_order_list_logic.h"

class OptionDropBox;
class OptionFilterBar;
class OptionOrderListModel;
class OptionTableView;
class Pager;
class QLabel;

class OptionOrderListPage : public QWidget {
  Q_OBJECT
 public:
  explicit OptionOrderListPage(QWidget* parent = nullptr);

  OptionOrderListLogic& logic() const { return logic_; }
  OptionTableView* table() const { return table_; }
  OptionDropBox* orderTypeBox() const { return orderTypeBox_; }
  OptionDropBox* statusBox() const { return statusBox_; }
  OptionDropBox* dateBox() const { return dateBox_; }
  Pager* pager() const { return pager_; }
  QLabel* totalText() const { return total_; }
  QWidget* pagerRow() const { return pagerRow_; }

  // The trade screen's option tabs take its whole height (its option-expand
  // flag): only then does the pager row show.
  void setOptionExpanded(bool expanded);

 private:
  void refresh();
  void showDataRangeDialog();
  void onLink(int row, int column, int link);

  OptionOrderListLogic& logic_;
  OptionFilterBar* bar_;
  OptionDropBox* orderTypeBox_;
  OptionDropBox* statusBox_;
  OptionDropBox* dateBox_;
  OptionOrderListModel* model_;
  OptionTableView* table_;
  QWidget* pagerRow_;
  QLabel* total_;
  Pager* pager_;
  bool optionExpanded_ = false;
};
