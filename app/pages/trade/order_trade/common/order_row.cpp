/*
 * Makes the label that starts a form row and packs the row's widgets to the left. The label works
 * out its text size at each paint from the current text and box, so a new text or width needs no
 * extra call.
 */
#include "pages/trade/order_trade/common/order_row.h"

#include <QHBoxLayout>
#include <QPainter>

#include "common/color/fixed_colors.h"
#include "widgets/td_fonts.h"
#include "widgets/text_fit.h"

namespace OrderRow {

namespace {
constexpr int kTextPx = 14;
}  // namespace

int Label::textPixelSize() const {
  return TextFit::pixelSize(TextFit::atPixelSize(font(), kTextPx), text(), contentsRect(), TextFit::Wrap::None);
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(TextFit::atPixelSize(font(), textPixelSize()));
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(contentsRect(), int(alignment()), text());
}

Label* label(const QColor& color, QWidget* parent, int width, bool fixed) {
  auto* label = new Label(parent);
  // A fixed width keeps the fields of different rows aligned; a minimum lets a long label push its
  // field to the right.
  if (fixed) {
    label->setFixedWidth(width);
  } else {
    label->setMinimumWidth(width);
  }
  label->setFont(TdFonts::font(14));
  label->setStyleSheet(QStringLiteral("color: %1;").arg(TdFixedColors::css(color)));
  return label;
}

QHBoxLayout* lay(QWidget* row, std::initializer_list<QWidget*> widgets, int leading) {
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(leading, 0, 0, 0);
  line->setSpacing(0);
  for (QWidget* widget : widgets) line->addWidget(widget);
  // Takes the spare width, which would otherwise be spread among the widgets.
  line->addStretch(1);
  return line;
}

}  // namespace OrderRow
