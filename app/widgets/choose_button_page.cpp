/*
 * Paints a select mark followed by a title, and reports a tap on either of them. A tap does not
 * change the selection: the owner's onTap has to call setSelected(). The mark and title rectangles
 * are computed anew from the current options, so the clickable area follows a changed title.
 */
#include "widgets/choose_button_page.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/color/td_colors.h"
#include "common/image/td_theme_image.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

ChooseButtonPage::ChooseButtonPage(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  setFixedSize(options_.width, options_.height);
  setFont(TdFonts::font(options_.fontSize, QFont::Normal));
  setMouseTracking(true);  // the hand shows over the mark and the title only
}

void ChooseButtonPage::setSelected(bool selected) {
  options_.selected = selected;
  update();
}

void ChooseButtonPage::setTitle(const QString& title) {
  options_.title = title;
  update();
}

QString ChooseButtonPage::markImage() const {
  return TdThemeImage::instance().configImage(options_.selected ? QStringLiteral("icon_select")
                                                                : QStringLiteral("icon_unselect"));
}

QRect ChooseButtonPage::markRect() const { return {0, (height() - kMarkSize) / 2, kMarkSize, kMarkSize}; }

QRect ChooseButtonPage::titleRect() const {
  const QFontMetrics metrics(font());
  const int left = kMarkSize + options_.gap;
  // The clickable width is that of the text, capped at the room left: a 60-pixel title with 100
  // pixels free takes clicks on 60, and the blank rest takes none.
  const int width = qMin(metrics.horizontalAdvance(options_.title), qMax(0, this->width() - left));
  return {left, (height() - metrics.height()) / 2, width, metrics.height()};
}

bool ChooseButtonPage::hits(const QPoint& point) const {
  // The gap between mark and title belongs to neither rectangle, so a click there does nothing.
  return markRect().contains(point) || titleRect().contains(point);
}

void ChooseButtonPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(markRect(), TdPixmaps::load(markImage(), devicePixelRatioF()));
  painter.setPen(TdColors::fieldColor());
  const int left = kMarkSize + options_.gap;
  painter.drawText(QRect(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter, options_.title);
}

void ChooseButtonPage::mousePressEvent(QMouseEvent* event) {
  // Remembers whether the press began on the mark or title; a press elsewhere that is dragged onto
  // them is no tap.
  pressed_ = event->button() == Qt::LeftButton && hits(event->position().toPoint());
  event->accept();
}

void ChooseButtonPage::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = pressed_ && event->button() == Qt::LeftButton && hits(event->position().toPoint());
  pressed_ = false;
  event->accept();
  // Runs last, with pressed_ already cleared, so a callback that opens a dialog with its own event
  // loop leaves no old press behind.
  if (tapped && options_.onTap) options_.onTap();
}

void ChooseButtonPage::mouseMoveEvent(QMouseEvent* event) {
  setCursor(hits(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}
