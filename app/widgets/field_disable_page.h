// A labelled read-only value of the form dialogs: a fixed 20 gap, the label
// (14) in a column `textWidth` wide, then a box `fieldWidth` x `fieldHeight`
// with a 1-wide outline of radius 4 holding the value (14, left-aligned)
// between a 10 and a 5 gap. The value cannot be edited; a value too long
// for its box ends in an ellipsis, shows whole as its tooltip and can then
// be selected and copied whole.
// Without `isBorder` the outline is transparent and the box keeps its size.
#pragma once

#include <QColor>
#include <QWidget>

#include "common/color/account_colors.h"

class OutlinedBox;
class QLabel;

// The named options of FieldDisablePage, with their defaults.
struct FieldDisableOptions {
  QColor borderColor = TdAccountColors::of(TdAccountColors::kFormValueBorder);
  int fieldHeight = 28;
  int fieldWidth = 220;
  bool isBorder = true;
  int textWidth = 80;
};

class FieldDisablePage : public QWidget {
  Q_OBJECT
 public:
  using Options = FieldDisableOptions;

  FieldDisablePage(const QColor& valueColor, const QString& value, const QColor& titleColor, const QString& title,
                   Options options = {}, QWidget* parent = nullptr);

  QLabel* label() const { return label_; }
  QLabel* valueLabel() const { return value_; }
  // Shows `value`, held to one line's worth of characters: a value from the
  // house may be of any length, and the label measures all of it at every
  // paint.
  void setValue(const QString& value);
  OutlinedBox* box() const { return box_; }
  // The value as drawn: whole, or cut with an ellipsis.
  QString shownValue() const;

 private:
  QLabel* label_;
  OutlinedBox* box_;
  QLabel* value_;
};
