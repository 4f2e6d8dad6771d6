/*
 * Rebuilds the proposed text from its digits and points, then judges that rebuilt text alone; the
 * old value is used only to refuse an edit.
 */
#include "common/tool/input_format.h"

#include <memory>

TextInputFormatterPtr InputFormat::create(int decimalRange) { return std::make_shared<InputFormat>(decimalRange); }

QString InputFormat::plainAmount(const QString& text) {
  QString plain = text;
  plain.remove(QLatin1Char(','));
  return plain;
}

TextEditingValue InputFormat::format(const TextEditingValue& oldValue, const TextEditingValue& newValue) {
  // ASCII digits only: a full-width digit would read as no number later.
  QString kept;
  kept.reserve(newValue.text.size());
  for (const QChar c : newValue.text)
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')) kept.append(c);

  if (kept.startsWith(QLatin1Char('.'))) {
    // Digits after a leading point go too: ".5" becomes "0.".
    kept = QStringLiteral("0.");
  } else if (const qsizetype point = kept.indexOf(QLatin1Char('.')); point >= 0) {
    // The count includes a second point and what follows it, so with 2 places "1.5." passes (2
    // characters) and "1.23." is refused (3).
    if (kept.size() - point - 1 > decimalRange_)
      return TextEditingValue::caret(oldValue.text, static_cast<int>(oldValue.text.size()));
    const qsizetype second = kept.indexOf(QLatin1Char('.'), point + 1);
    if (second >= 0) kept = kept.left(point) + QLatin1Char('.') + kept.mid(point + 1, second - point - 1);
  }
  return TextEditingValue::caret(kept, static_cast<int>(kept.size()));
}
