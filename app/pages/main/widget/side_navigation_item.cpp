/*
 * Measures and paints one rail entry. setItem() stores the descriptor and asks for a repaint, and
 * for a new layout if the size may differ; sizeHint() and paintEvent() both build on iconSize(),
 * so the space reserved and the picture drawn agree. Colour and icon are chosen from the highlight
 * at paint time.
 */
#include "pages/main/widget/side_navigation_item.h"

#include <QPainter>

#include "common/color/td_color_config.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

SideNavigationItem::SideNavigationItem(QWidget* parent) : QAbstractButton(parent) {
  setFont(TdFonts::font(kFontSize));
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SideNavigationItem::setItem(const BtnInfo& item, bool highlighted) {
  // The highlight and selectedImage don't count, since iconSize() measures the plain image;
  // choosing an item therefore causes no new layout.
  const bool resized = item.title != item_.title || item.image != item_.image;
  item_ = item;
  highlighted_ = highlighted;
  if (resized) updateGeometry();
  update();
}

QString SideNavigationItem::shownImage() const {
  return highlighted_ && !item_.selectedImage.isEmpty() ? item_.selectedImage : item_.image;
}

QColor SideNavigationItem::titleColor() const {
  const TdColorConfig colors;
  return highlighted_ ? colors.COLOR_F4B019_DD8A06 : colors.COLOR_A0ABB5_7A8590;
}

// A 60 by 40 image gives 30 by 20.
QSize SideNavigationItem::iconSize() const {
  // Drawn 30 px wide; the height follows the artwork's proportions.
  const QSize natural = TdPixmaps::logicalSize(TdPixmaps::load(item_.image));
  if (natural.isEmpty()) return {kIconWidth, kIconWidth};
  return {kIconWidth, qRound(double(kIconWidth) * natural.height() / natural.width())};
}

QRect SideNavigationItem::titleBounds() const {
  // Titles may run over two lines ("Watch\nList").
  return QFontMetrics(font()).boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignHCenter | Qt::AlignTop, item_.title);
}

int SideNavigationItem::titleWidth() const { return titleBounds().width(); }

QSize SideNavigationItem::sizeHint() const {
  const QRect title = titleBounds();
  // An icon 20 high and a title 40 by 34 give 40 by 64.
  return {qMax(kIconWidth, title.width()), iconSize().height() + kTitleGap + title.height()};
}

void SideNavigationItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSize icon = iconSize();
  const QPixmap pixmap = TdPixmaps::load(shownImage(), devicePixelRatioF());
  const QRect iconRect(QPoint((width() - icon.width()) / 2, 0), icon);
  if (!pixmap.isNull()) painter.drawPixmap(iconRect, pixmap);
  painter.setPen(titleColor());
  // QRect::bottom() is the last row inside the rectangle, hence the 1: an icon 20 high ends at 19
  // and the title starts at 30.
  const int top = iconRect.bottom() + 1 + kTitleGap;
  painter.drawText(QRect(0, top, width(), height() - top), Qt::AlignHCenter | Qt::AlignTop, item_.title);
}
