// The quote cell that flashes when its text changes: a sweep of the cell's
// up or down colour runs from left to right over a second, then the
// background is clear again.
//
// A list keeps one FlashCell per quote cell (its last text and the time its
// sweep started) and one timer that repaints while sweeps run; painting reads
// the sweep's progress from the time stamp. No cell owns an animation or a
// timer of its own.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QString>
#include <QtGlobal>
#include <array>
#include <string_view>

#include "widgets/text_line_cache.h"

class QPainter;
class QRect;

class TextChangeAnimation {
 public:
  static constexpr int kDurationMs = 1000;

  // One cell's last text and sweep. Texts longer than the buffer compare by
  // their first kTextCapacity characters.
  struct FlashCell {
    static constexpr int kTextCapacity = 30;
    std::array<char, kTextCapacity> text{};
    quint8 length = 0;
    // Milliseconds of the sweep's start on the list's clock; -1 for none.
    qint64 sweepStart = -1;

    std::string_view view() const { return {text.data(), length}; }
    // Takes the cell's new text at `now`: a change from a text that showed
    // a value starts a sweep, unless one is under way (it runs on to its
    // end). Answers whether a sweep runs.
    bool setText(std::string_view next, qint64 now);
    // Forgets text and sweep: the cell is drawn anew.
    void reset();
    // The sweep's front as a fraction of the cell's width; 0 when none runs.
    double progress(qint64 now) const;
  };

  // Cell texts cut to their width and laid out once, one cache per font.
  using TextCache = TextLineCache;

  // The colour of the sweep behind a text of `color`: the colour itself for
  // the up and down colours, none (transparent) for any other.
  static QColor flashColor(const QColor& color);

  // The sweep's front, in whole pixels from the cell's left edge.
  static int sweepFront(int width, double progress);
  // The sweep in `color` over `cell`'s first `front` pixels, blended over
  // what is there.
  static void paintSweep(QPainter& painter, const QRect& cell, int front, const QColor& color);

  // A cell's solid ground with the sweep over it, as one opaque image per
  // ground, sweep colour, front and height: drawing it costs a copy where
  // the sweep's gradient costs a blend of every pixel. It forgets everything
  // once it holds kMaxImages.
  class SweepImages {
   public:
    static constexpr int kMaxImages = 512;
    // The first `front` pixels of a cell `height` high on `ground` (with a
    // line of `topLine` along its top, unless 0) with the sweep of `sweep`.
    const QImage& image(QRgb ground, QRgb topLine, QRgb sweep, int front, int height);

   private:
    struct Key {
      QRgb ground, topLine, sweep;
      int front, height;
      friend bool operator==(const Key&, const Key&) = default;
      friend size_t qHash(const Key& k, size_t seed) {
        return qHashMulti(seed, k.ground, k.topLine, k.sweep, k.front, k.height);
      }
    };
    QHash<Key, QImage> images_;
  };
  // The solid ground under a cell, for drawing its sweep from SweepImages.
  struct Ground {
    QRgb color;
    QRgb topLine;  // 0 for none
    SweepImages& images;
  };

  // Draws a quote cell: the sweep up to `progress` of its width behind the
  // text, then the text in `color` and the cache's font on one line, cut
  // with an ellipsis. `padding` is kept on the side the text is aligned to.
  // With `ground` (the cell's solid colour), the sweep is drawn from its
  // images, and a text over solid ground is copied from its drawing there.
  static void paint(QPainter& painter, TextCache& texts, const QRect& cell, const QString& text, const QColor& color,
                    Qt::Alignment alignment, int padding, double progress, const Ground* ground = nullptr);
  // Draws `text` (laid out by `texts`) in `box` as `alignment` says.
  static void drawText(QPainter& painter, TextCache& texts, const QRect& box, const QString& text,
                       Qt::Alignment alignment);
};
