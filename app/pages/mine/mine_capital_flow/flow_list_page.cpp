/*
 * Holds the records on show and serves them to a TradeListView as its data source. setRecords()
 * stores kind and records, changes the columns if the layout differs and reloads the table, which
 * then reads through cell(). The tooltip filter reads the remark through the same cell(), so both
 * show the same text.
 */
#include "pages/mine/mine_capital_flow/flow_list_page.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "pages/mine/mine_capital_flow/flow_cells.h"
#include "platform/plain_text.h"
#include "utils/common/reply_worker.h"

FlowListPage::FlowListPage(QWidget* parent)
    : QWidget(parent),
      table_(new TradeListView(*this, flow_cells::columns(flow_kinds::Layout::Deposit), this)) {
  setObjectName(QStringLiteral("flowListPage"));
  table_->setObjectName(QStringLiteral("flowListTable"));
  // Cells bordered like a table's.
  table_->setShowGrid(true);
  table_->setGridStyle(Qt::SolidLine);
  table_->setStyleSheet(table_->styleSheet() +
                        QStringLiteral("QTableView { gridline-color: %1; }").arg(TdColorConfig().COLOR_111111_EEF1F3.name()));
  table_->viewport()->installEventFilter(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(table_);
}

void FlowListPage::setRecords(const QList<FundDetailsInfo>& records, const QString& label) {
  // A label that names no kind is shown in the deposit layout.
  const flow_kinds::Kind kind = flow_kinds::kindOf(label).value_or(flow_kinds::Kind::Deposit);
  // Must be worked out before kind_ is overwritten. Withdrawals to fees are both general, so the
  // columns stay.
  const bool relayout = flow_kinds::layoutOf(kind) != flow_kinds::layoutOf(kind_);
  kind_ = kind;
  // The list it replaces may be the last hold on thousands of records.
  ReplyWorker::instance().release(std::exchange(records_, records));
  if (relayout) table_->setColumns(flow_cells::columns(flow_kinds::layoutOf(kind)));
  table_->reload();
}

TradeListCell FlowListPage::cell(int row, int column) const {
  if (row < 0 || row >= records_.size()) return {};
  return flow_cells::cell(records_[row], kind_, column);
}

bool FlowListPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_->viewport() && event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // The event reached the viewport, so its position is already in the coordinates indexAt()
    // expects.
    const QModelIndex index = table_->indexAt(help->pos());
    if (index.isValid() && index.column() == flow_cells::remarkColumn(flow_kinds::layoutOf(kind_))) {
      QToolTip::showText(help->globalPos(), platform::plainToolTip(cell(index.row(), index.column()).text),
                       table_->viewport());
    } else {
      QToolTip::hideText();
    }
    // Handled in both cases, so the view's own tooltip handling does not run.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
