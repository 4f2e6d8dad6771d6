// Lines of figures laid out from a table of their glyphs. A quote cell's
// text is made of digits, signs, separators, spaces between them (the
// quote's time) and the 万 and 亿 units; such
// a line joins nothing, so its glyphs stand at the sums of their advances,
// and laying a new one out this way costs a small part of shaping it. Drawn
// through the same glyph cache, the line leaves the pixels the shaped text
// leaves. A face that kerns a pair of figures is checked once and then
// shapes every text. ('/' is left out: a line that ends in it is laid out
// apart from the sum of its advances.)
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QStringView>
#include <array>
#include <optional>

#include "widgets/glyph_masks.h"

class QPainter;
class QRect;

class FigureGlyphs {
 public:
  // Longer texts are laid out the ordinary way.
  static constexpr int kMaxLength = 48;

  // The font is looked up at the first text, not here: a view made before
  // the application's font substitutions are in place would otherwise
  // settle on another family.
  explicit FigureGlyphs(const QFont& font) : font_(font) {}

  // The advance of `text` when every character of it is a figure the font
  // holds (and it is no longer than kMaxLength); none otherwise.
  std::optional<qreal> advance(QStringView text);
  // A line's laid-out width: its advance and the ink of its last glyph past
  // that advance (advance() answered for `text` before).
  qreal width(QStringView text, qreal advance) const;
  // The height of a line, as a shaped line of the same font is high
  // (advance() answered before).
  qreal height() const { return height_; }
  // Draws `text` (advance() answered for it) with the top left of its line
  // at `topLeft`, in the painter's pen (through GlyphMasks where it can).
  void draw(QPainter& painter, const QPointF& topLeft, QStringView text);
  // Draws as draw() does, within `clip`, through GlyphMasks; false, with
  // nothing drawn, where they cannot stand for the painter.
  bool drawWithin(QPainter& painter, const QPointF& topLeft, QStringView text, const QRect& clip);

 private:
  // Fills the table from the font.
  void load();
  // The table's slot of `c`, or -1 for a character it does not hold.
  int slotOf(QChar c) const;
  // Lays `text` out into the glyphs of the line; answers their count.
  int lay(QStringView text);

  static constexpr int kSlots = 19;
  QFont font_;
  bool loaded_ = false;
  QRawFont raw_;
  qreal height_ = 0;
  qreal ascent_ = 0;
  std::array<quint32, kSlots> glyphs_{};
  std::array<qreal, kSlots> advances_{};
  std::array<bool, kSlots> held_{};
  std::array<qreal, kSlots> inkPast_{};
  // The glyphs of the line being drawn (reused, so a draw allocates nothing).
  std::array<quint32, kMaxLength> indexes_{};
  std::array<QPointF, kMaxLength> positions_{};
  QGlyphRun run_;
  GlyphMasks masks_;
};
