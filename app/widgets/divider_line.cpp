/*
 * Builds one-pixel lines as plain child widgets that paint nothing but a background colour. Both
 * orientations go through line(), then fix their thin side and let the long side expand with the
 * layout.
 */
#include "widgets/divider_line.h"

#include <QWidget>

#include "common/color/td_color_config.h"

namespace {

QWidget* line(QWidget* parent, const QColor& color = TdColorConfig().COLOR_111111_EEF1F3) {
  auto* divider = new QWidget(parent);
  divider->setObjectName(QStringLiteral("dividerLine"));
  // A child widget paints no background unless told to, so without this the Window colour set
  // below would not show.
  divider->setAutoFillBackground(true);
  QPalette palette = divider->palette();
  palette.setColor(QPalette::Window, color);
  divider->setPalette(palette);
  return divider;
}

}  // namespace

namespace DividerLine {

QWidget* horizontal(QWidget* parent) { return horizontal(parent, TdColorConfig().COLOR_111111_EEF1F3); }

QWidget* horizontal(QWidget* parent, const QColor& color) {
  QWidget* divider = line(parent, color);
  divider->setFixedHeight(1);
  divider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return divider;
}

QWidget* vertical(QWidget* parent) {
  QWidget* divider = line(parent);
  divider->setFixedWidth(1);
  divider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  return divider;
}

}  // namespace DividerLine
