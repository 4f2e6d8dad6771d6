#include "widgets/quote_text_cache.h"

#include <QPainter>

QuoteTextCache::QuoteTextCache(const QFont& font) : lines_(font) {}

void QuoteTextCache::drawOnGround(QPainter& painter, const QRect& box, const QString& text, Qt::Alignment alignment,
                                  QRgb pen, const TextLineCache::Ground& ground) {
  if (met_.contains(text) || !lines_.laysOutFromGlyphs(text, box.width())) {
    lines_.drawOnGround(painter, box, text, alignment, pen, ground);
    return;
  }
  if (met_.size() >= kMaxMet) met_.clear();
  met_.insert(text);
  painter.setPen(QColor::fromRgba(pen));
  lines_.draw(painter, box, text, alignment);
}
