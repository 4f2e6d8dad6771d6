#include "widgets/quote_text_cache.h"

#include <QPainter>
#include <algorithm>

namespace {

const QString kFigures = QStringLiteral("0123456789.,+-%:/");

// Every pair of figure characters side by side.
QString allPairs() {
  QString pairs;
  for (const QChar a : kFigures)
    for (const QChar b : kFigures) pairs.append(a).append(b);
  return pairs;
}

}  // namespace

QuoteTextCache::QuoteTextCache(const QFont& font) : lines_(font) {}

void QuoteTextCache::measure() {
  // At the first drawing, not when made: a font made before the
  // application's font substitutions are set up resolves to its face only
  // when drawn.
  measured_ = true;
  // A copy of its own: a font keeps the face it first resolved to.
  QFont font = lines_.font();
  font.setStyleStrategy(font.styleStrategy());
  glyphs_.emplace(font);
  lineHeight_ = lines_.layout(QStringLiteral("0"), 1 << 20).size().height();
  const QFontMetricsF metrics(font);
  for (const QChar c : kFigures) overhang_[c.unicode()] = std::max(0.0, -metrics.rightBearing(c));
  // A face that kerns a pair of figures has shaping move their glyphs, and
  // a text drawn from its characters would stand otherwise: such a face
  // shapes every text.
  const QString pairs = allPairs();
  figuresUnkerned_ =
      glyphs_->width(pairs) + overhang_[pairs.back().unicode()] == lines_.layout(pairs, 1 << 20).size().width();
}

bool QuoteTextCache::isFigure(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (!kFigures.contains(c)) return false;
  return true;
}

bool QuoteTextCache::drawsFiguresFromGlyphs() {
  if (!measured_) measure();
  return figuresUnkerned_;
}

void QuoteTextCache::drawOnGround(QPainter& painter, const QRect& box, const QString& text, Qt::Alignment alignment,
                                  QRgb pen, const TextLineCache::Ground& ground) {
  if (!measured_) measure();
  if (!figuresUnkerned_ || box.width() <= 0 || met_.contains(text) || !isFigure(text)) {
    lines_.drawOnGround(painter, box, text, alignment, pen, ground);
    return;
  }
  const KxFont::Line line = glyphs_->line(text);
  // Laid out, a text is as wide as its glyphs' advances and the ink of the
  // last one past its advance. A text wider than its box is cut with an
  // ellipsis, which shaping does; one that comes within a pixel or two of
  // its width is measured there.
  const double width = line.width() + overhang_[text.back().unicode()];
  if (width + 2 > box.width()) {
    lines_.drawOnGround(painter, box, text, alignment, pen, ground);
    return;
  }
  if (met_.size() >= kMaxMet) met_.clear();
  met_.insert(text);
  // Where TextLineCache::draw() puts the laid-out text.
  qreal x = box.left();
  if (alignment & Qt::AlignRight) x = box.left() + box.width() - width;
  else if (alignment & Qt::AlignHCenter) x = box.left() + (box.width() - width) / 2;
  const QPointF topLeft(x, box.top() + (box.height() - lineHeight_) / 2);
  painter.setPen(QColor::fromRgba(pen));
  glyphs_->draw(painter, topLeft, line);
}
