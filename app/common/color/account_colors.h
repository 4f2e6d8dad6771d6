// Fixed colours of the account overview and of the dialog form controls,
// beside the shared ones of TdFixedColors.
#pragma once

#include "common/color/fixed_colors.h"

struct TdAccountColors {
  static QColor of(QRgb argb) { return QColor::fromRgba(argb); }

  // Profit and loss in the asset figures: red is profit, green is loss.
  static constexpr QRgb kProfit = TdFixedColors::kRise;
  static constexpr QRgb kLoss = 0xFF00BD9A;
  // Labels and suffixes of the dialog form fields.
  static constexpr QRgb kFormLabel = 0xFFC5CDD8;
  // The outline of a read-only form value.
  static constexpr QRgb kFormValueBorder = 0xFF292D32;
  // The outline of a focused form input.
  static constexpr QRgb kFocusedBorder = TdFixedColors::kFocusedBorder;
  // The overview's section marker, its warning strip, its links and the grey
  // of " (未登录)".
  static constexpr QRgb kSectionMarker = TdFixedColors::kPriceGold;
  static constexpr QRgb kWarningText = TdFixedColors::kQfiiText;
  static constexpr QRgb kLinkBlue = TdFixedColors::kAlgoDetails;
  static constexpr QRgb kMutedText = TdFixedColors::kWindowRule;
};
