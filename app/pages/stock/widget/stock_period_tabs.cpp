/*
 * Draws a row of equal-width tabs and reports which one was clicked. setTabs stores the titles and
 * the selection; painting and hit testing both take their boxes from itemRect, so they agree. A
 * click only calls onTap_: the highlight moves once setTabs is given the new index.
 */
#include "pages/stock/widget/stock_period_tabs.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/color/td_color_config.h"
#include "widgets/td_fonts.h"

StockPeriodTabs::StockPeriodTabs(std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setFixedHeight(kItemHeight + 2 * kMargin);
  setCursor(Qt::PointingHandCursor);
}

void StockPeriodTabs::setTabs(QStringList titles, int selected) {
  if (titles == titles_ && selected == selected_) return;
  titles_ = std::move(titles);
  selected_ = selected;
  updateGeometry();
  update();
}

QRect StockPeriodTabs::itemRect(int index) const {
  return QRect(kMargin + index * kItemWidth, kMargin, kItemWidth, kItemHeight);
}

QSize StockPeriodTabs::sizeHint() const {
  return QSize(2 * kMargin + int(titles_.size()) * kItemWidth, kItemHeight + 2 * kMargin);
}

void StockPeriodTabs::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const TdColorConfig colors;
  for (int i = 0; i < titles_.size(); ++i) {
    const QRect box = itemRect(i);
    const bool selected = i == selected_;
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? colors.COLOR_F4B019_DD8A06 : colors.COLOR_2A2E34_EAEEF0);
    // Drawn 1 pixel in on either side, which leaves a gap of 2 between neighbours while their
    // click areas still touch.
    painter.drawRoundedRect(box.adjusted(1, 0, -1, 0), 2, 2);
    painter.setFont(TdFonts::font(14, selected ? QFont::Bold : QFont::Normal));
    painter.setPen(selected ? colors.COLOR_FFFFFF_2222222 : colors.COLOR_8D9CAC_666666);
    painter.drawText(box, Qt::AlignCenter, titles_[i]);
  }
}

void StockPeriodTabs::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < titles_.size(); ++i)
    if (itemRect(i).contains(event->position().toPoint())) {
      // Returning at once matters: the callback may call setTabs and replace the titles being
      // looped over.
      onTap_(i);
      return;
    }
}
