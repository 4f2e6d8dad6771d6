#include "pages/trade/order_trade/common/order_row.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/color/fixed_colors.h"
#include "widgets/td_fonts.h"

namespace OrderRow {

QLabel* label(const QColor& color, QWidget* parent, int width, bool fixed) {
  auto* label = new QLabel(parent);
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
  line->addStretch(1);
  return line;
}

}  // namespace OrderRow
