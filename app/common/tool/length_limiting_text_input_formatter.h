// Keeps a field's text to at most `maxLength` characters (Unicode code points,
// so a character outside the basic plane is never cut in half).
#pragma once

#include "common/tool/text_input_formatter.h"

class LengthLimitingTextInputFormatter : public TextInputFormatter {
 public:
  explicit LengthLimitingTextInputFormatter(int maxLength) : maxLength_(maxLength) {}

  // A text within the limit passes. A longer one is refused when the field
  // was already full with a plain caret (typing into a full field does
  // nothing); otherwise it is cut to the limit and the selection clamped.
  TextEditingValue format(const TextEditingValue& oldValue, const TextEditingValue& newValue) override;

  int maxLength() const { return maxLength_; }

 private:
  int maxLength_;
};
