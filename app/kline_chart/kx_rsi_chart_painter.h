// The RSI pane at the bottom of the intraday chart: the RSI(7) line of the
// day on a fixed scale of 0 to 100, over a frame and a dashed grid, the start
// of the first session and the end of the last under the plot, a legend with
// the time and RSI(7) of one minute, and the cross line. A 20 px band above
// the plot holds the legend and one below it the session times.
#pragma once

#include <QList>
#include <QRegion>
#include <QString>
#include <optional>

#include "kline_chart/kx_minute_line_chart_painter.h"

class QPainter;

class KxRSIPainter {
 public:
  struct Input : KxMinutePane {
    QString tradeTime;  // the trade-session string
  };

  KxRSIPainter(const Input& input, const KxPaneColors& colors);

  void paintBase(QPainter& painter) const;
  void paintOverlay(QPainter& painter, const std::optional<KxMinuteCross>& cross) const;
  QRegion overlayRegion(const std::optional<KxMinuteCross>& cross) const;

  // The texts under the plot: the start of the first session and the end of
  // the last ("" each for an empty session string).
  static std::pair<QString, QString> sessionEnds(const QString& tradeTime);

 private:
  bool empty() const { return in_.empty(); }
  double plotHeight() const { return in_.height - 40; }

  Input in_;
  const KxPaneColors& colors_;
};
