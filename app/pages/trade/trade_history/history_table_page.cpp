#include "pages/trade/trade_history/history_table_page.h"

#include <QVBoxLayout>

#include "platform/controller.h"

void HistoryTablePage::build(platform::Controller& logic, QList<TradeListColumn> columns) {
  table_ = new TradeListView(*this, std::move(columns), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(table_);
  logic.watch(this, {}, [this] { table_->reload(); });
}
