/*
 * Paints a framed value box that looks like a drop-down and lays it out beside a label. The box
 * holds no list: it stores a text and a clickable flag, repaints when either changes, and runs the
 * given action on a click. The row passes texts on to its label and box and can take one more
 * widget behind them.
 */
#include "pages/trade/trade_new/view/order_drop_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/color/fixed_colors.h"
#include "pages/trade/order_trade/common/order_row.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "widgets/td_fonts.h"

namespace {
constexpr int kTextSize = 14;
constexpr int kInset = 8;
constexpr int kArrow = 8;
}  // namespace

OrderDropBox::OrderDropBox(int width, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setFixedSize(width, kHeight);
  setCursor(Qt::PointingHandCursor);
}

void OrderDropBox::setValue(const QString& value) {
  value_ = value;
  update();
}

void OrderDropBox::setClickable(bool clickable) {
  clickable_ = clickable;
  setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void OrderDropBox::paintEvent(QPaintEvent*) {
  const TradeColorTool colors;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(clickable_ ? colors.borderColor() : colors.disableBorderColor());
  // A 1 px pen is centred on its path, so the half-pixel inset puts the frame on whole pixels;
  // without it the lines would blur and be cut at the edge.
  painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  painter.setFont(TdFonts::font(kTextSize));
  painter.setPen(colors.fieldColor());
  // Room is kept for the arrow with an inset on both its sides. In a box 120 wide the text runs
  // from 8 to 96, the same 88 px it is elided to, and the arrow from 104 to 112.
  painter.drawText(rect().adjusted(kInset, 0, -(2 * kInset + kArrow), 0), Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(value_, Qt::ElideRight, width() - 3 * kInset - kArrow));
  // The open-list arrow.
  const QPointF tip(width() - kInset - kArrow / 2.0, height() / 2.0 + kArrow / 4.0);
  QPainterPath arrow;
  arrow.moveTo(tip.x() - kArrow / 2.0, tip.y() - kArrow / 2.0);
  arrow.lineTo(tip);
  arrow.lineTo(tip.x() + kArrow / 2.0, tip.y() - kArrow / 2.0);
  painter.setPen(QPen(colors.leftTextColor(), 1.2));
  painter.drawPath(arrow);
}

void OrderDropBox::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // A release outside the box cancels the click, and an empty action is allowed.
  if (event->button() == Qt::LeftButton && clickable_ && rect().contains(event->position().toPoint()) && onTap_)
    onTap_();
}

OrderDropRow::OrderDropRow(int boxWidth, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      label_(OrderRow::label(TradeColorTool().leftTextColor(), this)),
      box_(new OrderDropBox(boxWidth, std::move(onTap), this)) {
  setFixedHeight(OrderDropBox::kHeight);
  OrderRow::lay(this, {label_, box_});
}

void OrderDropRow::setTexts(const QString& label, const QString& value) {
  label_->setText(label);
  box_->setValue(value);
}

void OrderDropRow::addTrailing(QWidget* widget, int gap) {
  // The cast relies on OrderRow::lay having installed a QHBoxLayout. Both inserts go before the
  // layout's last item, which stays last: with three items the gap lands at 2 and the widget at 3.
  auto* row = static_cast<QHBoxLayout*>(layout());
  row->insertSpacing(row->count() - 1, gap);
  row->insertWidget(row->count() - 1, widget);
}
