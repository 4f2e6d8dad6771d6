// The intraday chart: three panes (price, volume, RSI) on one axis of
// trading minutes. The whole day always fits, so there is no zoom or scroll
// state to keep in step; the only moving part is the shared cross line.
//
// The price range is centred on the previous close so up and down moves read
// at the same scale; it is worked out once per input, never on a pointer move.
// The panes' base is one cached picture; a pointer move repaints only the
// cross lines and legends.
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
