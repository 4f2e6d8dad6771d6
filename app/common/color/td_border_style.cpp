#include "common/color/td_border_style.h"

namespace {

QString cssColor(const QColor& c) {
  if (c.alpha() == 255) return c.name(QColor::HexRgb);
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

}  // namespace

QString TdBorderStyle::declarations() const {
  return QStringLiteral("border: %1px solid %2; border-radius: %3px;").arg(width).arg(cssColor(side)).arg(radius);
}

QString TdBorderStyle::lineEditRule(const QString& pseudoState) const {
  const QString selector =
      pseudoState.isEmpty() ? QStringLiteral("QLineEdit") : QStringLiteral("QLineEdit:") + pseudoState;
  return selector + QStringLiteral(" { ") + declarations() + QStringLiteral(" }");
}
