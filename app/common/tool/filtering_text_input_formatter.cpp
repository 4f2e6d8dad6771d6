/*
 * Rebuilds the text from the non-empty matches of the pattern and recomputes both selection ends
 * on the way, leaving an unset (negative) end at -1. A text that loses nothing is returned whole,
 * selection included.
 */
#include "common/tool/filtering_text_input_formatter.h"

#include <algorithm>

TextInputFormatterPtr FilteringTextInputFormatter::allow(const QString& pattern) {
  return std::make_shared<FilteringTextInputFormatter>(QRegularExpression(pattern));
}

TextEditingValue FilteringTextInputFormatter::format(const TextEditingValue&, const TextEditingValue& newValue) {
  QString kept;
  // Each offset of the selection moves left by the dropped characters before it.
  int base = newValue.selectionBase < 0 ? -1 : 0;
  int extent = newValue.selectionExtent < 0 ? -1 : 0;
  auto keep = [&](int start, int end) {
    kept += QStringView(newValue.text).mid(start, end - start);
    // With "1a2", the pattern "[0-9]" and the caret at 3, the two kept pieces add 1 each and the
    // caret lands at 2.
    if (base >= 0) base += std::clamp(newValue.selectionBase - start, 0, end - start);
    if (extent >= 0) extent += std::clamp(newValue.selectionExtent - start, 0, end - start);
  };
  auto it = allowed_.globalMatch(newValue.text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    if (m.capturedLength() > 0) keep(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedEnd()));
  }
  if (kept == newValue.text) return newValue;
  return {kept, base, extent};
}
