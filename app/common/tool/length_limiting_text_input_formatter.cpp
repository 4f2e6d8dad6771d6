/*
 * Compares lengths in code points but cuts and clamps in UTF-16 units, the units of QString and of
 * the selection offsets, so the limit is converted to an offset before the cut.
 */
#include "common/tool/length_limiting_text_input_formatter.h"

#include <QList>
#include <algorithm>

namespace {

// Offset in UTF-16 units after the first `count` code points of `text`.
int offsetAfterCodePoints(const QString& text, int count) {
  int offset = 0;
  for (int i = 0; i < count && offset < text.size(); ++i)
    offset += (text.at(offset).isHighSurrogate() && offset + 1 < text.size()) ? 2 : 1;
  return offset;
}

int codePointCount(const QString& text) { return static_cast<int>(text.toUcs4().size()); }

}  // namespace

TextEditingValue LengthLimitingTextInputFormatter::format(const TextEditingValue& oldValue,
                                                          const TextEditingValue& newValue) {
  // A negative limit switches the check off.
  if (maxLength_ < 0 || codePointCount(newValue.text) <= maxLength_) return newValue;
  if (codePointCount(oldValue.text) == maxLength_ && oldValue.isCollapsed()) return oldValue;
  // With a limit of 2, a letter, a surrogate pair and a letter give a cut at 3.
  const int cut = offsetAfterCodePoints(newValue.text, maxLength_);
  // A negative offset means no selection and is kept.
  auto clamp = [cut](int offset) { return offset < 0 ? offset : std::min(offset, cut); };
  return {newValue.text.left(cut), clamp(newValue.selectionBase), clamp(newValue.selectionExtent)};
}
