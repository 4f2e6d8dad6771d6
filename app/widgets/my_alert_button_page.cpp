/*
 * Builds one form row and keeps its value fitted to the box. The constructor stores the full
 * value, or the translated hint when the value is empty, in value_text_, lays out the label, box
 * and arrow, then calls elide(). Each resize calls elide() again, which cuts from value_text_ and
 * not from the shown text, so a shortened value grows back when there is room. Taps go from the
 * box's pressed signal to the caller's callback.
 */
#include "widgets/my_alert_button_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "platform/translations.h"
#include "widgets/outlined_box.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kArrowSize = 20;

void paintText(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

// A downward chevron, `kArrowSize` square; it takes no taps, so a tap on it
// is the box's.
class DownArrow : public QWidget {
 public:
  DownArrow(QColor color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {
    setObjectName(QStringLiteral("dropDownArrow"));
    setFixedSize(kArrowSize, kArrowSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color_, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The chevron is centred on (10, 10) of the 20 px square: x runs from 6 to 14, y from 8 to 12.
    p.drawPolyline(QPolygonF({{6, 8}, {10, 12}, {14, 8}}));
  }

 private:
  QColor color_;
};

}  // namespace

MyAlertButtonPage::MyAlertButtonPage(std::function<void()> onTap, const QColor& borderColor, const QColor& valueColor,
                                     const QColor& hintColor, const QString& value, const QColor& titleColor,
                                     const QString& title, Options options, QWidget* parent)
    : QWidget(parent),
      box_(new OutlinedBox(QSize(options.fieldWidth, options.fieldHeight), borderColor, 4, this)),
      value_(new QLabel(box_)) {
  setFixedHeight(options.fieldHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(options.leftMargin, 0, 0, 0);
  row->setSpacing(0);
  if (!title.isEmpty()) {
    label_ = new QLabel(title, this);
    label_->setObjectName(QStringLiteral("fieldTitle"));
    label_->setFixedWidth(options.textWidth);
    label_->setFont(TdFonts::font(options.fontSize));
    paintText(label_, titleColor);
    row->addWidget(label_);
  }
  row->addWidget(box_);
  row->addStretch(1);

  if (!options.locationKey.isEmpty()) box_->setObjectName(options.locationKey);
  value_->setObjectName(QStringLiteral("fieldValue"));
  value_->setFont(TdFonts::font(options.fontSize));
  value_->setTextFormat(Qt::PlainText);
  value_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  value_->setMinimumWidth(0);
  // Ignored keeps the text's width out of the layout, so a long value cannot force the box wider.
  value_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  value_->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (value.isEmpty()) {
    value_text_ = translate(QStringLiteral("请选择"));
    paintText(value_, hintColor);
  } else {
    value_text_ = value;
    paintText(value_, valueColor);
  }
  value_->setToolTip({});

  auto* inner = new QHBoxLayout(box_);
  inner->setContentsMargins(10, 0, 5, 0);
  inner->setSpacing(0);
  inner->addWidget(value_, 1);
  if (options.canClick) {
    arrow_ = new DownArrow(hintColor, box_);
    inner->addWidget(arrow_, 0, Qt::AlignVCenter);
    box_->setCursor(Qt::PointingHandCursor);
    // This is the only connection to onTap, so without canClick the callback is dropped. An empty
    // callback is accepted.
    connect(box_, &OutlinedBox::pressed, this, [onTap = std::move(onTap)] {
      if (onTap) onTap();
    });
  }
  // Comes last because elide() reads value_text_ and arrow_.
  elide();
}

QPoint MyAlertButtonPage::boxTopLeftInWindow() const { return box_->mapTo(box_->window(), QPoint(0, 0)); }

void MyAlertButtonPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elide();
}

void MyAlertButtonPage::elide() {
  // 10 and 5 are the inner layout's side margins and must change with them. A 220 wide box leaves
  // 220 - 10 - 5 - 20 = 185 with the arrow, 205 without.
  const int room = box_->width() - 10 - 5 - (arrow_ ? kArrowSize : 0);
  value_->setText(value_->fontMetrics().elidedText(value_text_, Qt::ElideRight, std::max(0, room)));
}
