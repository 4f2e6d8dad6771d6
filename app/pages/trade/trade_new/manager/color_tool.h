// The colours of the order forms, option forms and their pop-ups and
// dialogs, each one palette colour by a fixed key, so that these screens take
// them from one place.
#pragma once

#include <QColor>

class TradeColorTool {
 public:
  // Values and message texts of the order dialogs.
  QColor titleColor() const;
  // Row labels of the forms and dialogs, rows of the pick list.
  QColor leftTextColor() const;
  // Background of the order dialogs.
  QColor bgColor() const;
  // Background of the pick list.
  QColor popBgColor() const;
  // Border of an enabled field or box.
  QColor borderColor() const;
  // Hint texts.
  QColor hitStringColor() const;
  // Text of input fields.
  QColor fieldColor() const;
  // The separator between the order book and the form.
  QColor topBgColor() const;
  // Border of a disabled field or box.
  QColor disableBorderColor() const;
  // The right-hand borders of the trade screen's boxes.
  QColor bgLineColor() const;
};
