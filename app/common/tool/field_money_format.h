// Formatters of amount, price, password, code and e-mail fields.
#pragma once

#include <QRegularExpression>

#include "common/tool/text_input_formatter.h"

// Keeps an amount or price field to a number with at most `decimals` places
// after the point. Runs after a length limit and an allow-filter of
// "[0-9.]" (or "[0-9]" for whole numbers), so it only sees digits and points.
class PrecisionLimitFormatter : public TextInputFormatter {
 public:
  PrecisionLimitFormatter(int decimals, const QString& pattern);

  // With t the new text and d the decimals, the first rule that applies:
  //   t begins with "."                        -> "0." with the caret at 2
  //   t is empty                               -> the empty value
  //   the pattern matches nowhere in t          -> the old value
  //   t begins with "0" and a digit 1-9 follows -> "0" with the caret at 1
  //   t begins with "0" and d is 0              -> "0" with the caret at 1
  //   t holds more than one "." or more than d places after it -> the old value
  //   otherwise                                 -> the new value
  // Both texts are printed to the debug output (amount fields only: nothing
  // secret passes here).
  TextEditingValue format(const TextEditingValue& oldValue, const TextEditingValue& newValue) override;

 private:
  int decimals_;
  QRegularExpression pattern_;
};

// Keeps every white-space character (Unicode spaces such as the full-width
// space included) out of password, code and e-mail fields. Prints nothing:
// the texts it sees are passwords.
class RegexFormatter : public TextInputFormatter {
 public:
  RegexFormatter() = default;

  // The empty value when the new text is empty; the new value when its text
  // has no white space anywhere ("^[^\s]*$"); otherwise the old value.
  TextEditingValue format(const TextEditingValue& oldValue, const TextEditingValue& newValue) override;
};
