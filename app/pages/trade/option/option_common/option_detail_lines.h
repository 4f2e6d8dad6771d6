// The label/value lines of the two option detail dialogs: a 40 px indent,
// then the translated label and the value sharing the width 2 : 3, in two
// text colours.
#pragma once

#include <QList>

#include "pages/trade/option/option_common/option_texts.h"

class QVBoxLayout;
class QWidget;

namespace OptionDetailLines {

// Adds one line, `width` wide and `height` high, with texts of `fontSize` px
// to `column`; a label that wraps makes its line taller.
void add(QVBoxLayout* column, const OptionTexts::Line& line, int width, int height, int fontSize, QWidget* parent);

// A section title of the contract detail: a small gold dot and the text.
void addSection(QVBoxLayout* column, const QString& titleKey, int height, int fontSize, QWidget* parent);

// The lines shown in `container`, top to bottom, labels as shown; a section
// title reads as a line without value.
QList<OptionTexts::Line> shown(const QWidget* container);

}  // namespace OptionDetailLines
