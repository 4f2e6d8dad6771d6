// Shows the page given to it unchanged and keeps it alive while its page or
// tab view shows another page, so the page's state, controllers and scroll
// positions survive page switches.
//
// Pages of a QStackedWidget or QTabWidget are never destroyed when hidden, so
// the wrapper only has to hold the page: it owns it and lives as long as the
// view that holds the wrapper.
#pragma once

#include <QWidget>

class KeepAlivePage : public QWidget {
  Q_OBJECT
 public:
  explicit KeepAlivePage(QWidget* page, QWidget* parent = nullptr);

  QWidget* page() const { return page_; }

 private:
  QWidget* page_;
};
