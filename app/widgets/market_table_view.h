// A quote list's table (the market list, the watchlist's page and panel):
// one QTableView over MarketTableModel with a delegate that paints every cell
// (quote cells with their flash, the name with its pool tag, the selected
// row's colours) and a title row that scrolls sideways with the rows. The
// horizontal scroll bar under the rows is the scroll strip.
//
// Pointer and keys go to the source as the lists' rules say: a release
// selects its row, a second release on the selected row within 500 ms opens
// the stock, a pointer that moved more than 5 px selects nothing; keys go to
// QuoteTableSource::handleKeyEvent first, and the page keys scroll by a
// page. Each move of the list is reported with its first visible row, each
// tap on a title with its column.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTableView>
#include <array>
#include <utility>
#include <vector>

#include "widgets/quote_table_source.h"

class MarketTableModel;
class QuoteTableSource;
class QPropertyAnimation;

class MarketTableView : public QTableView {
  Q_OBJECT
 public:
  // Selected rows scroll into sight over this time.
  static constexpr int kScrollToRowMs = 200;

  explicit MarketTableView(QuoteTableSource& source, QWidget* parent = nullptr);

  MarketTableModel& marketModel() const { return *model_; }
  // The first row whose top is at or below the list's top edge.
  int firstVisibleRow() const;
  // Shows or hides the two limit-price columns.
  void showLimitColumns(bool shown);
  // Rows are QuoteTable::kRowHeight high unless set otherwise.
  void setRowHeight(int height);
  int rowHeight() const { return rowHeight_; }

 protected:
  // Paints again only the cells that changed (MarketTableModel::dirtyColumns
  // of each row of the range); the base view paints the whole list for any
  // change of more than one cell, and the model reports a frame's changed
  // rows as one range.
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  // Paints the cells in the event's region straight through the delegate,
  // row by row through a strip; the base view sets up a full style option
  // and asks the style for every cell, and draws into the region's clip.
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Each column's left edge in the viewport and its width (0 when hidden),
  // read from the header once for a paint or a repaint's cells rather than
  // for every cell.
  using ColumnPlaces = std::array<std::pair<int, int>, QuoteTable::kColumnCount>;
  ColumnPlaces columnPlaces() const;
  void press(QMouseEvent* event);
  void scrollToRow(int row);

  QuoteTableSource& source_;
  QPointer<QuoteTableSource> sourceAlive_;
  MarketTableModel* model_;
  int rowHeight_ = QuoteTable::kRowHeight;
  QPropertyAnimation* scrollAnimation_;
  // Cells painted by the current paint event, and the strip a row's cells
  // are drawn into (both reused, so a paint allocates nothing).
  std::vector<bool> painted_;
  QImage strip_;
  // The strip's pixels read as opaque RGB (the same memory).
  QImage opaqueStrip_;
};
