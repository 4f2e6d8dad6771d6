// The amount formatter of the fund dialogs (withdrawal, deposit notice): it
// keeps a field to digits and one point with at most `decimalRange` places,
// whatever is typed or pasted, and leaves grouping to the dialog, which
// regroups the integer part with "," after each edit (AppTool::formatMoney).
//
// Each edit, in order:
//   1. every character other than a digit or "." is dropped ("," and "-"
//      included, so the groups the field shows never reach the checks);
//   2. a text that then begins with "." becomes "0.";
//   3. a text with a point: more than `decimalRange` characters after the
//      first point refuses the edit (the old value stays); otherwise a second
//      point cuts the text to "<before>.<between first and second point>";
//   4. the caret goes to the end of the resulting text.
//
//   "1a2b" -> "12", "." -> "0.", "12.34" + "5" -> "12.34", "1.5." -> "1.5"
#pragma once

#include <QString>

#include "common/tool/text_input_formatter.h"

class InputFormat : public TextInputFormatter {
 public:
  explicit InputFormat(int decimalRange = 2) : decimalRange_(decimalRange) {}

  static TextInputFormatterPtr create(int decimalRange = 2);

  int decimalRange() const { return decimalRange_; }

  TextEditingValue format(const TextEditingValue& oldValue, const TextEditingValue& newValue) override;

  // An amount as the checks and requests take it: the text without any ",".
  static QString plainAmount(const QString& text);

 private:
  int decimalRange_;
};
