#include "common/tool/field_money_format.h"

#include <QDebug>

PrecisionLimitFormatter::PrecisionLimitFormatter(int decimals, const QString& pattern)
    : decimals_(decimals), pattern_(pattern) {}

TextEditingValue PrecisionLimitFormatter::format(const TextEditingValue& oldValue, const TextEditingValue& newValue) {
  const QString& t = newValue.text;
  qDebug().noquote() << QStringLiteral("oldValue:") + oldValue.text;
  qDebug().noquote() << QStringLiteral("newValue:") + t;

  const QChar point = QLatin1Char('.');
  const QChar zero = QLatin1Char('0');
  if (t.startsWith(point)) return TextEditingValue::caret(QStringLiteral("0."), 2);
  if (t.isEmpty()) return TextEditingValue::empty();
  if (!pattern_.match(t).hasMatch()) return oldValue;
  // A leading zero followed by another digit: the zero stays alone. ("00" and
  // "007" pass: what follows the first zero up to the next one is empty.)
  if (t.startsWith(zero) && t.size() > 1 && t.at(1) >= QLatin1Char('1') && t.at(1) <= QLatin1Char('9'))
    return TextEditingValue::caret(QStringLiteral("0"), 1);
  if (t.startsWith(zero) && decimals_ == 0) return TextEditingValue::caret(QStringLiteral("0"), 1);
  if (t.contains(point)) {
    if (t.count(point) > 1) return oldValue;
    const qsizetype places = t.size() - t.indexOf(point) - 1;
    if (places > decimals_) return oldValue;
    return newValue;
  }
  return newValue;
}

TextEditingValue RegexFormatter::format(const TextEditingValue& oldValue, const TextEditingValue& newValue) {
  // Anchored to the whole text ("$" alone would also match before a final
  // line break), and "\s" taken in its Unicode sense.
  static const QRegularExpression noWhiteSpace(QRegularExpression::anchoredPattern(QStringLiteral("^[^\\s]*$")),
                                               QRegularExpression::UseUnicodePropertiesOption);
  if (newValue.text.isEmpty()) return TextEditingValue::empty();
  if (noWhiteSpace.match(newValue.text).hasMatch()) return newValue;
  return oldValue;
}
