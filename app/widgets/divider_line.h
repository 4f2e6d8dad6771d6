// The 1 px dividers of the screens, all in one palette colour.
#pragma once

class QWidget;

namespace DividerLine {

QWidget* horizontal(QWidget* parent);
QWidget* vertical(QWidget* parent);

}  // namespace DividerLine
