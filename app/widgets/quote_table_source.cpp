#include "widgets/quote_table_source.h"

#include <QKeyEvent>

bool QuoteTableSource::handleKeyEvent(const QKeyEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  const int selected = pointer().selectedIndex;
  const auto moveTo = [this](int row) {
    onStockClick(row);
    pointer().selectedIndex = row;
    emit rowToShow(row);
  };
  switch (event.key()) {
    case Qt::Key_Up:
      if (selected > 0 && selected - 1 < rowCount()) moveTo(selected - 1);
      return true;
    case Qt::Key_Down:
      if (selected < rowCount() - 1) moveTo(selected + 1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F5:
      onStockDoubleClick(selected);
      return true;
    default: return false;
  }
}
