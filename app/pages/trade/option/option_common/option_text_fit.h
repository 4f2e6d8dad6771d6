// Fitting a label or a title into the width its column gives it: the text
// wraps at word boundaries onto as many lines as the box's height holds, and
// when a word is still too wide its font steps down a pixel at a time (to
// 10 px at least). An English text is often twice as wide as the Chinese one
// that the column was sized for.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace OptionTextFit {

constexpr int kSmallestPx = 10;

// Whether `text` in `font`, wrapped at word boundaries, stays within `box`.
bool fits(const QFont& font, const QString& text, QSize box);

// `base` at the largest pixel size from its own down to kSmallestPx at which
// `text` fits `box`; kSmallestPx when none does.
QFont fitted(const QFont& base, const QString& text, QSize box);

}  // namespace OptionTextFit
