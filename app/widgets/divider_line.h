// The 1 px dividers of the screens, all in one palette colour unless a
// screen asks for another.
#pragma once

class QColor;
class QWidget;

namespace DividerLine {

QWidget* horizontal(QWidget* parent);
QWidget* horizontal(QWidget* parent, const QColor& color);
QWidget* vertical(QWidget* parent);

}  // namespace DividerLine
