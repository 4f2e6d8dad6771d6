// Pieces the shared dialogs are built from, so each dialog only states its
// own sizes and colours.
#pragma once

#include <QMargins>
#include <QString>
#include <Qt>

class QColor;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace DialogParts {

// A wrapped plain-text message in the given pixel size and colour.
QLabel* message(const QString& text, int pixelSize, const QColor& color, Qt::Alignment alignment, QWidget* parent);

// The message inside its margins: a label's own margins would be reset by
// its frame, so the space around the message is the layout's.
QVBoxLayout* messageBox(QLabel* message, const QMargins& margins);

// A row of a dialog's lines: its parts side by side, no margins, no spacing.
QHBoxLayout* row();

// Two buttons centred in a row, `gap` apart.
QHBoxLayout* centredRow(QWidget* left, QWidget* right, int gap);

}  // namespace DialogParts
