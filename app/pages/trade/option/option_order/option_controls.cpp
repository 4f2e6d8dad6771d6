/*
 * Builds the option forms' field and text label, and paints their drop-down button by hand.
 * Colours come from TradeColorTool: the field takes them once, when it is made, while the button
 * asks again at each paint.
 */
#include "pages/trade/option/option_order/option_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "pages/trade/trade_new/manager/color_tool.h"
#include "widgets/dialog_parts.h"
#include "widgets/td_fonts.h"

namespace OptionControls {

namespace {
QString fieldStyle() {
  const TradeColorTool colors;
  return QStringLiteral(
             "QLineEdit { color: %1; background: transparent; border: 1px solid %2; border-radius: 3px; padding: 0 6px; }"
             "QLineEdit:disabled { border-color: %3; }")
      .arg(colors.fieldColor().name(), colors.borderColor().name(), colors.disableBorderColor().name());
}
}  // namespace

QLineEdit* field(const char* objectName, QSize size, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(objectName));
  field->setFixedSize(size);
  field->setFont(TdFonts::font(kTextSize));
  field->setStyleSheet(fieldStyle());
  // The style sheet sets only the text colour, so the hint colour goes in through the palette.
  QPalette palette = field->palette();
  palette.setColor(QPalette::PlaceholderText, TradeColorTool().hitStringColor());
  field->setPalette(palette);
  return field;
}

QLabel* text(const QColor& color, QWidget* parent) {
  return DialogParts::label(QString(), kTextSize, color, parent, {.objectName = "dialogMessage"});
}

}  // namespace OptionControls

OptionDropButton::OptionDropButton(int width, Look look, QWidget* parent) : QAbstractButton(parent), look_(look) {
  setFixedSize(width, OptionControls::kFieldHeight);
  setFont(TdFonts::font(OptionControls::kTextSize));
  setCursor(Qt::PointingHandCursor);
}

void OptionDropButton::setTexts(const QString& text, const QString& hint) {
  hint_ = hint;
  setText(text);
  // setText() does nothing when the text is unchanged, so a new hint alone needs this repaint.
  update();
}

void OptionDropButton::paintEvent(QPaintEvent*) {
  const TradeColorTool colors;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool plain = look_ == kBare;
  if (!plain) {
    painter.setPen(colors.borderColor());
    // The half-pixel inset centres the one-pixel pen on whole pixels, which keeps the straight
    // edges sharp and inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  }
  painter.setFont(font());
  painter.setPen(text().isEmpty() ? colors.hitStringColor() : colors.fieldColor());
  // The framed look keeps 22 pixels free on the right for the arrow; the bare look needs only a
  // small margin.
  const QRect textRect = rect().adjusted(8, 0, plain ? -4 : -22, 0);
  painter.drawText(textRect, (plain ? Qt::AlignCenter : Qt::AlignLeft) | Qt::AlignVCenter, shownText());
  if (plain) return;
  // The open-list arrow.
  const QPointF tip(width() - 12, height() / 2.0 + 3);
  // The arrow is a filled triangle 8 wide and 5 high. On a 160 by 26 button its tip is at (148,
  // 16) and its upper corners at (144, 11) and (152, 11).
  painter.setBrush(colors.leftTextColor());
  painter.setPen(Qt::NoPen);
  painter.drawPolygon(QPolygonF({tip + QPointF(-4, -5), tip + QPointF(4, -5), tip}));
}
