// The chart area over a chart feed: the K-line chart on a K-line tab, the
// intraday chart on tab 0, each built when first needed and then given each
// new input, or an empty box while the selected tab's input is not built.
// The stock page and the trade screen's mini charts each hold one; the
// charts are named after the holder ("<prefix>KLineChart",
// "<prefix>MinuteChart"), the empty box has no name.
#pragma once

#include <QStackedWidget>

#include "kline_chart/kx_k_line_chart.h"
#include "kline_chart/kx_minute_line_chart.h"

class StockChartFeed;

class StockChartStack : public QStackedWidget {
  Q_OBJECT
 public:
  StockChartStack(const QString& prefix, KxKLineChart::Options kLineOptions, KxMinuteLineChart::Options minuteOptions,
                  QWidget* parent = nullptr);

  // Shows the chart of `tab` over the feed's input.
  void showFeed(int tab, const StockChartFeed& feed);

 private:
  QString prefix_;
  KxKLineChart::Options kLineOptions_;
  KxMinuteLineChart::Options minuteOptions_;
  QWidget* noChart_;
  KxKLineChart* kLineChart_ = nullptr;
  KxMinuteLineChart* minuteChart_ = nullptr;
};
