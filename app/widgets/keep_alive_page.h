// Shows the page given to it unchanged and keeps it alive while its page or
// tab view shows another page, so the page's state, controllers and scroll
// positions survive page switches.
//
// Pages of a QStackedWidget or QTabWidget are never destroyed when hidden, so
// the wrapper only has to hold the page: it owns it and lives as long as the
// view that holds the wrapper.
//
// A page that shares a column with parts of fixed height (the trade screen's
// lists under the order form) may be given less height than it needs on a
// small window: with `Room::Scrolls` it then scrolls within the room it has,
// and asks its column for no height of its own, so it never squeezes the
// parts beside it.
#pragma once

#include <QWidget>

class QScrollArea;

class KeepAlivePage : public QWidget {
  Q_OBJECT
 public:
  enum class Room { Grows, Scrolls };

  explicit KeepAlivePage(QWidget* page, QWidget* parent = nullptr) : KeepAlivePage(page, Room::Grows, parent) {}
  KeepAlivePage(QWidget* page, Room room, QWidget* parent = nullptr);

  QWidget* page() const { return page_; }
  // The scroll area around the page, or nullptr when the page grows.
  QScrollArea* scroller() const { return scroller_; }

 private:
  QWidget* page_;
  QScrollArea* scroller_ = nullptr;
};
