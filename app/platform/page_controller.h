// Which page of a page view is shown. The view follows the controller; only
// jumps change the page (no dragging between pages), and every change is
// announced once.
#pragma once

#include <QObject>

namespace platform {

class PageController : public QObject {
  Q_OBJECT
 public:
  explicit PageController(int initialPage = 0, QObject* parent = nullptr) : QObject(parent), page_(initialPage) {}

  int page() const { return page_; }
  // Shows `page` at once (there is no animation); nothing happens when it is
  // already shown.
  void jumpToPage(int page) {
    if (page == page_) return;
    page_ = page;
    emit pageChanged(page);
  }

 signals:
  void pageChanged(int page);

 private:
  int page_;
};

}  // namespace platform
