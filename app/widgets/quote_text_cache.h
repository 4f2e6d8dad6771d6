// Cell texts that move with every quote: a text cache (TextLineCache) that
// keeps no picture of a figure it meets for the first time.
//
// TextLineCache keeps a text's picture once drawn and copies it from then
// on. A figure that a quote brings and the next one replaces (a tick's
// time, a total that grows with every trade) is often drawn once only: it
// is drawn straight from its glyphs, laid out as TextLineCache lays out a
// line of figures, and only from its second sight on does it go to the
// picture, which leaves the same pixels.
#pragma once

#include <QFont>
#include <QSet>
#include <QString>

#include "widgets/text_line_cache.h"

class QuoteTextCache {
 public:
  // The texts met once at most before all are forgotten.
  static constexpr int kMaxMet = 4096;

  explicit QuoteTextCache(const QFont& font);
  const QFont& font() const { return lines_.font(); }
  const QFontMetrics& metrics() const { return lines_.metrics(); }
  TextLineCache& lines() { return lines_; }

  // As TextLineCache::drawOnGround(), which it is from a text's second
  // sight on.
  void drawOnGround(QPainter& painter, const QRect& box, const QString& text, Qt::Alignment alignment, QRgb pen,
                    const TextLineCache::Ground& ground);

 private:
  TextLineCache lines_;
  QSet<QString> met_;
};
