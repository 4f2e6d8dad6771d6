// Paints the intraday price pane, and owns the minute geometry that the
// volume and RSI panes reuse, so a cross line lands on the same slot in all
// three panes.
//
// Repaint cost is what matters here: a painter is built for one chart state
// and splits its work into a base (lines, grid, axes), which the chart caches
// as a picture, and an overlay (cross line, legend), which is all that a
// pointer move repaints. overlayRegion() bounds that overlay so the chart can
// invalidate only it.
#pragma once

#include <QList>
#include <QRegion>
#include <optional>

#include "kline_chart/kx_chart_config.h"
#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/minute_info.h"

class QPainter;

// The trading-minute slot of each point of the day, from the minute map;
// a point whose minute is not in the map has none.
class KxMinuteSlots {
 public:
  KxMinuteSlots() = default;
  explicit KxMinuteSlots(const MinuteChartParamInfo& param);

  std::optional<int> of(int point) const;
  // The point that stands for slot `slot`: the first point in it, else the
  // last point before it, else the first point of the day. Slots are compared
  // in trading order, so a session that runs past midnight is looked up
  // like any other.
  int pointAt(int slot) const;

 private:
  QList<int> slots_;  // -1 where none
};

struct KxMinuteGeometry {
  double width = 0;  // the pane's width
  int totalMinutes = 0;

  double plotWidth() const { return width - 130; }
  // Whether there is a slot to draw in: trading minutes and room for the plot.
  bool hasSlots() const { return totalMinutes > 0 && plotWidth() > 0; }
  double slot() const { return plotWidth() / totalMinutes; }
  double centre(int slotIndex) const { return 70 + slot() * slotIndex + slot() / 2; }
  double leftEdge(int slotIndex) const { return 70 + slot() * slotIndex; }
  // The slot one to the left of the slot under a cross line at `crossX`
  // (kept within 0 and the plot's right edge).
  int slotUnder(double crossX) const;
};

// The point under the cross line and the slot its line stands in.
struct KxMinuteCross {
  int point = 0;
  std::optional<int> slot;

  static KxMinuteCross at(double crossX, const KxMinuteGeometry& geometry, const KxMinuteSlots& minuteSlots);
  bool operator==(const KxMinuteCross&) const = default;
};

// What each intraday pane is painted from: the day's points and their
// slots, the horizontal geometry and the pane's height. A pane without
// points or slots draws nothing.
struct KxMinutePane {
  const QList<MinuteInfo>& list;
  const KxMinuteSlots& minuteSlots;
  KxMinuteGeometry geometry;
  double height;

  bool empty() const { return list.isEmpty() || !geometry.hasSlots(); }
};

// The legend's time text of a point: "[yyyy/MM/dd HH:mm]".
QString kxMinuteTimeText(const MinuteInfo& point);

class KxMinuteLinePainter {
 public:
  struct Input : KxMinutePane {
    int decimal;
    KxRange range;                     // the prices at the pane's top and bottom
    std::optional<double> maxPercent;  // none: no percent labels
    bool showChange;
  };

  KxMinuteLinePainter(const Input& input, const KxPaneColors& colors);

  void paintBase(QPainter& painter) const;
  void paintOverlay(QPainter& painter, const std::optional<KxMinuteCross>& cross) const;
  QRegion overlayRegion(const std::optional<KxMinuteCross>& cross) const;

 private:
  // The legend's texts and where each starts: the time, then each item
  // after its mark. An item that would run into the right axis's top label
  // starts a line of its own under the first.
  struct Legend {
    struct Item {
      std::optional<QRgb> mark;  // none for the time
      QString text;
      QPointF topLeft;
    };
    QList<Item> items;
    double bottom = 0;
  };
  Legend legendOf(const MinuteInfo& point) const;
  bool empty() const { return in_.empty(); }
  double y(double value) const { return in_.range.y(value, in_.height); }
  double dotY(int point) const;

  Input in_;
  const KxPaneColors& colors_;
};
