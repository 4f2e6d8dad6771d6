/*
 * Listens as an event filter on the field and on the window that holds it, and places the card
 * again on their events. Each placement first compares the field's window with the adopted one, so
 * a field moved to another window is followed from its next move, resize or show.
 */
#include "widgets/suggestion_anchor.h"

#include <QEvent>
#include <QWidget>

#include "widgets/stock_suggestion_popup.h"

SuggestionAnchor::SuggestionAnchor(StockSuggestionPopup* popup, QWidget* field, int gap)
    : QObject(field), popup_(popup), field_(field), gap_(gap) {
  field->installEventFilter(this);
}

SuggestionAnchor::~SuggestionAnchor() {
  // The QPointer reads null once the window is destroyed.
  if (window_) window_->removeEventFilter(this);
}

void SuggestionAnchor::adoptWindow() {
  QWidget* top = field_->window();
  // While the field is itself top-level there is no parent window to hang in.
  if (top == window_ || top == field_ || !popup_) return;
  if (window_) window_->removeEventFilter(this);
  window_ = top;
  popup_->setParent(top);
  popup_->hide();
  top->installEventFilter(this);
}

void SuggestionAnchor::place() {
  adoptWindow();
  if (!popup_ || !window_) return;
  popup_->setFixedWidth(field_->width());
  popup_->move(field_->mapTo(window_, QPoint(0, field_->height() + gap_)));
}

bool SuggestionAnchor::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == field_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)) place();
  if (watched == window_ && type == QEvent::Resize) place();
  return QObject::eventFilter(watched, event);
}
