// A history sub-tab's view: its table, rebuilt whenever the sub-tab's
// controller updates. The sub-tab says the columns and the cells.
#pragma once

#include <QWidget>

#include "widgets/trade_list_view.h"

namespace platform {
class Controller;
}

class HistoryTablePage : public QWidget, protected TradeListSource {
  Q_OBJECT
 public:
  TradeListView* table() const { return table_; }

 protected:
  explicit HistoryTablePage(QWidget* parent) : QWidget(parent) {}
  // Builds the table once the sub-tab can answer for its cells.
  void build(platform::Controller& logic, QList<TradeListColumn> columns);

 private:
  TradeListView* table_ = nullptr;
};
