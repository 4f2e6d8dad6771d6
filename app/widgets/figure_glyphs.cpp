/*
 * Lays out and paints short lines of figures from a per-font table of glyph indexes and advances
 * instead of shaping each text. The first text that advance() accepts for measuring fills the
 * table through load(); width(), height() and the draw methods read that table and do not load it,
 * so advance() has to come first. Drawing lays the glyphs into buffers shared by every line, tries
 * the masks, and in draw() falls back to a glyph run. A font that fails the checks in load()
 * leaves no slot held, and advance() then answers none.
 */
#include "widgets/figure_glyphs.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>
#include <algorithm>

namespace {

// The figures, each at its slot in the table.
constexpr char16_t kFigures[] = u"0123456789.,+-%: \u4E07\u4EBF";

}  // namespace

void FigureGlyphs::load() {
  static_assert(sizeof(kFigures) / sizeof(kFigures[0]) - 1 == kSlots);
  loaded_ = true;
  raw_ = QRawFont::fromFont(font_);
  // A shaped line is as high as its lay-out says; one figure shows it.
  QStaticText line(QStringLiteral("0"));
  line.setTextFormat(Qt::PlainText);
  line.prepare(QTransform(), font_);
  height_ = line.size().height();
  ascent_ = raw_.ascent();
  // The height is already set here, but no slot is held, so advance() turns down every text of
  // such a font.
  if (!raw_.isValid()) return;
  for (int slot = 0; slot < kSlots; ++slot) {
    const QChar c(kFigures[slot]);
    if (!raw_.supportsCharacter(c)) continue;
    const QList<quint32> glyph = raw_.glyphIndexesForString(QString(c));
    // Glyph 0 is a font's missing-character glyph; a slot skipped here stays unheld and a text
    // using it is shaped.
    if (glyph.size() != 1 || glyph[0] == 0) continue;
    glyphs_[std::size_t(slot)] = glyph[0];
    advances_[std::size_t(slot)] = raw_.advancesForGlyphIndexes(glyph).value(0).x();
    held_[std::size_t(slot)] = true;
  }
  run_.setRawFont(raw_);
  const QFontMetricsF metrics(font_);
  QString pairs;
  qreal pairsAdvance = 0;
  for (int a = 0; a < kSlots; ++a) {
    if (!held_[std::size_t(a)]) continue;
    // A negative right bearing means ink beyond the advance: a bearing of -0.5 is kept as 0.5, and
    // one of 0.5 as 0.
    inkPast_[std::size_t(a)] = std::max<qreal>(0, -metrics.rightBearing(QChar(kFigures[a])));
    for (int b = 0; b < kSlots; ++b) {
      if (!held_[std::size_t(b)]) continue;
      pairs.append(QChar(kFigures[a])).append(QChar(kFigures[b]));
      pairsAdvance += advances_[std::size_t(a)] + advances_[std::size_t(b)];
    }
  }
  // Shaping would move the glyphs of a kerned pair: such a face is shaped.
  if (metrics.horizontalAdvance(pairs) != pairsAdvance) {
    // The comparison is exact, so even a small difference clears the whole table, not just the
    // pair that caused it.
    held_.fill(false);
    return;
  }
  // Every figure in a line, for the masks to read the engine's blend from.
  std::size_t count = 0;
  qreal x = 0;
  for (std::size_t slot = 0; slot < std::size_t(kSlots); ++slot) {
    if (!held_[slot]) continue;
    indexes_[count] = glyphs_[slot];
    positions_[count++] = QPointF(x, 0);
    x += advances_[slot];
  }
  masks_.setFont(raw_, indexes_.data(), positions_.data(), int(count));
}

int FigureGlyphs::slotOf(QChar c) const {
  const char16_t u = c.unicode();
  int slot = -1;
  if (u >= u'0' && u <= u'9') slot = u - u'0';
  else if (u == u'.') slot = 10;
  else if (u == u',') slot = 11;
  else if (u == u'+') slot = 12;
  else if (u == u'-') slot = 13;
  else if (u == u'%') slot = 14;
  else if (u == u':') slot = 15;
  else if (u == u' ') slot = 16;
  else if (u == u'\u4E07') slot = 17;
  else if (u == u'\u4EBF') slot = 18;
  return slot >= 0 && held_[std::size_t(slot)] ? slot : -1;
}

// "12.5" takes slots 1, 2, 10 and 5 and answers the sum of their four advances; one character
// outside the table gives none for the whole text.
std::optional<qreal> FigureGlyphs::advance(QStringView text) {
  // A space at either end is left to the shaping, which decides how it
  // counts in the line's width.
  if (text.isEmpty() || text.size() > kMaxLength || text.front() == u' ' || text.back() == u' ') return std::nullopt;
  if (!loaded_) load();
  qreal sum = 0;
  for (const QChar c : text) {
    const int slot = slotOf(c);
    if (slot < 0) return std::nullopt;
    sum += advances_[std::size_t(slot)];
  }
  return sum;
}

qreal FigureGlyphs::width(QStringView text, qreal advance) const {
  const int last = text.isEmpty() ? -1 : slotOf(text.back());
  return advance + (last >= 0 ? inkPast_[std::size_t(last)] : 0);
}

int FigureGlyphs::lay(QStringView text) {
  // The buffers hold kMaxLength glyphs, so a longer text is cut here rather than written past
  // their end.
  const auto count = std::size_t(std::min<qsizetype>(text.size(), kMaxLength));
  qreal x = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int slot = slotOf(text[qsizetype(i)]);
    if (slot < 0) return -1;
    indexes_[i] = glyphs_[std::size_t(slot)];
    positions_[i] = QPointF(x, 0);
    x += advances_[std::size_t(slot)];
  }
  return int(count);
}

void FigureGlyphs::draw(QPainter& painter, const QPointF& topLeft, QStringView text) {
  const int count = lay(text);
  if (count < 0) return;
  const QPointF baseline(topLeft.x(), topLeft.y() + ascent_);
  if (masks_.draw(painter, baseline, indexes_.data(), positions_.data(), count)) return;
  // The run refers to the two arrays without copying them, so they must stay unchanged until
  // drawGlyphRun() returns.
  run_.setRawData(indexes_.data(), positions_.data(), count);
  painter.drawGlyphRun(baseline, run_);
}

bool FigureGlyphs::drawWithin(QPainter& painter, const QPointF& topLeft, QStringView text, const QRect& clip) {
  const int count = lay(text);
  return count >= 0 &&
         masks_.draw(painter, QPointF(topLeft.x(), topLeft.y() + ascent_), indexes_.data(), positions_.data(), count,
                     clip);
}
