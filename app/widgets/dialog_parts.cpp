/*
 * Free functions that make the labels, rows and button options of the dialogs. Text goes through
 * label(), which message(), value() and columnLabel() call with their own looks, and the three
 * button looks go through coloured(), differing only in their colours. Widgets are created under
 * the parent passed in, whereas the layouts come back without a parent and must be added to
 * another layout or set on a widget by the caller.
 */
#include "widgets/dialog_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "widgets/divider_line.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_fonts.h"

namespace DialogParts {

QLabel* label(const QString& text, int pixelSize, const QColor& color, QWidget* parent, const LabelLook& look) {
  // The format before the text: a text set first would be parsed as the
  // default format guesses.
  auto* made = new QLabel(parent);
  if (look.objectName) made->setObjectName(QString::fromLatin1(look.objectName));
  // With the default plain format, markup in the text is shown literally; a caller wanting a link
  // must ask for another format in its look.
  made->setTextFormat(look.format);
  made->setText(text);
  made->setFont(TdFonts::font(pixelSize, look.weight));
  made->setAlignment(look.alignment);
  made->setWordWrap(look.wordWrap);
  paintText(made, color);
  return made;
}

// Changes the palette rather than a style sheet and can be called again at any time to recolour.
// The role is set for all colour groups, so a disabled label keeps this colour too.
void paintText(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

// The head is appended to the column at once, so this has to be called before the dialog adds its
// other parts for the head to be on top.
MyAlertHeadPage* logoHead(QVBoxLayout* column, const QString& objectName, const QString& title,
                          std::function<void()> onClose, QWidget* parent, Divider divider) {
  auto* head = new MyAlertHeadPage(title, std::move(onClose), parent);
  head->setObjectName(objectName);
  head->useHouseLogo();
  column->addWidget(head);
  if (divider == Divider::kUnder) column->addWidget(DividerLine::horizontal(parent));
  return head;
}

QLabel* message(const QString& text, int pixelSize, const QColor& color, Qt::Alignment alignment, QWidget* parent) {
  // Every message gets the same object name, so a lookup by that name is unambiguous only while a
  // dialog holds one message.
  return label(text, pixelSize, color, parent,
               {.alignment = alignment, .objectName = "dialogMessage", .wordWrap = true});
}

QLabel* value(const char* objectName, const QString& text, int pixelSize, const QColor& color, QWidget* parent) {
  return label(text, pixelSize, color, parent, {.objectName = objectName});
}

QVBoxLayout* messageBox(QLabel* message, const QMargins& margins) {
  auto* box = new QVBoxLayout;
  box->setContentsMargins(margins);
  box->addWidget(message);
  return box;
}

QHBoxLayout* row() {
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  return line;
}

QLabel* columnLabel(const QString& text, const QColor& color, int width, QWidget* parent, int gap, int minHeight) {
  QLabel* made = label(text, 14, color, parent);
  made->setFixedWidth(width);
  // The gap lies inside the fixed width, not beside it: at a width of 80 and a gap of 10 the text
  // has 70 px.
  made->setContentsMargins(0, 0, gap, 0);
  made->setMinimumHeight(minHeight);
  return made;
}

// The row is left open at its end, without a stretch, so fields added by the caller can take the
// remaining width.
QHBoxLayout* labelRow(QLabel* label, int indent, Qt::Alignment labelAlignment) {
  QHBoxLayout* line = row();
  if (indent > 0) line->addSpacing(indent);
  line->addWidget(label, 0, labelAlignment);
  return line;
}

QHBoxLayout* centredRow(QWidget* left, QWidget* right, int gap) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(gap);
  // Equal stretches on both sides share the spare width, which keeps the pair in the middle as the
  // dialog or the titles change size.
  row->addStretch(1);
  row->addWidget(left);
  row->addWidget(right);
  row->addStretch(1);
  return row;
}

// A width of 0 is passed on unchanged and lets each button fit its own title, so two buttons of a
// pair may differ in width.
ButtonShape confirmationShape(int width) { return {.width = width, .height = 36, .radius = 4, .fontSize = 14}; }

namespace {

// The title is left unset here; DialogFrame::button fills it in from its translation key.
YouButtonPage::Options coloured(const ButtonShape& shape, std::function<void()> onPressed, const QColor& background,
                                const QColor& text) {
  return {.onPressed = std::move(onPressed),
          .background = background,
          .width = shape.width,
          .height = shape.height,
          .radius = shape.radius,
          .fontSize = shape.fontSize,
          .textColor = text};
}

}  // namespace

YouButtonPage::Options quietButton(const ButtonShape& shape, std::function<void()> onPressed) {
  return coloured(shape, std::move(onPressed), TdColorConfig().HASH_COLOR_34393F_AAADB3, TdFixedColors::textOnDark());
}

YouButtonPage::Options accentButton(const ButtonShape& shape, std::function<void()> onPressed) {
  return coloured(shape, std::move(onPressed), TdFixedColors::accent(), TdFixedColors::textOnAccent());
}

YouButtonPage::Options goldButton(const ButtonShape& shape, std::function<void()> onPressed) {
  return coloured(shape, std::move(onPressed), TdFixedColors::buttonGold(), TdFixedColors::textOnButtonGold());
}

}  // namespace DialogParts
