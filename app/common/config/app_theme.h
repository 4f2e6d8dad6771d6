// The application's one theme: dark, with the font family "Black".
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace AppTheme {

// The font family every text uses; mapped to a CJK-capable font installed
// with the application.
QString fontFamily();

QColor background();
QColor panel();
QColor primaryText();
QColor secondaryText();
QColor accent();
// Colour of unselected check boxes and radio buttons.
QColor uncheckedControl();

// Applies the dark palette, font and base style sheet to the root widget.
void apply(QWidget* root);

}  // namespace AppTheme
