// A history sub-tab's view: its table, rebuilt whenever the sub-tab's
// controller updates. The sub-tab says the columns and the cells.
#pragma once

#include <QWidget>
#include <functional>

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
  // Builds the table once the sub-tab can answer for its cells. `columns`
  // gives them for the language shown, and is asked again when it changes.
  void build(platform::Controller& logic, std::function<QList<TradeListColumn>()> columns);
  void changeEvent(QEvent* event) override;

 private:
  TradeListView* table_ = nullptr;
  std::function<QList<TradeListColumn>()> columns_;
};
