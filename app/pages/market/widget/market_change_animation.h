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

  // Draws a quote cell: the sweep up to `progress` of its width behind the
  // text, then the text in `color` and the cache's font on one line, cut
  // with an ellipsis. `padding` is kept on the side the text is aligned to.
  static void paint(QPainter& painter, TextCache& texts, const QRect& cell, const QString& text, const QColor& color,
                    Qt::Alignment alignment, int padding, double progress);
  // Draws `text` (laid out by `texts`) in `box` as `alignment` says.
  static void drawText(QPainter& painter, TextCache& texts, const QRect& box, const QString& text,
                       Qt::Alignment alignment);
};
