// Paints the intraday volume pane on the price pane's slots. A bar's colour
// compares its minute's price with the minute before (the first minute with
// the previous close), so it agrees with the price line above it. Legend band
// 20 px at the top.
#pragma once

#include <QList>
#include <QRegion>
#include <optional>

#include "kline_chart/kx_minute_line_chart_painter.h"

class QPainter;

class KxVolPainter {
 public:
  struct Input : KxMinutePane {
    qint64 maxVolume;                // the top of the scale, never 0
    std::optional<double> preClose;  // none: the first minute counts as not rising
  };

  KxVolPainter(const Input& input, const KxPaneColors& colors);

  void paintBase(QPainter& painter) const;
  void paintOverlay(QPainter& painter, const std::optional<KxMinuteCross>& cross) const;
  QRegion overlayRegion(const std::optional<KxMinuteCross>& cross) const;

  // The legend's texts: from 100,000 on in 万 and from 100,000,000 on in 亿,
  // with 2 decimals; below, grouped by thousands (the turnover with 2
  // decimals).
  static QString volumeText(qint64 volume);
  static QString turnoverText(double turnover);

 private:
  bool empty() const { return in_.empty(); }

  Input in_;
  const KxPaneColors& colors_;
};
