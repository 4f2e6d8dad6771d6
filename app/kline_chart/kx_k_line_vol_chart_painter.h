// Paints the K-line's volume pane on the main pane's slots; a bar takes its
// candle's colour so rises and falls read the same in both panes. With no
// cross-hair the legend shows the newest bar. Same base/overlay split as the
// main pane (see kx_k_line_chart_painter.h); legend band 20 px at the top.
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
  // The legend's text: the volume of the bar under the cross-hair, or of
  // the newest bar without one.
  QString legend(std::optional<int> cross) const;

  const QList<KLineInfo>& list_;
  KxKLineWindow window_;
  double height_;
  const KxPaneColors& colors_;
  qint64 maxVolume_ = 0;
};
