// Keeps only the parts of a field's text that a pattern matches, such as
// "[0-9.]" for a decimal field or "[0-9]" for a whole-number one; everything
// else the user types or pastes is dropped and the caret moves with the text.
#pragma once

#include <QRegularExpression>

#include "common/tool/text_input_formatter.h"

class FilteringTextInputFormatter : public TextInputFormatter {
 public:
  static TextInputFormatterPtr allow(const QString& pattern);

  explicit FilteringTextInputFormatter(QRegularExpression allowed) : allowed_(std::move(allowed)) {}

  TextEditingValue format(const TextEditingValue& oldValue, const TextEditingValue& newValue) override;

 private:
  QRegularExpression allowed_;
};
