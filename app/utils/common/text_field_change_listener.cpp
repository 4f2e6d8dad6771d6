/*
 * Watches a group of line edits through a stored snapshot of each one, so that the several signals
 * of one edit reach the callback once. The three signals lead to the same handler, which compares,
 * stores and then reports.
 */
#include "utils/common/text_field_change_listener.h"

#include <QLineEdit>

TdTextFieldChange::TdTextFieldChange(const QList<QLineEdit*>& controllers, std::function<void(bool)> callback,
                                     QObject* parent)
    : QObject(parent), callback_(std::move(callback)) {
  for (QLineEdit* field : controllers) {
    // The handler gets an index, not a pointer, because a later append may move the list's
    // elements.
    const int index = static_cast<int>(watched_.size());
    watched_.append({field, field->text(), field->cursorPosition(), field->selectionStart(),
                     field->selectionLength()});
    auto changed = [this, index] { onFieldChanged(index); };
    connect(field, &QLineEdit::textChanged, this, changed);
    connect(field, &QLineEdit::cursorPositionChanged, this, changed);
    connect(field, &QLineEdit::selectionChanged, this, changed);
  }
}

bool TdTextFieldChange::allFilled() const {
  for (const Watched& w : watched_)
    if (!w.field || w.field->text().trimmed().isEmpty()) return false;
  return true;
}

void TdTextFieldChange::onFieldChanged(int index) {
  Watched& w = watched_[index];
  if (!w.field) return;
  const QString text = w.field->text();
  const int caret = w.field->cursorPosition();
  const int selectionStart = w.field->selectionStart();
  const int selectionLength = w.field->selectionLength();
  if (text == w.text && caret == w.caret && selectionStart == w.selectionStart && selectionLength == w.selectionLength)
    return;
  // Stored before the callback runs: a callback that changes this field re-enters here and must
  // compare with the new state.
  w.text = text;
  w.caret = caret;
  w.selectionStart = selectionStart;
  w.selectionLength = selectionLength;
  if (callback_) callback_(allFilled());
}
