// The colours of input fields: the three border styles shared by the
// password-recovery pages and the amount fields of the funds dialogs (each
// built once, at its first use), and the text colour of the order and option
// forms' fields.
#pragma once

#include <QColor>
#include <QString>

#include "common/color/td_border_style.h"

class TdColors {
 public:
  // 1 px, solid, radius 2, side 0xFFC29B46: a focused field.
  static const TdBorderStyle& inputFocusedBorder();
  // 1 px, solid, radius 2, side of palette key "#COLOR_4F535A_B9B9B9": an
  // enabled field without focus.
  static const TdBorderStyle& inputNormalBorder();
  // 1 px, solid, radius 2, side 0xFF323436: a disabled field.
  static const TdBorderStyle& inputDisableBorder();

  // The three styles as one QLineEdit style sheet: normal, focused, disabled.
  static QString lineEditStyleSheet();

  // The text colour of input fields (palette key "COLOR_EEEEEE_222222"),
  // read from the palette at each call so it follows the theme.
  static QColor fieldColor();
};
