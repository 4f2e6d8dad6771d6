/*
 * Keeps the path of one current image and paints it centred. Entering, leaving and a new
 * descriptor each pick that path from the selected state and hand it to showImage(), which asks
 * for the repaint. The pixmap itself is loaded only when painting or measuring.
 */
#include "widgets/td_icon_button.h"

#include <QPainter>

#include "widgets/td_pixmaps.h"

TdIconButton::TdIconButton(BtnInfo info, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
  // Gives current_ its first value, so the button has an image before any mouse event.
  setInfo(std::move(info));
}

void TdIconButton::setInfo(BtnInfo info) {
  info_ = std::move(info);
  setToolTip(info_.title);  // an empty tooltip shows nothing
  updateGeometry();
  showImage(info_.isSelected ? info_.selectedImage : info_.image);
}

void TdIconButton::showImage(const QString& image) {
  current_ = image;
  update();
}

void TdIconButton::enterEvent(QEnterEvent* event) {
  showImage(info_.isSelected ? info_.hoverSelectedImage : info_.hoverImage);
  QAbstractButton::enterEvent(event);
}

void TdIconButton::leaveEvent(QEvent* event) {
  showImage(info_.isSelected ? info_.selectedImage : info_.image);
  QAbstractButton::leaveEvent(event);
}

QSize TdIconButton::sizeHint() const {
  // A size of 0 by 0 counts as valid and is used as it is.
  if (info_.size.isValid()) return info_.size;
  QSize size;
  // Takes the largest width and height over all four states, so hovering never resizes the button:
  // 16x16 and 20x14 give 20x16. A missing image adds nothing.
  for (const QString& image : {info_.image, info_.selectedImage, info_.hoverImage, info_.hoverSelectedImage})
    size = size.expandedTo(TdPixmaps::logicalSize(TdPixmaps::load(image)));
  return size.isEmpty() ? QSize(16, 16) : size;
}

void TdIconButton::paintEvent(QPaintEvent*) {
  const QPixmap pixmap = TdPixmaps::load(current_, devicePixelRatioF());
  if (pixmap.isNull()) return;
  const QSize size = TdPixmaps::logicalSize(pixmap);
  QPainter painter(this);
  painter.drawPixmap(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), pixmap);
}
