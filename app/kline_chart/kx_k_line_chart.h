// The K-line chart view. It owns all view state (zoom, scroll offset,
// cross-hair position, index choice) so the three panes are painted from one
// snapshot and can never disagree about which bar is where. Tapping the index
// pane cycles the indicator.
//
// Gestures: the wheel over the main pane zooms by 0.1 a step within 0.5 to
// 2.2; a horizontal drag on any pane scrolls back through older bars; a pinch
// on the volume or index pane zooms, except while hovering or dragging, so
// two gestures never fight over the zoom.
//
// Painting: the base picture is rebuilt only when bars, zoom, scroll, index
// or size change, and only the newest bar's column of it (of each pane whose
// scale stays) when new bars differ from the ones before in the newest bar
// alone (a pushed quote). A new bar that moves the window on by one moves
// the picture a slot to the left instead, and paints again the columns of
// the newest two bars and what does not move with the bars. A pointer move
// invalidates only the old and new cross-hair, tag and legend areas.
#pragma once

#include <QList>
#include <memory>
#include <optional>

#include "kline_chart/k_line_candle_info_view.h"
#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/kx_chart_view.h"
#include "kline_chart/kx_k_line_chart_painter.h"
#include "kline_chart/kx_k_line_index_chart_painter.h"
#include "kline_chart/kx_k_line_vol_chart_painter.h"

class QGestureEvent;

struct KxKLineChartState {
  double crossX = 0;       // the cross-hair's x; volume and index panes keep it 10 px to the left
  double offset = 0;       // scroll distance in px; 0 shows the newest bars at the right
  bool showCross = false;  // the pointer is over one of the panes
  bool isDragging = false;
  bool isScaling = false;
  int volTypeIndex = 0;
  QList<KxKLineVolType> volTypes{KxKLineVolType::MACD, KxKLineVolType::KDJ, KxKLineVolType::BOLL, KxKLineVolType::RSI};
  double scale = 1;  // one bar takes 10 x scale px
  double baseScale = 1;
  double chartWidth = 0;
  double maxOffset = 0;
  std::optional<KLineInfo> selected;  // the bar under the cross-hair
  double selectedPreClose = 0;        // the close before it, 0 for the first bar
};

class KxKLineChart : public KxChartView {
 public:
  // New bars after the newest that the picture moves for rather than being
  // painted again, at most: those of a frame's quotes.
  static constexpr int kMaxScrolledBars = 4;

  struct Options {
    double volHeight = 120;
    double indexHeight = 150;
    double paddingRatio = 0.08;  // share of the price range added above and below it
  };

  static constexpr double kMinScale = 0.5;
  static constexpr double kMaxScale = 2.2;
  static constexpr double kWheelStep = 0.1;

  explicit KxKLineChart(KLineChartParamInfo param, Options options, QWidget* parent = nullptr);
  ~KxKLineChart() override;

  // New bars (another period, a reload, a pushed quote); zoom, scroll and
  // index choice stay. Bars the same as the ones before change nothing.
  void setParam(const KLineChartParamInfo& param);
  const KLineChartParamInfo& param() const { return param_; }
  const KxKLineChartState& state() const { return state_; }
  KxKLineVolType volType() const { return state_.volTypes[state_.volTypeIndex]; }
  const CandleInfoView& infoView() const { return *info_; }

  // The panes within the view.
  QRect mainPane() const { return topPane(); }
  QRect volumePane() const { return middlePane(); }
  QRect indexPane() const { return bottomPane(); }

 protected:
  void paintLayer(QPainter& painter, bool base) const override;
  QRegion overlayRegion() const override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  enum class Pane { Main, Volume, Index, None };
  Pane paneAt(QPointF position) const;
  // The cross-hair x of a pointer at `position`.
  double crossXAt(QPointF position) const;

  // Makes the painters for the current bars, zoom, scroll and size, and
  // paints the base again at the next paint.
  void relayout();
  void makePainters();
  // What the bars were before new ones came: their count, decimals and
  // tab, and how many of the first bars the new ones keep.
  struct Before {
    int count = 0;
    int decimal = 0;
    int tab = 0;
    int unchanged = 0;
  };
  // How many of the first bars of `incoming` are the chart's to the bit.
  int sameBarsAhead(const QList<KLineInfo>& incoming) const;
  // Takes `param`, whose first `unchanged` bars are the chart's already.
  void adopt(const KLineChartParamInfo& param, int unchanged);
  // Where the base of the current painters differs from that of painters
  // made for the bars `before` with the window `window` and the scales
  // `scales`: the newest bar's column of each pane, or the whole pane whose
  // scale moved; none when bars other than the newest one, or the window,
  // changed.
  struct Scales {
    std::optional<KxRange> main;
    qint64 volume = 0;
    KxRange index;
  };
  Scales scales() const;
  std::optional<QRegion> newestBarChange(const Before& before, const KxKLineWindow& window,
                                         const Scales& scales) const;
  // Where the base of the current painters differs from that of painters
  // made for the bars `before` with the window `window` and the scales
  // `scales`, once moved to the left by as many slots as new bars came
  // after the newest one (kMaxScrolledBars at most) and the window moved on
  // by as many bars with them: the columns of the new bars and the one that
  // was the newest, the ends of each pane, what stands still (the axis, the
  // grid's dashes, the index pane's dates), and the whole of a pane whose
  // scale moved. None when other bars changed, when the slot is not a whole
  // number of the grid's 10 px dash periods, or when every pane's scale
  // moved.
  std::optional<QRegion> scrolledBarChange(const Before& before, const KxKLineWindow& window,
                                           const Scales& scales) const;
  // Follows the pointer: moves the cross-hair and the box, and asks for a
  // paint of what they leave and cover.
  void trackCross();
  std::optional<int> crossUnderPointer() const;
  // The bar under the cross-hair goes to the state and the box.
  void select();
  void scrollBy(double distance);
  void zoomTo(double scale);
  // A pinch, from a touchpad's native gestures or a touch screen's
  // recognised pinch: it starts on the volume or index pane, and zooms by
  // `factor` (since its start) from the zoom it started with.
  bool pinchGesture(QGestureEvent* event);
  void pinchStarted(QPointF position);
  void pinchChanged(double factor);
  void pinchEnded();

  KLineChartParamInfo param_;
  Options options_;
  KxKLineChartState state_;
  KxPaneColors colors_;
  CandleInfoView* info_;

  KxKLineWindow window_;
  std::unique_ptr<KxKLinePainter> mainPainter_;
  std::unique_ptr<KxKLineVolPainter> volPainter_;
  std::unique_ptr<KxKLineIndexPainter> indexPainter_;
  std::optional<int> cross_;  // window position of the bar under the cross-hair

  // The pointer press being followed: where it started, the last x a drag
  // took, and the pane it started on.
  std::optional<QPointF> press_;
  double dragX_ = 0;
  Pane pressPane_ = Pane::None;
  double pinchFactor_ = 1;
};
