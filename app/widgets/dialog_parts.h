// Pieces the shared dialogs are built from, so each dialog only states its
// own sizes and colours.
#pragma once

#include <QFont>
#include <QMargins>
#include <QString>
#include <Qt>
#include <functional>

#include "widgets/you_button_page.h"

class MyAlertHeadPage;
class QColor;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace DialogParts {

// What sets a label apart from the plain one: its weight, its alignment, the
// name tests and redraws find it by, whether it wraps, and the few that show
// markup of our own (a link, a line height).
struct LabelLook {
  int weight = QFont::Normal;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  const char* objectName = nullptr;
  bool wordWrap = false;
  Qt::TextFormat format = Qt::PlainText;
};

// A label: `text` at `pixelSize` in `color`, looking as `look` says. Every
// coloured text of the dialogs and pages is made here.
QLabel* label(const QString& text, int pixelSize, const QColor& color, QWidget* parent, const LabelLook& look = {});

// Gives `widget`'s text `color` (a label whose meaning changes, say).
void paintText(QWidget* widget, const QColor& color);

// Whether a head bar has the thin divider under it.
enum class Divider { kUnder, kNone };

// The head bar of the money dialogs: the house logo, the title and the close
// icon, 38 high, named `objectName`; added to `column` with the thin divider
// under it unless `divider` says otherwise.
MyAlertHeadPage* logoHead(QVBoxLayout* column, const QString& objectName, const QString& title,
                          std::function<void()> onClose, QWidget* parent, Divider divider = Divider::kUnder);

// A wrapped plain-text message in the given pixel size and colour.
QLabel* message(const QString& text, int pixelSize, const QColor& color, Qt::Alignment alignment, QWidget* parent);

// A one-line value of a dialog's row: left-aligned and vertically centred, not
// wrapped, found by `objectName`.
QLabel* value(const char* objectName, const QString& text, int pixelSize, const QColor& color, QWidget* parent);

// The message inside its margins: a label's own margins would be reset by
// its frame, so the space around the message is the layout's.
QVBoxLayout* messageBox(QLabel* message, const QMargins& margins);

// A row of a dialog's lines: its parts side by side, no margins, no spacing.
QHBoxLayout* row();

// A label of a form whose labels stand in a column: `text` at 14 px in
// `color`, `width` wide, its text ending `gap` before the fields, at least
// `minHeight` high. (FormRows::fitLabelColumn widens the column to the
// longest label of the current language.)
QLabel* columnLabel(const QString& text, const QColor& color, int width, QWidget* parent, int gap = 0,
                    int minHeight = 0);

// The start of such a form's row: `indent`, then the label, placed by
// `labelAlignment`; the caller adds the fields.
QHBoxLayout* labelRow(QLabel* label, int indent = 0, Qt::Alignment labelAlignment = {});

// Two buttons centred in a row, `gap` apart.
QHBoxLayout* centredRow(QWidget* left, QWidget* right, int gap);

// A dialog button's size, corners and text size; unset, a flat button's own.
struct ButtonShape {
  int width = 0;  // 0 fits the title
  int height = 26;
  int radius = 3;
  int fontSize = 14;
};
// The confirmations' and reminders' buttons: 36 px high, corners of 4 px,
// 14 px text.
ButtonShape confirmationShape(int width = 0);

// The looks of a dialog's buttons in `shape`, pressing one running
// `onPressed`: the quiet one (cancel, close) white on the palette's
// "#COLOR_34393F_AAADB3", the accent one dark on the accent, the gold one
// dark on the buttons' gold.
YouButtonPage::Options quietButton(const ButtonShape& shape, std::function<void()> onPressed);
YouButtonPage::Options accentButton(const ButtonShape& shape, std::function<void()> onPressed);
YouButtonPage::Options goldButton(const ButtonShape& shape, std::function<void()> onPressed);

}  // namespace DialogParts
