/*
 * Measures and paints an image, a gap and a title as one centred row. The setters store an option
 * and ask for a repaint; a new image or title can change the width, so those two also tell the
 * layout. sizeHint() and paintEvent() load the image and add up the row separately, and the two
 * sums must stay equal for the row to fit its hinted size.
 */
#include "widgets/td_click_image_and_title_btn.h"

#include <QPainter>

#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

TdClickImageAndTitleBtn::TdClickImageAndTitleBtn(Options options, QWidget* parent)
    : QAbstractButton(parent), options_(std::move(options)) {
  setFont(TdFonts::font(options_.fontSize));
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  if (options_.onTap) {
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] { options_.onTap(); });
  }
}

void TdClickImageAndTitleBtn::setImage(const QString& image) {
  options_.image = image;
  updateGeometry();
  update();
}

void TdClickImageAndTitleBtn::setTitle(const QString& title) {
  options_.title = title;
  updateGeometry();
  update();
}

void TdClickImageAndTitleBtn::setTitleColor(const QColor& color) {
  options_.titleColor = color;
  update();
}

QSize TdClickImageAndTitleBtn::sizeHint() const {
  const QSize image = TdPixmaps::logicalSize(TdPixmaps::load(options_.image));
  const QFontMetrics metrics(font());
  // A 16 px image and a 40 px title make 16 + 6 + 40 = 62 with the default gap, so the hint is 82
  // wide.
  const int content = image.width() + options_.gap + metrics.horizontalAdvance(options_.title);
  const QSize natural(kSidePadding + content + kSidePadding, qMax(image.height(), metrics.height()));
  // Each dimension grows separately; an unset minSize is -1 by -1 and changes nothing.
  return natural.expandedTo(options_.minSize);
}

void TdClickImageAndTitleBtn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap pixmap = TdPixmaps::load(options_.image, devicePixelRatioF());
  const QSize image = TdPixmaps::logicalSize(pixmap);
  const QFontMetrics metrics(font());
  const int textWidth = metrics.horizontalAdvance(options_.title);
  const int content = image.width() + options_.gap + textWidth;
  const QRect inner = rect().adjusted(kSidePadding, 0, -kSidePadding, 0);
  // A row wider than the inner box starts at the left padding, not before it.
  int x = inner.left() + qMax(0, (inner.width() - content) / 2);
  if (!pixmap.isNull()) painter.drawPixmap(QRect(QPoint(x, (height() - image.height()) / 2), image), pixmap);
  x += image.width() + options_.gap;
  painter.setPen(options_.titleColor);
  painter.drawText(QRect(x, 0, qMax(0, inner.right() + 1 - x), height()), Qt::AlignLeft | Qt::AlignVCenter,
                   options_.title);
}
