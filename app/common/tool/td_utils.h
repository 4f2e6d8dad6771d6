// Number texts of the quote screens (volumes and turnovers in 万 and 亿),
// the e-mail test and the MD5 digest that passwords are sent as.
#pragma once

#include <QString>
#include <optional>

class TdUtils {
 public:
  // "" for no value, else the fixed-point text with 2 decimals ("--" for a
  // value that is not finite).
  static QString stringByValueDouble(std::optional<double> value);
  // The text read as a number, then as stringByValueDouble; "" when the text
  // is not a number.
  static QString stringByValueString(const QString& text);

  // Above 100000000: value / 100000000 with 2 decimals and "亿"; else above
  // 100000: value / 10000 with 2 decimals and "万"; else the grouped money
  // text with 2 decimals. Negative values are never abbreviated.
  static QString bigNumChange(double value);
  // As bigNumChange, but the last case has no decimals.
  static QString bigNumChangeNoZero(double value);

  // Whether the whole text matches ^\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$
  // with \w the ASCII letters, digits and "_".
  static bool isEmail(const QString& text);

  // The MD5 digest of the text's UTF-8 bytes as 32 lower-case hex digits.
  static QString stringMD5(const QString& text);
};
