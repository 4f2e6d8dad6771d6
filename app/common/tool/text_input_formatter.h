// One step of the chain that a field runs on every edit by its user.
//
// format() gets the value the field held before the edit and the value that
// the edit (after the earlier formatters of the chain) proposes, and answers
// the value the field takes instead: the proposed one unchanged, a corrected
// one, or the old one to refuse the edit. Install a chain on a QLineEdit with
// TextInputFormatting::install.
#pragma once

#include <memory>

#include "common/tool/text_editing_value.h"

class TextInputFormatter {
 public:
  virtual ~TextInputFormatter() = default;
  virtual TextEditingValue format(const TextEditingValue& oldValue, const TextEditingValue& newValue) = 0;
};

using TextInputFormatterPtr = std::shared_ptr<TextInputFormatter>;
