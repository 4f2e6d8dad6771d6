#include "pages/trade/trade_new/view/order_side_switch.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/color/fixed_colors.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"

namespace {
constexpr int kTextSize = 14;
}  // namespace

OrderSideSwitch::OrderSideSwitch(QStringList titleKeys, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent), titleKeys_(std::move(titleKeys)), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("orderSideSwitch"));
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
}

void OrderSideSwitch::setSelectedIndex(int index) {
  selected_ = index;
  update();
}

QRect OrderSideSwitch::itemRect(int index) const { return {index * kItemWidth, 0, kItemWidth, kHeight}; }

void OrderSideSwitch::paintEvent(QPaintEvent*) {
  const TradeColorTool colors;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  painter.setPen(colors.bgLineColor());
  painter.drawPath(outline);
  for (int i = 0; i < titleKeys_.size(); ++i) {
    const bool chosen = i == selected_;
    QFont font = TdFonts::font(kTextSize);
    font.setBold(chosen);
    painter.setFont(font);
    if (chosen) {
      QPainterPath item;
      item.addRoundedRect(QRectF(itemRect(i)), kRadius, kRadius);
      painter.fillPath(item, TdFixedColors::accent());
    }
    painter.setPen(chosen ? TdFixedColors::textOnAccent() : colors.leftTextColor());
    painter.drawText(itemRect(i), Qt::AlignCenter, translate(titleKeys_[i]));
  }
}

void OrderSideSwitch::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  const int index = event->position().toPoint().x() / kItemWidth;
  if (event->button() == Qt::LeftButton && index >= 0 && index < titleKeys_.size() && onChanged_) onChanged_(index);
}

void OrderSideSwitch::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) update();
  QWidget::changeEvent(event);
}
