#include "widgets/keep_alive_page.h"

#include <QVBoxLayout>

KeepAlivePage::KeepAlivePage(QWidget* page, QWidget* parent) : QWidget(parent), page_(page) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(page_);
}
