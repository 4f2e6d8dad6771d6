/*
 * Writes a border as style-sheet text, with lineEditRule() wrapping the text of declarations() in
 * a selector and braces.
 */
#include "common/color/td_border_style.h"

#include "common/color/fixed_colors.h"

QString TdBorderStyle::declarations() const {
  return QStringLiteral("border: %1px solid %2; border-radius: %3px;")
      .arg(width)
      .arg(TdFixedColors::css(side))
      .arg(radius);
}

QString TdBorderStyle::lineEditRule(const QString& pseudoState) const {
  // An empty pseudo-state takes the bare selector, so that no colon is left dangling.
  const QString selector =
      pseudoState.isEmpty() ? QStringLiteral("QLineEdit") : QStringLiteral("QLineEdit:") + pseudoState;
  return selector + QStringLiteral(" { ") + declarations() + QStringLiteral(" }");
}
