// The volume pane of the intraday chart: one bar per minute, red when the
// price rose against the minute before (the first minute against the
// previous close) and green otherwise, the largest volume and "0" on the
// right axis, a legend with the time, volume and turnover of one minute,
// and the cross line. A 20 px band at the top holds the legend.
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
