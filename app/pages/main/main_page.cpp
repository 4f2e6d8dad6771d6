#include "pages/main/main_page.h"

#include <QTimer>

#include "pages/main/main_logic.h"
#include "platform/get.h"

MainPage::MainPage(QWidget* parent)
    : QWidget(parent), logic_(platform::Get::put<MainLogic>()), state_(logic_.state()) {}

MainPage::~MainPage() = default;

void MainPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (readyAnnounced_) return;
  readyAnnounced_ = true;
  // After the first frame.
  QTimer::singleShot(0, &logic_, [logic = &logic_] { logic->onReady(); });
}
