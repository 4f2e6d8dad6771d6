#include "common/tool/text_input_formatting.h"

#include <QLineEdit>

TextInputFormatting* TextInputFormatting::install(QLineEdit* field, QList<TextInputFormatterPtr> formatters) {
  return new TextInputFormatting(field, std::move(formatters));
}

TextInputFormatting::TextInputFormatting(QLineEdit* field, QList<TextInputFormatterPtr> formatters)
    : QObject(field), field_(field), formatters_(std::move(formatters)), accepted_(valueOf(field)) {
  // A user edit emits textEdited before textChanged, so when the chain runs,
  // accepted_ still holds the text before the edit. The caret signals may
  // come before textEdited (input-method commits do that): they only count
  // while the text is the accepted one.
  connect(field, &QLineEdit::textEdited, this, &TextInputFormatting::onTextEdited);
  connect(field, &QLineEdit::textChanged, this, &TextInputFormatting::remember);
  connect(field, &QLineEdit::cursorPositionChanged, this, &TextInputFormatting::rememberSelection);
  connect(field, &QLineEdit::selectionChanged, this, &TextInputFormatting::rememberSelection);
}

TextEditingValue TextInputFormatting::valueOf(const QLineEdit* field) {
  const int caret = field->cursorPosition();
  if (!field->hasSelectedText()) return TextEditingValue::caret(field->text(), caret);
  const int start = field->selectionStart();
  const int end = field->selectionEnd();
  // The caret sits at one end of the selection; the other end is its base.
  return {field->text(), caret == start ? end : start, caret};
}

void TextInputFormatting::apply(QLineEdit* field, const TextEditingValue& value) {
  if (field->text() != value.text) field->setText(value.text);
  const int size = static_cast<int>(value.text.size());
  if (!value.hasSelection()) {
    field->setCursorPosition(size);
  } else if (value.isCollapsed()) {
    field->setCursorPosition(qBound(0, value.selectionExtent, size));
  } else {
    const int base = qBound(0, value.selectionBase, size);
    const int extent = qBound(0, value.selectionExtent, size);
    field->setSelection(base, extent - base);
  }
}

void TextInputFormatting::onTextEdited() {
  if (applying_ || !field_) return;
  const TextEditingValue proposed = valueOf(field_);
  TextEditingValue result = proposed;
  for (const TextInputFormatterPtr& formatter : formatters_) result = formatter->format(accepted_, result);
  if (result != proposed) {
    applying_ = true;
    apply(field_, result);
    applying_ = false;
  }
  accepted_ = valueOf(field_);
}

void TextInputFormatting::remember() {
  if (field_) accepted_ = valueOf(field_);
}

void TextInputFormatting::rememberSelection() {
  if (field_ && field_->text() == accepted_.text) accepted_ = valueOf(field_);
}
