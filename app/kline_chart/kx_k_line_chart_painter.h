// Paints the K-line's main pane (candles, moving averages, price axis) and
// owns the bar geometry that the volume and index panes reuse, so all three
// panes agree on which slot holds which bar.
//
// A painter stands for one chart state (bars, zoom, scroll, width). It paints
// a base that the chart caches as a picture and an overlay (cross-hair, price
// tag, legend) that is all a pointer move repaints.
#pragma once

#include <QList>
#include <QRegion>
#include <QSizeF>
#include <optional>
#include <utility>

#include "kline_chart/k_line_info.h"
#include "kline_chart/kx_chart_config.h"

class QPainter;

// Which bars a pane of a given width shows and where. One bar takes a slot
// of 10 x scale px; a pane keeps a 10 px margin on the left and a 60 px axis
// band on the right, so its plot is width - 70 wide. Scrolling back by
// `offset` px skips whole slots of the newest bars.
struct KxKLineWindow {
  double width = 0;
  double slot = 10;
  int visible = 0;  // bars shown
  int first = 0;    // list position of the leftmost bar shown

  static KxKLineWindow of(double width, int count, double scale, double offset);

  double plotWidth() const { return width - 70; }
  double scale() const { return slot / 10; }
  // Centre x of the k-th bar of the window (k from 0).
  double centre(int k) const { return k * slot + slot / 2 + 10; }
  // The window position of the bar under a cross-hair at `crossX`: the slot
  // one to the left of the slot under it, kept within the window (and the
  // first 781 slots); none for an empty window.
  std::optional<int> crossIndex(double crossX) const;
  // The window positions [first, second) whose slots reach into the
  // painter's clip, with a slot to spare on each side; all of them without
  // a clip. A base painted again in part draws the bars there alone.
  std::pair<int, int> slotsIn(const QPainter& painter) const;
  // As slotsIn(), a slot further each way: the points of a line whose
  // segments reach into the clip. All of them without a clip.
  std::pair<int, int> lineSlotsIn(const QPainter& painter) const;
};

class KxKLinePainter {
 public:
  KxKLinePainter(const QList<KLineInfo>& list, int decimal, double paddingRatio, const KxKLineWindow& window,
                 double height, const KxPaneColors& colors);

  // Frame, grid, candles, average lines and price axis. Nothing at all for
  // an empty list; frame and grid alone while no price of the window is
  // above 0.
  void paintBase(QPainter& painter) const;
  // The cross-hair on the window's bar `cross` (none: no cross-hair) and the
  // legend of that bar, or of the newest bar without a cross-hair.
  void paintOverlay(QPainter& painter, std::optional<int> cross) const;
  // Where paintOverlay() draws.
  QRegion overlayRegion(std::optional<int> cross) const;

  // The price range of the window with its margins; none while no price of
  // the window is above 0.
  const std::optional<KxRange>& range() const { return range_; }

  // The cross-hair's price tag text: the shortest text that reads back as
  // the price, a whole number keeping ".0".
  static QString tagText(double price);

 private:
  double y(double value) const { return range_->y(value, height_); }
  QString legend(const KLineInfo& bar) const;
  QRectF tagRect(int cross) const;

  const QList<KLineInfo>& list_;
  int decimal_;
  KxKLineWindow window_;
  double height_;
  const KxPaneColors& colors_;
  std::optional<KxRange> range_;
};
