// Pieces of the small forms in the password, contact and settings dialogs: a
// labelled row, a one-line field bound to a text controller, a read-only box,
// a section title and the buttons. The fields refuse white space (RegexFormatter), as
// every password, code and address field of the terminal does.
#pragma once

#include <QAbstractButton>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>

#include "common/tool/text_input_formatter.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform {
class TextController;
}

namespace FormRows {

// A one-line field of `size` showing `controller` (and writing every edit
// back), with the grey `hint`; an obscured field shows "•" for each character.
// `formatters` run after the white-space filter.
QLineEdit* field(platform::TextController* controller, const QString& hint, QSize size, bool obscured,
                 QWidget* parent, QList<TextInputFormatterPtr> formatters = {});

// A read-only box of `size` with a 1 px border, showing `text`.
QLabel* box(const QString& text, QSize size, QWidget* parent);

// A row label: `text` at 14 px in a column `width` wide, wrapped when longer.
QLabel* label(const QString& text, int width, QWidget* parent);

// Lays out a column of row labels on one line each, at 14 px: the column is
// as wide as the widest label plus `gap`, and never narrower than
// `minWidth`. Answers the column's width.
int fitLabelColumn(const QList<QLabel*>& labels, int minWidth, int gap);

// A row: the label, then each widget, 10 px apart, left-aligned.
QHBoxLayout* row(QLabel* label, std::initializer_list<QWidget*> widgets);

// A section title: a short accent bar (4 x 14) and the title at 14 px, bold.
QWidget* sectionTitle(const QString& text, QWidget* parent);

// A gold button of `size` titled `title` (wider when the title needs it).
QAbstractButton* goldButton(const QString& title, QSize size, QWidget* parent, std::function<void()> onPressed);

// An outlined gold button of `size` titled `title` (wider when the title
// needs it).
QAbstractButton* outlinedButton(const QString& title, QSize size, QWidget* parent, std::function<void()> onPressed);

}  // namespace FormRows
