#include "widgets/field_disable_page.h"

#include <QHBoxLayout>
#include <QLabel>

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

}  // namespace

FieldDisablePage::FieldDisablePage(const QColor& valueColor, const QString& value, const QColor& titleColor,
                                   const QString& title, Options options, QWidget* parent)
    : QWidget(parent),
      label_(new QLabel(title, this)),
      box_(new OutlinedBox(QSize(options.fieldWidth, options.fieldHeight),
                           options.isBorder ? options.borderColor : QColor(Qt::transparent), 4, this)),
      value_(new QLabel(value, box_)) {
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
