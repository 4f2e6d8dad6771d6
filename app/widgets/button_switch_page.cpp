/*
 * Draws the tabs by hand in one widget and finds the clicked one by geometry. itemRect() is the
 * shared source of positions: painting, font fitting and hit testing all use it, so scroll_ shifts
 * them together. A click only calls onChanged_; the highlight moves when the owner answers with
 * setSelected(), which does not call back.
 */
#include "widgets/button_switch_page.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "platform/translations.h"
#include "widgets/td_fonts.h"
#include "widgets/text_fit.h"

ButtonSwitchPage::ButtonSwitchPage(QStringList titles, int selectedIndex, std::function<void(int)> onChanged,
                                   Style style, QWidget* parent)
    : QWidget(parent),
      titles_(std::move(titles)),
      selected_(selectedIndex),
      onChanged_(std::move(onChanged)),
      style_(std::move(style)) {
  setFixedHeight(style_.itemHeight);
  setCursor(Qt::PointingHandCursor);
}

void ButtonSwitchPage::setTitles(QStringList titles) {
  if (titles == titles_) return;
  titles_ = std::move(titles);
  // An offset kept from a longer list could leave the new items out of view on the left.
  scroll_ = 0;
  updateGeometry();
  update();
}

void ButtonSwitchPage::setSelected(int index) {
  if (index == selected_) return;
  selected_ = index;
  update();
}

void ButtonSwitchPage::setItemWidth(int width) {
  if (width == style_.itemWidth) return;
  style_.itemWidth = width;
  updateGeometry();
  update();
}

int ButtonSwitchPage::contentWidth() const { return int(titles_.size()) * style_.itemWidth; }

QRect ButtonSwitchPage::itemRect(int index) const {
  // With itemWidth 100 and scroll_ 30, item 2 starts at x = 2 * 100 - 30 = 170.
  return QRect(index * style_.itemWidth - scroll_, 0, style_.itemWidth, style_.itemHeight);
}

QSize ButtonSwitchPage::sizeHint() const { return QSize(contentWidth(), style_.itemHeight); }

// Zero width lets a layout make the strip narrower than its items; the wheel then reaches the
// rest.
QSize ButtonSwitchPage::minimumSizeHint() const { return QSize(0, style_.itemHeight); }

QFont ButtonSwitchPage::titleFont(int index) const {
  const bool selected = index == selected_;
  const QFont base =
      TdFonts::font(selected ? style_.textSelectedSize : style_.textSize, selected ? QFont::Bold : QFont::Normal);
  const QString title = index >= 0 && index < titles_.size() ? translate(titles_[index]) : QString();
  // The fit leaves 4 pixels free on either side, so a 100-wide item offers its title 92.
  return TextFit::fitted(base, title, itemRect(index).adjusted(4, 0, -4, 0), TextFit::Wrap::None, Qt::AlignCenter);
}

void ButtonSwitchPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < titles_.size(); ++i) {
    const bool selected = i == selected_;
    // A pen is centred on the outline it draws, so the box shrinks by half the border width to
    // keep the whole border inside the item.
    const QRectF box = QRectF(itemRect(i)).adjusted(style_.borderWidth / 2.0, style_.borderWidth / 2.0,
                                                    -style_.borderWidth / 2.0, -style_.borderWidth / 2.0);
    const QColor border =
        selected && style_.selectedBorderColor.isValid() ? style_.selectedBorderColor : style_.borderColor;
    painter.setPen(style_.borderWidth > 0 ? QPen(border, style_.borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(selected ? style_.selectedBackground : style_.background);
    painter.drawRoundedRect(box, style_.radius, style_.radius);
    painter.setFont(titleFont(i));
    painter.setPen(selected ? style_.selectedTextColor : style_.textColor);
    painter.drawText(itemRect(i), Qt::AlignCenter, translate(titles_[i]));
    if (style_.separatorColor.isValid()) {
      const QRect item = itemRect(i);
      // right() is the last column inside the item (x = 99 for a 100-wide item at 0), so the next
      // item does not paint over the line.
      painter.fillRect(QRect(item.right(), item.top(), 1, item.height()), style_.separatorColor);
    }
  }
}

void ButtonSwitchPage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < titles_.size(); ++i)
    if (itemRect(i).contains(event->position().toPoint())) {
      if (onChanged_) onChanged_(i);
      // Leaves at once, since the callback may have changed titles or selection.
      return;
    }
}

void ButtonSwitchPage::wheelEvent(QWheelEvent* event) {
  const int room = std::max(0, contentWidth() - width());
  const QPoint delta = event->angleDelta();
  const int step = delta.x() != 0 ? delta.x() : delta.y();
  // A quarter of the wheel delta is scrolled: a notch down of -120 moves 30 pixels on. With five
  // 100-wide items in a 300-wide strip the offset stays within 0 to 200.
  const int scroll = std::clamp(scroll_ - step / 4, 0, room);
  // At either end the event is ignored so that a scrollable parent can take it.
  if (scroll == scroll_) return event->ignore();
  scroll_ = scroll;
  update();
}

void ButtonSwitchPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) update();
  QWidget::changeEvent(event);
}
