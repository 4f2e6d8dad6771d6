// Page-number control for server-paged lists.
//
// Which numbers show: with current page c, total t and window w (w shrinks
// to t when t is smaller, and stays shrunk until new pages are set), the run
// is [c, c + w) unless that passes the end, in which case it is the last w
// pages. A current page past the total therefore shows the last pages with
// none highlighted, rather than an empty run.
//
// Every press reports a page, even an unchanged one, so the owner can use
// it as "reload this page":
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
