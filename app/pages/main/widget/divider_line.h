// The 1 px dividers of the main window, all in one palette colour.
#pragma once

class QWidget;

namespace DividerLine {

QWidget* horizontal(QWidget* parent);
QWidget* vertical(QWidget* parent);

}  // namespace DividerLine
