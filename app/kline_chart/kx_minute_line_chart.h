// The intraday chart: one trading day minute by minute in three panes on one
// axis of trading minutes, the price pane (price and average lines), the
// volume pane and the RSI(7) pane. The whole day is always shown; there is
// no zoom and no scrolling. While the pointer is over any pane a cross line
// stands at the same minute in all three and the legends show that minute.
//
// The price range is symmetric about the previous close, which lies at the
// price pane's middle height; it is worked out once per input, not on
// pointer moves. Painting keeps the panes' base as one picture and paints
// only the cross lines and legends again when the pointer moves.
#pragma once

#include <memory>
#include <optional>

#include "kline_chart/kx_chart_view.h"
#include "kline_chart/kx_minute_line_chart_painter.h"
#include "kline_chart/kx_rsi_chart_painter.h"
#include "kline_chart/kx_vol_chart_painter.h"
#include "kline_chart/minute_chart_param_info.h"

struct KxMinuteLineChartState {
  double maxPrice = 0;  // the price pane's top
  double minPrice = 0;  // and bottom
  // The largest deviation of price or average from the previous close, in
  // percent of it, before the margin; none without a previous close.
  std::optional<double> maxPercent;
  qint64 maxVolume = 0;  // the volume pane's top, never 0
  double crossX = 0;
  bool showCross = false;
};

class KxMinuteLineChart : public KxChartView {
 public:
  struct Options {
    double volHeight = 120;
    double rsiHeight = 150;
    double paddingRatio = 0.08;  // share of the price range added above and below it
    bool showChange = true;      // the price legend also shows the change items
  };

  explicit KxMinuteLineChart(MinuteChartParamInfo param, Options options, QWidget* parent = nullptr);
  ~KxMinuteLineChart() override;

  // A new input (a load or a merged quote): the range is worked out afresh;
  // the cross line stays.
  void setParam(MinuteChartParamInfo param);
  const MinuteChartParamInfo& param() const { return param_; }
  const KxMinuteLineChartState& state() const { return state_; }

  QRect pricePane() const { return topPane(); }
  QRect volumePane() const { return middlePane(); }
  QRect rsiPane() const { return bottomPane(); }

 protected:
  void paintLayer(QPainter& painter, bool base) const override;
  QRegion overlayRegion() const override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void computeRange();
  void relayout();
  std::optional<KxMinuteCross> crossUnderPointer() const;
  void trackCross();

  MinuteChartParamInfo param_;
  Options options_;
  KxMinuteLineChartState state_;
  KxPaneColors colors_;

  KxMinuteSlots slots_;
  KxMinuteGeometry geometry_;
  std::unique_ptr<KxMinuteLinePainter> pricePainter_;
  std::unique_ptr<KxVolPainter> volPainter_;
  std::unique_ptr<KxRSIPainter> rsiPainter_;
  std::optional<KxMinuteCross> cross_;
};
