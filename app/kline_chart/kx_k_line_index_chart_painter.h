// Paints the K-line's index pane for whichever indicator is chosen. It takes
// its slots from the main pane's geometry rather than computing its own, so a
// value always stands under its candle, and it follows the same base/overlay
// split (see kx_k_line_chart_painter.h).
//
// Layout of a pane w x h: a 20 px legend band on top; the chart area from
// x = 10, w - 70 wide and h - 40 high; the range labels in the 60 px on the
// right; a 20 px date band below.
#pragma once

#include <QList>
#include <QRegion>
#include <optional>

#include "kline_chart/k_line_info.h"
#include "kline_chart/kx_k_line_chart_painter.h"
#include "kline_chart/kx_k_line_vol_chart_painter.h"

class QPainter;

class KxKLineIndexPainter {
 public:
  KxKLineIndexPainter(const QList<KLineInfo>& list, int tab, KxKLineVolType volType, const KxKLineWindow& window,
                      double height, const KxPaneColors& colors);

  void paintBase(QPainter& painter) const;
  void paintOverlay(QPainter& painter, std::optional<int> cross) const;
  QRegion overlayRegion(std::optional<int> cross) const;

  // The value range of the window (MACD and KDJ over their three values,
  // BOLL over the prices and bands, RSI fixed at 0 to 100); never of zero
  // height.
  const KxRange& range() const { return range_; }
  // The y of the plot's bottom line; below it stand the dates alone.
  double plotBottom() const { return kBand + plotHeight(); }

 private:
  static constexpr double kBand = 20;  // the legend's, above the plot
  double plotHeight() const { return height_ - 40; }
  double y(double value) const { return range_.y(value, plotHeight()); }
  QString dateText(const KLineInfo& bar) const;
  void drawLine(QPainter& painter, QRgb color, double KLineInfo::*field) const;
  void drawCandles(QPainter& painter) const;

  const QList<KLineInfo>& list_;
  int tab_;
  KxKLineVolType volType_;
  KxKLineWindow window_;
  double height_;
  const KxPaneColors& colors_;
  KxRange range_;
};
