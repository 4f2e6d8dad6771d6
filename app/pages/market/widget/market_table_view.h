// The market list's table: one QTableView over MarketTableModel with a
// delegate that paints every cell (quote cells with their flash, the name
// with its pool tag, the selected row's colours) and a title row that
// scrolls sideways with the rows. The horizontal scroll bar under the rows
// is the scroll strip.
//
// Pointer and keys go to the controller as the list's rules say: a release
// selects its row, a second release on the selected row within 500 ms opens
// the stock, a pointer that moved more than 5 px selects nothing; up, down,
// Enter and F5 go to MarketLogic::handleKeyEvent, and the page keys scroll
// by a page. Each move of the list is reported with its first visible row.
#pragma once

#include <QTableView>

class MarketLogic;
class MarketTableModel;
class QPropertyAnimation;

class MarketTableView : public QTableView {
  Q_OBJECT
 public:
  // Selected rows scroll into sight over this time.
  static constexpr int kScrollToRowMs = 200;

  MarketTableView(MarketLogic& logic, QWidget* parent = nullptr);

  MarketTableModel& marketModel() const { return *model_; }
  // The first row whose top is at or below the list's top edge.
  int firstVisibleRow() const;
  // Shows or hides the two limit-price columns as the market says.
  void applyColumns();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void press(QMouseEvent* event);
  void scrollToRow(int row);

  MarketLogic& logic_;
  MarketTableModel* model_;
  QPropertyAnimation* scrollAnimation_;
};
