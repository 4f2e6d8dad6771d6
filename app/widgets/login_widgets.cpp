/*
 * Builds the shared look of the login steps from plain Qt widgets with palettes and fixed sizes.
 * stepColumn nests the layouts and hands back the innermost one for the caller to fill. The two
 * button classes paint themselves entirely and take click handling from QAbstractButton;
 * LoginButton picks its colours from its state at paint time, while OutlinedButton keeps the two
 * it was given.
 */
#include "widgets/login_widgets.h"

#include <QPainter>
#include <QScrollArea>

#include "common/color/fixed_colors.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"

namespace LoginWidgets {

// The page must not have a layout yet, since this installs one. The nesting is page, outer layout,
// optional scroll area, content, centring row, column.
QVBoxLayout* stepColumn(QWidget* page, bool scrollable) {
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, TdLoginColors::of(TdLoginColors::kPanel));
  page->setPalette(palette);

  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  // Created without a parent: the scroll area or the outer layout below takes it into the page's
  // tree.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("loginStepContent"));
  content->setAutoFillBackground(true);
  content->setPalette(palette);
  auto* centring = new QHBoxLayout(content);
  centring->setContentsMargins(0, 0, 0, 0);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Equal stretches on both sides share the spare width, which keeps the column in the middle.
  centring->addStretch(1);
  centring->addLayout(column);
  centring->addStretch(1);
  if (scrollable) {
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow to the viewport; without it the content would keep its own size and
    // the stretches would have no room to centre in.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setPalette(palette);
    // A click beside the fields must not take their focus away: the clear
    // icon shows only while its field has the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    outer->addWidget(scroll);
  } else {
    outer->addWidget(content);
  }
  return column;
}

QLabel* title(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("loginTitle"));
  label->setFont(TdFonts::font(20, 800));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, TdLoginColors::of(TdLoginColors::kTitle));
  label->setPalette(palette);
  return label;
}

// Compares the whole locale name, so another Chinese locale such as zh_TW answers false.
bool isChinese() { return platform::Translations::instance().localeName() == QLatin1String("zh_CN"); }

}  // namespace LoginWidgets

LoginButton::LoginButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("loginButton"));
  setText(text);
  setFont(TdFonts::font(14));
  setFixedSize(220, 30);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
}

void LoginButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QRgb face = TdLoginColors::kButton;
  // Disabled is tested first, so a disabled button under the mouse does not take the hover colour.
  if (!isEnabled()) face = TdLoginColors::kButtonDisabled;
  else if (underMouse()) face = TdLoginColors::kButtonHover;
  p.setPen(Qt::NoPen);
  p.setBrush(TdLoginColors::of(face));
  p.drawRoundedRect(rect(), 2, 2);
  p.setPen(TdLoginColors::of(isEnabled() ? TdLoginColors::kText : TdLoginColors::kPanel));
  p.drawText(rect(), Qt::AlignCenter, text());
}

void LoginButton::enterEvent(QEnterEvent* event) {
  // The face depends on underMouse(), so entering and leaving must each ask for a repaint.
  update();
  QAbstractButton::enterEvent(event);
}

void LoginButton::leaveEvent(QEvent* event) {
  update();
  QAbstractButton::leaveEvent(event);
}

OutlinedButton::OutlinedButton(const QString& text, QColor border, QColor label, QWidget* parent)
    : QAbstractButton(parent), border_(std::move(border)), label_(std::move(label)) {
  setText(text);
  setFont(TdFonts::font(14));
  setFixedSize(220, 30);
  setCursor(Qt::PointingHandCursor);
}

void OutlinedButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(border_, 1));
  p.setBrush(Qt::NoBrush);
  // A 1 px pen is centred on its path. Moving the path in by half a pixel, to 0.5 to 219.5 across,
  // makes the border fill whole pixels; on the bare rectangle half of it would fall outside the
  // widget and be cut off.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  p.setPen(label_);
  p.drawText(rect(), Qt::AlignCenter, text());
}
