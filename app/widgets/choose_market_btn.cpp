/*
 * Draws a market button by hand from its BtnInfo and lines several of them up into a bar. The
 * widget only shows the flags it is given: a tap goes out through the callback, and the new state
 * comes back in through setButton, which repaints. Painting walks from left to right with a
 * running x for icon and title, while the right edge moves inward when an arrow is needed, so the
 * title gets what is left between them.
 */
#include "widgets/choose_market_btn.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {
// With these values the title starts at 20 + 15 + 6 = 41 and ends at 150 - 10 = 140, or at 124
// when the arrow takes its 16 px.
constexpr int kLeading = 20;
constexpr int kIconWidth = 15;
constexpr int kIconGap = 6;
constexpr int kArrowWidth = 16;
constexpr int kTrailing = 10;
}  // namespace

TdChooseMarketBtn::TdChooseMarketBtn(const BtnInfo& button, QColor textColor, QColor selectedTextColor,
                                     std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      button_(button),
      textColor_(std::move(textColor)),
      selectedTextColor_(std::move(selectedTextColor)),
      onTap_(std::move(onTap)) {
  // The widget is one pixel wider than the painted button; that last column, x = 150, holds the
  // divider.
  setFixedSize(kStride, kHeight);
  setCursor(Qt::PointingHandCursor);
  setFont(TdFonts::font(15));
}

void TdChooseMarketBtn::setButton(const BtnInfo& button) {
  button_ = button;
  update();
}

void TdChooseMarketBtn::paintEvent(QPaintEvent*) {
  const TdColorConfig colors;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.fillRect(QRect(0, 0, kWidth, kHeight),
                   button_.isSelected ? colors.COLOR_111111_EEF1F3 : colors.COLOR_1E1F22_FFFFFF);
  painter.fillRect(QRect(kWidth, 0, 1, kHeight), colors.COLOR_111111_EEF1F3);

  int x = kLeading;
  const QPixmap icon = TdPixmaps::load(button_.image, devicePixelRatioF());
  // A missing icon is only left undrawn: x still advances past its slot, so titles start at the
  // same place with or without one.
  if (!icon.isNull()) {
    // The icon is fitted into 15 x 32 without distortion and centred vertically: a 30 x 30 image
    // becomes 15 x 15 and is drawn at y = (32 - 15) / 2 = 8.
    const QSize size = TdPixmaps::logicalSize(icon).scaled(kIconWidth, kHeight, Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(QPoint(x, (kHeight - size.height()) / 2), size), icon);
  }
  x += kIconWidth + kIconGap;

  int right = kWidth - kTrailing;
  if (button_.hasDropDown) {
    right -= kArrowWidth;
    const TdThemeImage& images = TdThemeImage::instance();
    const QPixmap arrow = TdPixmaps::load(
        images.configImage(button_.isDropDownOpen ? QStringLiteral("quotationlist_icon_retract@2x")
                                                  : QStringLiteral("quotationlist_icon_dropdown@2x")),
        devicePixelRatioF());
    if (!arrow.isNull()) {
      const QSize size = TdPixmaps::logicalSize(arrow).scaled(kArrowWidth, kHeight, Qt::KeepAspectRatio);
      painter.drawPixmap(QRect(QPoint(right, (kHeight - size.height()) / 2), size), arrow);
    }
  }
  // The clamp keeps the width from going negative should the constants ever leave no room;
  // elidedText below relies on the same width.
  const QRect title(x, 0, std::max(0, right - x), kHeight);
  painter.setPen(button_.isSelected ? selectedTextColor_ : textColor_);
  painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(button_.title, Qt::ElideRight, title.width()));
}

void TdChooseMarketBtn::mouseReleaseEvent(QMouseEvent* event) {
  // Only a left release inside the widget counts, so dragging off before letting go cancels the
  // tap. The divider column belongs to rect() and reacts too.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

QHBoxLayout* TdChooseMarketBtn::bar(const QList<BtnInfo>& buttons, const std::function<void(int)>& onTap,
                                    const QString& namePrefix, QWidget* parent, QList<TdChooseMarketBtn*>& made) {
  const TdColorConfig colors;
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < buttons.size(); ++i) {
    // The lambda copies onTap and i, because the reference and the loop variable are gone by the
    // time a tap comes. The index stays that of the position, even after setButton replaces the
    // contents.
    auto* button = new TdChooseMarketBtn(buttons[i], colors.HASH_COLOR_C5CDD8_555555, colors.COLOR_FFFFFF_2222222,
                                         [onTap, i] { onTap(i); }, parent);
    button->setObjectName(namePrefix + QString::number(i));
    made.append(button);
    row->addWidget(button);
  }
  // The stretch takes the spare width, which keeps the buttons packed to the left. The returned
  // layout has no parent yet; the caller has to install it.
  row->addStretch(1);
  return row;
}
