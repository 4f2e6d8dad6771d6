/*
 * Paints a rounded notice box with a wrapped label inside, and stays hidden until setWarn shows
 * it. The constructor caps the label at three lines; each resize then measures the text at the new
 * width and makes that height the label's minimum. The layout margins and the painted box use the
 * same constants, so text and box move together.
 */
#include "pages/trade/order_trade/trade_deal/widget/trade_warn_widget.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "widgets/td_fonts.h"

namespace {
constexpr int kSideMargin = 20;
constexpr int kBottomMargin = 10;
constexpr int kPadding = 5;
constexpr int kRadius = 2;
constexpr int kTextSize = 12;
constexpr int kMaxLines = 3;
}  // namespace

// Shown as written in every language.
const QString TradeWarnPage::kText =
    QStringLiteral("该标的使用QFII通道下单，可能在交易方式和交易效率上有所不同，请您悉知");

TradeWarnPage::TradeWarnPage(QWidget* parent) : QWidget(parent), text_(new QLabel(kText, this)) {
  setObjectName(QStringLiteral("tradeWarnPage"));
  text_->setWordWrap(true);
  text_->setFont(TdFonts::font(kTextSize));
  text_->setStyleSheet(QStringLiteral("color: %1;").arg(TdFixedColors::css(TdFixedColors::kQfiiText)));
  text_->setMaximumHeight(text_->fontMetrics().lineSpacing() * kMaxLines);

  auto* column = new QVBoxLayout(this);
  // The box is drawn 20 in from each side and 10 up from the bottom, so margins of 31, 7 and 15
  // leave the text 11 inside its sides, 7 below its top and 5 above its bottom.
  column->setContentsMargins(kSideMargin + kPadding + 6, kPadding + 2, kSideMargin + kPadding + 6,
                             kBottomMargin + kPadding);
  column->addWidget(text_);
  hide();
}

void TradeWarnPage::setWarn(bool isWarn) { setVisible(isWarn); }

void TradeWarnPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The notice's lines, counted at the width it is given, are its least
  // height from then on.
  const QMargins margins = layout()->contentsMargins();
  const int lines = text_->heightForWidth(width() - margins.left() - margins.right());
  const int height = std::min(lines, text_->maximumHeight());
  // A height already set is left alone, since a new minimum can bring another resize.
  if (height > 0 && text_->minimumHeight() != height) text_->setMinimumHeight(height);
}

void TradeWarnPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  box.addRoundedRect(QRectF(rect().adjusted(kSideMargin, 0, -kSideMargin, -kBottomMargin)), kRadius, kRadius);
  painter.fillPath(box, TdColorConfig().HASH_COLOR_292623_FDF8F2);
}
