/*
 * Makes the parts that forms are put together from: input fields, boxed values, labels, rows,
 * section titles and buttons. Each function returns a new object for the caller to place, and the
 * widgets belong to the parent passed in. Colours are read when a part is made and written into
 * its style or options. Labels may be made one by one with label() and then evened out with
 * fitLabelColumn() before or after they go into a row().
 */
#include "widgets/form_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QLineEdit>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/tool/field_money_format.h"
#include "common/tool/text_input_formatting.h"
#include "platform/plain_text.h"
#include "platform/text_controller.h"
#include "widgets/td_fonts.h"
#include "widgets/you_button_page.h"

namespace {
constexpr int kRowSpacing = 10;
constexpr int kFontSize = 14;
constexpr int kBarWidth = 4;
constexpr int kBarHeight = 14;
constexpr int kButtonPadding = 12;
}  // namespace

namespace FormRows {

QLineEdit* field(platform::TextController* controller, const QString& hint, QSize size, bool obscured,
                 QWidget* parent, QList<TextInputFormatterPtr> formatters) {
  const TdColorConfig colors;
  auto* edit = new QLineEdit(parent);
  edit->setFixedSize(size);
  edit->setFont(TdFonts::font(kFontSize));
  edit->setPlaceholderText(hint);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  // The style sheet below names no colour for the placeholder, so that one is set through the
  // palette.
  QPalette palette = edit->palette();
  palette.setColor(QPalette::PlaceholderText, colors.COLOR_67737D_8D9CAC);
  edit->setPalette(palette);
  edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; border: 1px solid %2;"
                                     " border-radius: 2px; padding: 0 6px; }"
                                     "QLineEdit:focus { border-color: %3; }")
                          .arg(colors.COLOR_FFFFFF_2222222.name(), colors.COLOR_393F48_E3EDF5.name(),
                               TdFixedColors::accent().name()));
  if (obscured) {
    edit->setEchoMode(QLineEdit::Password);
    // Hiding the characters on screen is not enough: these hints also ask the input method not to
    // predict from the text or store it.
    edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
  }
  // The list is the function's own copy, so the caller's stays as it was. RegexFormatter goes in
  // front of the caller's formatters, and is installed even when none are given.
  formatters.prepend(std::make_shared<RegexFormatter>());
  TextInputFormatting::install(edit, std::move(formatters));
  // The controller is optional; with null the field works unbound. Binding comes after the
  // formatters are installed.
  if (controller) controller->bind(edit);
  return edit;
}

// Has the border, radius and padding of field(), so a fixed value lines up with the inputs around
// it, but no focus colour.
QLabel* box(const QString& text, QSize size, QWidget* parent) {
  const TdColorConfig colors;
  auto* shown = new platform::PlainLabel(text, parent);
  shown->setFixedSize(size);
  shown->setFont(TdFonts::font(kFontSize));
  shown->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %2; border-radius: 2px; padding: 0 6px; }")
                           .arg(colors.COLOR_FFFFFF_2222222.name(), colors.COLOR_393F48_E3EDF5.name()));
  return shown;
}

QLabel* label(const QString& text, int width, QWidget* parent) {
  auto* made = new QLabel(text, parent);
  made->setFixedWidth(width);
  // A long translation wraps within its column rather than being cut.
  made->setWordWrap(true);
  made->setFont(TdFonts::font(kFontSize));
  made->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(TdColorConfig().COLOR_FFFFFF_2222222.name()));
  return made;
}

// Widens a column to its longest label and gives every label that width. With minWidth 80, gap 10
// and texts 60 and 95 wide, the first pass goes from 80 to 105 and both labels become 105. An
// empty list answers minWidth.
int fitLabelColumn(const QList<QLabel*>& labels, int minWidth, int gap) {
  const QFont font = TdFonts::font(kFontSize);
  const QFontMetrics metrics(font);
  int width = minWidth;
  for (const QLabel* label : labels) width = std::max(width, metrics.horizontalAdvance(label->text()) + gap);
  for (QLabel* label : labels) {
    label->setFont(font);
    // Undoes the wrapping set by label(): the column now has room for the longest text on one
    // line.
    label->setWordWrap(false);
    label->setFixedWidth(width);
  }
  return width;
}

// The layout is returned without a parent, so the caller has to add it to another layout or set it
// on a widget.
QHBoxLayout* row(QLabel* label, std::initializer_list<QWidget*> widgets) {
  auto* layout = new QHBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kRowSpacing);
  layout->addWidget(label);
  for (QWidget* widget : widgets) layout->addWidget(widget);
  // Takes the width left over, so the label and widgets stay together at the leading edge instead
  // of spreading out.
  layout->addStretch(1);
  return layout;
}

QWidget* sectionTitle(const QString& text, QWidget* parent) {
  auto* title = new QWidget(parent);
  auto* layout = new QHBoxLayout(title);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  auto* bar = new QWidget(title);
  bar->setFixedSize(kBarWidth, kBarHeight);
  bar->setStyleSheet(QStringLiteral("background: %1;").arg(TdFixedColors::accent().name()));
  auto* shown = new QLabel(text, title);
  shown->setObjectName(QStringLiteral("sectionTitle"));
  shown->setFont(TdFonts::font(kFontSize, QFont::Bold));
  shown->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(TdColorConfig().COLOR_FFFFFF_2222222.name()));
  layout->addWidget(bar);
  layout->addWidget(shown);
  layout->addStretch(1);
  return title;
}

namespace {

// A longer translation widens the button rather than being cut.
int fittedWidth(const QString& title, int width) {
  // The padding counts on both sides: a title 70 wide needs 70 + 24 = 94, so a width of 80 grows
  // to 94, while a title 50 wide needs 74 and keeps 80.
  return qMax(width, QFontMetrics(TdFonts::font(kFontSize)).horizontalAdvance(title) + 2 * kButtonPadding);
}

}  // namespace

// The width in `size` is a minimum, since fittedWidth() may raise it; the height is taken as
// given.
QAbstractButton* goldButton(const QString& title, QSize size, QWidget* parent, std::function<void()> onPressed) {
  return new YouButtonPage({.onPressed = std::move(onPressed),
                            .background = TdFixedColors::accent(),
                            .width = fittedWidth(title, size.width()),
                            .height = size.height(),
                            .radius = 2,
                            .title = title,
                            .textColor = TdFixedColors::textOnAccent()},
                           parent);
}

// Sized like goldButton(), so the two can stand side by side; here the accent colours the text and
// border and the fill is transparent.
QAbstractButton* outlinedButton(const QString& title, QSize size, QWidget* parent, std::function<void()> onPressed) {
  return new YouButtonPage({.onPressed = std::move(onPressed),
                            .background = Qt::transparent,
                            .width = fittedWidth(title, size.width()),
                            .height = size.height(),
                            .radius = 2,
                            .title = title,
                            .textColor = TdFixedColors::accent(),
                            .border = true,
                            .borderColor = TdFixedColors::accent()},
                           parent);
}

}  // namespace FormRows
