/*
 * Finds a font size for a text by trying sizes downwards and measuring each with fits().
 * pixelSize() and fitted() search under one given layout, while fitWrapping() may change the
 * layout and, as a last resort, the text. Callers must draw with the same box, alignment and
 * flags() they measured with, or the result no longer holds.
 */
#include "widgets/text_fit.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace TextFit {

namespace {

// Qt answers -1 for a font sized in points, so such a font starts at kSmallestPx.
int fromPx(const QFont& base) { return base.pixelSize() > 0 ? base.pixelSize() : kSmallestPx; }

// The advance of the widest line of `text`.
int widestLine(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

}  // namespace

int flags(Wrap wrap) {
  switch (wrap) {
    case Wrap::None:
    case Wrap::Lines: return 0;
    case Wrap::Words: return Qt::TextWordWrap;
  }
  return 0;
}

bool fits(const QFont& font, const QString& text, const QRect& box, Wrap wrap, Qt::Alignment alignment) {
  // flags() gives 0 for None and Lines alike; what differs is this test, which ignores the height.
  if (wrap == Wrap::None) return widestLine(font, text) <= box.width();
  // A word wider than the box makes the bounds wider than the box: word
  // wrapping never breaks inside a word.
  const QRect needed = QFontMetrics(font).boundingRect(box, int(alignment) | flags(wrap), text);
  return needed.width() <= box.width() && needed.height() <= box.height();
}

QFont atPixelSize(const QFont& base, int px) {
  QFont font = base;
  font.setPixelSize(px);
  return font;
}

int pixelSize(const QFont& base, const QString& text, const QRect& box, Wrap wrap, Qt::Alignment alignment) {
  const int from = fromPx(base);
  for (int px = from; px >= kSmallestPx; --px)
    if (fits(atPixelSize(base, px), text, box, wrap, alignment)) return px;
  // A base of 8 px never enters the loop and stays 8, as min(8, 10).
  return std::min(from, kSmallestPx);
}

QFont fitted(const QFont& base, const QString& text, const QRect& box, Wrap wrap, Qt::Alignment alignment) {
  return atPixelSize(base, pixelSize(base, text, box, wrap, alignment));
}

QFont fitted(const QFont& base, const QString& text, QSize box, Wrap wrap) {
  return fitted(base, text, QRect(QPoint(0, 0), box), wrap);
}

Fit fitWrapping(const QFont& base, const QString& text, const QRect& box, Qt::Alignment alignment) {
  const int from = fromPx(base);
  // All sizes are tried unwrapped before any is tried wrapped: a title that fits its own lines
  // only at 11 px gets 11 there, even if it would fit wrapped at 14.
  for (Wrap wrap : {Wrap::Lines, Wrap::Words})
    for (int px = from; px >= kSmallestPx; --px)
      if (fits(atPixelSize(base, px), text, box, wrap, alignment)) return {px, wrap, text};
  const QFont smallest = atPixelSize(base, kSmallestPx);
  const QFontMetrics metrics(smallest);
  // Line breaks become spaces here, so the title's own lines are given up from this point.
  const QString oneLine = text.simplified();
  QStringList words = oneLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Words that already fit come back unchanged.
  for (QString& word : words) word = metrics.elidedText(word, Qt::ElideRight, box.width());
  const QString elidedWords = words.join(QLatin1Char(' '));
  // Eliding settles the width of each word, but the wrapped lines may still be too tall.
  if (fits(smallest, elidedWords, box, Wrap::Words, alignment)) return {kSmallestPx, Wrap::Words, elidedWords};
  return {kSmallestPx, Wrap::None, metrics.elidedText(oneLine, Qt::ElideRight, box.width())};
}

}  // namespace TextFit
