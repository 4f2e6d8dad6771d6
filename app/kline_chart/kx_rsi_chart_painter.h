// Paints the intraday RSI pane. Its scale is fixed (0 to 100) rather than
// fitted to the data, so levels read the same from day to day; the slots come
// from the price pane's geometry (kx_minute_line_chart_painter.h). Legend
// band 20 px above the plot, session-time band 20 px below.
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
