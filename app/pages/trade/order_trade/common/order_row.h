// The row pieces every control of the order forms starts with: the label
// column and the row's layout.
#pragma once

#include <QColor>
#include <QLabel>
#include <initializer_list>

class QHBoxLayout;
class QWidget;

namespace OrderRow {

inline constexpr int kLeading = 20;
inline constexpr int kLabelWidth = 80;

// A row label's text on one line: 14 px, or smaller down to 10 px when the
// text (a longer translation) would not fit the label's box.
class Label : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  // The size the text is drawn at.
  int textPixelSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A row label: 14 px text in `color`, in a column `width` wide (at least
// that wide when `fixed` is false, for a text that needs more).
Label* label(const QColor& color, QWidget* parent, int width = kLabelWidth, bool fixed = true);
// Lays `widgets` out side by side in `row`, `leading` from its left edge,
// with the rest of the width after them.
QHBoxLayout* lay(QWidget* row, std::initializer_list<QWidget*> widgets, int leading = kLeading);

}  // namespace OrderRow
