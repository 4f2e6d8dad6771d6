#include "widgets/field_disable_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "platform/house_text.h"
#include "platform/plain_text.h"
#include "widgets/outlined_box.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kLeftGap = 20;
constexpr int kTextSize = 14;

void paintText(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

// The value on one line. A value wider than its box (a long card or account
// number) ends in an ellipsis rather than at the box's edge, shows whole as
// its tooltip, and can be selected whole ("Select All", Ctrl+A) and copied.
class FieldValue : public platform::PlainLabel {
 public:
  FieldValue(const QString& text, QWidget* parent) : PlainLabel(text, parent) {}

  bool isCut() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }
  QString shown() const {
    return isCut() ? fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()) : text();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    followCut();
    if (!isCut()) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(alignment()), shown());
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) followCut();
    return QLabel::event(event);
  }

 private:
  // The text is set from outside (QLabel::setText), so whether it is cut is
  // checked where it matters: before painting and before a tooltip.
  void followCut() {
    const bool cut = isCut();
    const QString tip = cut ? platform::plainToolTip(text()) : QString();
    if (toolTip() != tip) setToolTip(tip);
    const Qt::TextInteractionFlags flags =
        cut ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard : Qt::NoTextInteraction;
    if (textInteractionFlags() != flags) setTextInteractionFlags(flags);
  }
};

}  // namespace

FieldDisablePage::FieldDisablePage(const QColor& valueColor, const QString& value, const QColor& titleColor,
                                   const QString& title, Options options, QWidget* parent)
    : QWidget(parent),
      label_(new QLabel(title, this)),
      box_(new OutlinedBox(QSize(options.fieldWidth, options.fieldHeight),
                           options.isBorder ? options.borderColor : QColor(Qt::transparent), 4, this)),
      value_(new FieldValue(platform::HouseText::line(value), box_)) {
  setFixedHeight(options.fieldHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  label_->setObjectName(QStringLiteral("fieldTitle"));
  label_->setFixedWidth(options.textWidth);
  label_->setFont(TdFonts::font(kTextSize));
  paintText(label_, titleColor);

  value_->setObjectName(QStringLiteral("fieldValue"));
  value_->setFont(TdFonts::font(kTextSize));
  value_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  value_->setTextInteractionFlags(Qt::NoTextInteraction);
  value_->setTextFormat(Qt::PlainText);
  paintText(value_, valueColor);
  // Laid out at the box's width whatever its text: a long value is cut
  // with an ellipsis instead of widening the box.
  value_->setMinimumWidth(0);
  value_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  auto* inner = new QHBoxLayout(box_);
  inner->setContentsMargins(10, 0, 5, 0);
  inner->setSpacing(0);
  inner->addWidget(value_, 1);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kLeftGap, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(label_);
  row->addWidget(box_);
  row->addStretch(1);
}

void FieldDisablePage::setValue(const QString& value) { value_->setText(platform::HouseText::line(value)); }

QString FieldDisablePage::shownValue() const { return static_cast<const FieldValue*>(value_)->shown(); }
