// Cell texts that move with every quote: a text cache (TextLineCache) that
// draws a figure it has not met before without shaping it.
//
// TextLineCache shapes a text the first time it draws it and keeps its
// picture from the second time on. A figure that a quote brings and the
// next one replaces (a tick's time, a total that grows with every trade) is
// often drawn once only, and its shaping costs several times its drawing.
// A text of figure characters alone (digits and the signs among them) is
// drawn on its first sight from glyphs laid out once per character (the
// charts' KxFont), placed by its laid-out width: its glyphs' advances and
// the ink of its last glyph past its advance. The pixels are those of the
// text shaped where the face kerns no pair of figures, which the cache
// checks once; a face that does shapes every text.
// From its second sight on it goes to the TextLineCache, which keeps its
// picture as before.
#pragma once

#include <QFont>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

#include "kline_chart/kx_chart_config.h"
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

  // Whether `text` is made of figure characters alone (digits and the
  // signs among them), which are drawn from their glyphs on a first sight.
  static bool isFigure(const QString& text);
  // Whether figures are drawn from their glyphs in this font (a face that
  // kerns no pair of them).
  bool drawsFiguresFromGlyphs();

 private:
  // Works out what the figures' path needs of the font.
  void measure();

  TextLineCache lines_;
  std::optional<KxFont> glyphs_;
  bool measured_ = false;
  double lineHeight_ = 0;  // the height of a laid-out line of figures
  bool figuresUnkerned_ = false;
  std::array<double, 128> overhang_{};  // a figure's ink past its advance, at the end of a text
  QSet<QString> met_;
};
