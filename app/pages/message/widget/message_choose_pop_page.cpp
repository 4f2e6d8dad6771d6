/*
 * Paints all rows on one widget and turns a press into a row number, without a child widget per
 * row. Painting and hit test both rest on kRowHeight and have to stay in step. A press only calls
 * the callback; the highlighted row stays as constructed.
 */
#include "pages/message/widget/message_choose_pop_page.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

constexpr int kPadding = 10;
constexpr int kTick = 16;

}  // namespace

MessageChoosePopPage::MessageChoosePopPage(QStringList labelKeys, int index, std::function<void(int)> onChoose,
                                           QWidget* parent)
    : QWidget(parent), labelKeys_(std::move(labelKeys)), index_(index), onChoose_(std::move(onChoose)) {
  setObjectName(QStringLiteral("messageChoosePop"));
  // Three labels give a height of 90. rows() reads labelKeys_, which is already filled at this
  // point.
  setFixedSize(kWidth, kRowHeight * rows());
  setCursor(Qt::PointingHandCursor);
}

void MessageChoosePopPage::paintEvent(QPaintEvent*) {
  const TdColorConfig colors;
  QPainter painter(this);
  painter.fillRect(rect(), colors.COLOR_1E1F22_FFFFFF);
  painter.setFont(TdFonts::font(14));
  const QPixmap tick = TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("list_icon_choice")),
                                       devicePixelRatioF());
  for (int row = 0; row < rows(); ++row) {
    const QRect box = rowRect(row);
    if (row == index_) {
      painter.fillRect(box, colors.COLOR_2A2E34_F1F6FB);
      // QRect::right() is the last pixel inside, hence the + 1: 99 - 10 - 16 + 1 = 74, which
      // leaves 10 free at the right. In the first row the centre is 14, so the tick starts at 14 -
      // 8 + 1 = 7, with 7 free above and below.
      painter.drawPixmap(QRect(box.right() - kPadding - kTick + 1, box.center().y() - kTick / 2 + 1, kTick, kTick),
                         tick);
    }
    painter.setPen(colors.COLOR_EEEEEE_222222);
    painter.drawText(box.adjusted(kPadding, 0, -kPadding - kTick, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     translate(labelKeys_[row]));
  }
}

void MessageChoosePopPage::mousePressEvent(QMouseEvent* event) {
  // A press at y = 65 gives 65 / 30 = 2, the third row.
  const int row = int(event->position().y()) / kRowHeight;
  if (row < 0 || row >= rows()) return QWidget::mousePressEvent(event);
  event->accept();
  if (onChoose_) onChoose_(row);
}
