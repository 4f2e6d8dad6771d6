/*
 * Builds a row of a label, two bordered text boxes and a short drawn rule, and reports which box
 * was clicked. The boxes are plain QLabels, which have no click signal, so the row installs itself
 * as their event filter and turns a left-button release into a call of onTap_ with 0 or 1. It
 * holds no time values: the owner sets the texts through setTexts.
 */
#include "pages/trade/trade_new/view/trade_time.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "common/color/fixed_colors.h"
#include "pages/trade/order_trade/common/order_row.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kTextSize = 14;

// The short horizontal rule between the two boxes.
class Rule : public QWidget {
 public:
  // The widget fills the whole gap between the boxes; only the line inside it is painted.
  explicit Rule(QWidget* parent) : QWidget(parent) { setFixedSize(TradeTimeSelect::kGap, TradeTimeSelect::kHeight); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Centres the line: (26 - 16) / 2 leaves 5 pixels on either side, at a height of 13.
    const int left = (width() - TradeTimeSelect::kRule) / 2;
    painter.fillRect(left, height() / 2, TradeTimeSelect::kRule, 1, TdFixedColors::of(TdFixedColors::kWindowRule));
  }
};

// Makes one of the two time boxes, owned by `parent`. The object name tells them apart, as they
// are otherwise identical.
QLabel* box(const char* name, QWidget* parent) {
  const TradeColorTool colors;
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFixedSize(TradeTimeSelect::kBoxWidth, TradeTimeSelect::kHeight);
  label->setFont(TdFonts::font(kTextSize));
  label->setCursor(Qt::PointingHandCursor);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %2; border-radius: 4px; padding-left: 8px; }")
                           .arg(TdFixedColors::css(colors.fieldColor()), TdFixedColors::css(colors.borderColor())));
  return label;
}

}  // namespace

TradeTimeSelect::TradeTimeSelect(std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent),
      onTap_(std::move(onTap)),
      label_(OrderRow::label(TradeColorTool().leftTextColor(), this)),
      start_(box("timeStart", this)),
      end_(box("timeEnd", this)) {
  setObjectName(QStringLiteral("tradeTimeSelect"));
  setFixedHeight(kHeight);
  OrderRow::lay(this, {label_, start_, new Rule(this), end_});
  // Only the two boxes are watched, so a click on the label or on the rule reports nothing.
  start_->installEventFilter(this);
  end_->installEventFilter(this);
}

void TradeTimeSelect::setTexts(const QString& label, const QString& startText, const QString& endText) {
  label_->setText(label);
  start_->setText(startText);
  end_->setText(endText);
}

bool TradeTimeSelect::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first because the cast to QMouseEvent is valid only for mouse events. An
  // empty onTap_ turns the row into a plain display.
  if (event->type() == QEvent::MouseButtonRelease && onTap_ &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == start_) onTap_(0);
    if (watched == end_) onTap_(1);
  }
  // The event is not swallowed: the base class returns false, so the box still handles the release
  // itself.
  return QWidget::eventFilter(watched, event);
}
