// An outlined border of a text field: one solid side colour on all four sides,
// a line width and a corner radius, in logical pixels.
#pragma once

#include <QColor>
#include <QString>

struct TdBorderStyle {
  QColor side;
  int width = 1;
  int radius = 0;

  // The style-sheet declarations of the border, for example
  // "border: 1px solid #c29b46; border-radius: 2px;".
  QString declarations() const;

  // A whole QLineEdit rule, optionally for a pseudo-state such as "focus" or
  // "disabled": "QLineEdit:focus { border: ...; border-radius: ...; }".
  QString lineEditRule(const QString& pseudoState = {}) const;

  bool operator==(const TdBorderStyle&) const = default;
};
