// The volume pane of the K-line chart: one bar per bar of the main pane, in
// its candle's colour, the volume axis, a vertical cross line and the legend
// with the volume of the selected or newest bar. A 20 px band at the top
// holds the legend; the plot lies below it.
//
// Like the main pane it paints a base and an overlay (see
// kx_k_line_chart_painter.h).
#pragma once

#include <QList>
#include <QRegion>
#include <optional>

#include "kline_chart/k_line_info.h"
#include "kline_chart/kx_k_line_chart_painter.h"

class QPainter;

// The indicator of the K-line chart's index pane, in the order a tap cycles
// through them.
enum class KxKLineVolType { MACD, KDJ, BOLL, RSI };

class KxKLineVolPainter {
 public:
  KxKLineVolPainter(const QList<KLineInfo>& list, const KxKLineWindow& window, double height,
                    const KxPaneColors& colors);

  void paintBase(QPainter& painter) const;
  void paintOverlay(QPainter& painter, std::optional<int> cross) const;
  QRegion overlayRegion(std::optional<int> cross) const;

  // The top of the volume axis: the window's largest volume, 100 when that is 0.
  qint64 maxVolume() const { return maxVolume_; }

 private:
  const QList<KLineInfo>& list_;
  KxKLineWindow window_;
  double height_;
  const KxPaneColors& colors_;
  qint64 maxVolume_ = 0;
};
