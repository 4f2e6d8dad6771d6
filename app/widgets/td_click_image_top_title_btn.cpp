/*
 * Lays out and paints an image with a wrapped title below it. titleBounds() finds the height of
 * the wrapped title, which both sizeHint() and paintEvent() use, so the space asked for is the
 * space drawn in. A new image or title can change that height, so their setters renew the geometry
 * as well as the picture.
 */
#include "widgets/td_click_image_top_title_btn.h"

#include <QPainter>

#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {
// Shared by measuring and drawing, so that lines break at the same places in both.
constexpr int kTitleFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
}

TdClickImageTopTitleBtn::TdClickImageTopTitleBtn(Options options, QWidget* parent)
    : QAbstractButton(parent), options_(std::move(options)) {
  setFont(TdFonts::font(options_.fontSize));
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Calling an empty std::function throws.
    if (options_.onTap) options_.onTap();
  });
}

void TdClickImageTopTitleBtn::setImage(const QString& image) {
  options_.image = image;
  updateGeometry();
  update();
}

void TdClickImageTopTitleBtn::setTitle(const QString& title) {
  options_.title = title;
  updateGeometry();
  update();
}

QRect TdClickImageTopTitleBtn::titleBounds() const {
  // The 10000 only leaves room for any number of lines; the answer is as tall as the wrapped text.
  return QFontMetrics(font()).boundingRect(QRect(0, 0, options_.titleWidth, 10000), kTitleFlags, options_.title);
}

QSize TdClickImageTopTitleBtn::sizeHint() const {
  const QSize image = TdPixmaps::logicalSize(TdPixmaps::load(options_.image));
  const QRect title = titleBounds();
  return {qMax(image.width(), options_.titleWidth), image.height() + options_.gap + title.height()};
}

void TdClickImageTopTitleBtn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap pixmap = TdPixmaps::load(options_.image, devicePixelRatioF());
  const QSize image = TdPixmaps::logicalSize(pixmap);
  const int titleHeight = titleBounds().height();
  // In a height of 60, a column of 24 + 5 + 15 = 44 starts at 8 and its title at 37; a column too
  // tall starts at 0.
  int y = qMax(0, (height() - (image.height() + options_.gap + titleHeight)) / 2);
  if (!pixmap.isNull()) painter.drawPixmap(QRect(QPoint((width() - image.width()) / 2, y), image), pixmap);
  y += image.height() + options_.gap;
  painter.setPen(options_.titleColor);
  painter.drawText(QRect((width() - options_.titleWidth) / 2, y, options_.titleWidth, titleHeight), kTitleFlags,
                   options_.title);
}
