/*
 * Chooses once, at construction, whether the page sits straight in a margin-free layout or inside
 * a frameless scroll area; either way the page becomes a child in this widget's tree, which then
 * deletes it.
 */
#include "widgets/keep_alive_page.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

KeepAlivePage::KeepAlivePage(QWidget* page, Room room, QWidget* parent) : QWidget(parent), page_(page) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (room == Room::Grows) {
    layout->addWidget(page_);
    return;
  }
  scroller_ = new QScrollArea(this);
  scroller_->setObjectName(QStringLiteral("keepAliveScroller"));
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(true);
  // The page paints its own background; the area shows nothing of its own.
  scroller_->setAutoFillBackground(false);
  scroller_->viewport()->setAutoFillBackground(false);
  scroller_->setWidget(page_);
  layout->addWidget(scroller_);
  // Ignored makes the column disregard this widget's height hint. The early return for Grows
  // leaves the default policy in place.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
}
