// A page-number control for lists the server delivers page by page: buttons
// for the first, previous, next and last page around a short run of page
// numbers, the current one highlighted.
//
// The run: with current page c, total t and window w, a total below the
// window first reduces the window to the total, and that reduction stays with
// this pager until its user sets new pages. The run then ends (exclusive) at
// t + 1 when t < c + w, else at c + w, and starts at end - w when it ends at
// t + 1, else at c. So the current page leads the run except near the end,
// where the run is the last w pages; a current page beyond the total shows
// the last pages with none highlighted.
//
// Every press sets the current page, redraws and calls the page callback with
// the new page, also when the page did not change:
//   first 1; previous c - 1 (1 when c < 2); a number n; next c + 1 (t when
//   c >= t); last t.
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>

#include "common/color/fixed_colors.h"

class QAbstractButton;
class QHBoxLayout;

class Pager : public QWidget {
  Q_OBJECT
 public:
  struct Style {
    QColor currentNumberColor;
    QColor numberColor;
    QColor iconColor;
    QColor highlightColor = TdFixedColors::accent();
    int window = 3;
  };

  Pager(int currentPage, int totalPages, std::function<void(int)> onPage, Style style, QWidget* parent = nullptr);

  // The user's rebuild: the given pages replace the pager's own, and the
  // window starts again from the user's window.
  void setPages(int currentPage, int totalPages);

  int currentPage() const { return current_; }
  int totalPages() const { return total_; }
  // The window in force (after any reduction).
  int window() const { return window_; }
  // The page numbers shown, left to right.
  QList<int> shownNumbers() const { return shown_; }
  // The highlighted number; 0 when no shown number is the current page.
  int highlightedNumber() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void redraw();
  void press(int page);
  void retranslate();

  int current_;
  int total_;
  int window_;
  std::function<void(int)> onPage_;
  Style style_;
  QList<int> shown_;

  QAbstractButton* first_;
  QAbstractButton* previous_;
  QAbstractButton* next_;
  QAbstractButton* last_;
  QHBoxLayout* numbersLayout_;
  QList<QAbstractButton*> numbers_;  // a pool; buttons beyond the run hide
};
