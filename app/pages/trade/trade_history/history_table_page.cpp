/*
 * Joins a table to a sub-tab's controller: the page itself supplies the cells, and each controller
 * update reloads them.
 */
#include "pages/trade/trade_history/history_table_page.h"

#include <QEvent>
#include <QVBoxLayout>

#include "platform/controller.h"

void HistoryTablePage::build(platform::Controller& logic, std::function<QList<TradeListColumn>()> columns) {
  columns_ = std::move(columns);
  table_ = new TradeListView(*this, columns_(), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(table_);
  logic.watch(this, {}, [this] { table_->reload(); });
}

void HistoryTablePage::changeEvent(QEvent* event) {
  // Before build() there is neither a table nor a column function to ask.
  if (event->type() == QEvent::LanguageChange && table_) table_->setColumns(columns_());
  QWidget::changeEvent(event);
}
