/*
 * Paints one bar as six rows, label at the left and value at the right. setInfo only stores its
 * values and asks for a repaint; paintEvent then has rows() work out texts and colours afresh, so
 * nothing derived is kept that could go stale.
 */
#include "kline_chart/k_line_candle_info_view.h"

#include <QEvent>
#include <QPainter>

#include "platform/translations.h"

namespace {

QString label(const char* key) { return translate(QString::fromUtf8(key)) + QStringLiteral("："); }

}  // namespace

// The colours are held by reference, so the object passed in must outlive this view.
CandleInfoView::CandleInfoView(const KxPaneColors& colors, QWidget* parent) : QWidget(parent), colors_(colors) {
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Lets pointer moves through to the widget beneath, which would otherwise lose them under this
  // box.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CandleInfoView::setInfo(const std::optional<KLineInfo>& bar, int decimal, double preClose) {
  bar_ = bar;
  decimal_ = decimal;
  preClose_ = preClose;
  update();
}

std::array<CandleInfoView::Row, 6> CandleInfoView::rows(const KLineInfo& bar, int decimal, double preClose,
                                                        const QColor& textColor) {
  const double p = preClose;
  auto priceColor = [&](double v) -> QColor {
    if (p == 0) return KxChartConfig::of(KxChartConfig::pColor);
    if (v > p) return KxChartConfig::of(KxChartConfig::upColor);
    return v == p ? textColor : KxChartConfig::of(KxChartConfig::dnColor);
  };
  const double d = bar.close - p;
  QString change = QStringLiteral("0.00");
  QString percent = QStringLiteral("0.00%");
  QColor changeColor = textColor;
  // Also guards the division. With a previous close of 10, a close of 10.5 and 2 decimals, d is
  // 0.5, giving "+0.50" and "+5.00%" in the rise colour. The plus is added by hand, for positive
  // values only.
  if (p != 0) {
    change = (d > 0 ? QStringLiteral("+") : QString()) + KxText::fixed(d, decimal);
    if (d != 0) {
      const double rate = d / p * 100;
      percent = (rate > 0 ? QStringLiteral("+") : QString()) + KxText::fixed(rate, 2) + QStringLiteral("%");
    }
    if (d > 0) changeColor = KxChartConfig::of(KxChartConfig::upColor);
    if (d < 0) changeColor = KxChartConfig::of(KxChartConfig::dnColor);
  }
  return {{{label("开盘"), KxText::fixed(bar.open, decimal), priceColor(bar.open)},
           {label("收盘"), KxText::fixed(bar.close, decimal), priceColor(bar.close)},
           {label("最高"), KxText::fixed(bar.high, decimal), priceColor(bar.high)},
           {label("最低"), KxText::fixed(bar.low, decimal), priceColor(bar.low)},
           {label("涨跌"), change, changeColor},
           {label("涨跌幅"), percent, changeColor}}};
}

void CandleInfoView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Comes before the test for a bar: an opaque widget must fill its whole area itself, even when
  // empty.
  painter.fillRect(rect(), colors_.boxBackground);
  if (!bar_) return;
  const KxFont& font = KxFonts::legend();
  double top = 10;
  for (const Row& row : rows(*bar_, decimal_, preClose_, colors_.axisText)) {
    KxDraw::textAt(painter, font, colors_.axisText, QPointF(10, top), row.label);
    KxDraw::textRightAt(painter, font, row.valueColor, QPointF(kWidth - 10, top), row.value);
    top += font.height() + 4;
  }
}

void CandleInfoView::changeEvent(QEvent* event) {
  // Labels are translated while painting, so a repaint is enough to change their language.
  if (event->type() == QEvent::LanguageChange) update();
  QWidget::changeEvent(event);
}
