/*
 * Paints a five-level order book and turns clicks on it back into prices. setQuote stores the
 * quote and asks for a repaint; paintEvent then reads the texts from level and limitText and the
 * positions from levelRect and limitRowRect. The geometry is computed from the widget's current
 * height on demand and never stored, so painting and mouseReleaseEvent agree on where a level
 * lies. Both also go through priceAt, so a level painted without a price has nothing to hand out
 * when clicked.
 */
#include "pages/trade/trade_new/view/trade_share.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "common/color/fixed_colors.h"
#include "common/tool/td_utils.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kTextSize = 14;
// Least space between the limit-up and limit-down texts when a text size is tried for the limit
// row.
constexpr int kLimitGap = 8;
// Stands in for a price or quantity that is absent or 0.
const QString kNone = QStringLiteral("--");

}  // namespace

// `onPriceTap` may be empty: the book then still paints, and mouseReleaseEvent ignores clicks.
TradeSharesView::TradeSharesView(std::function<void(const QString&)> onPriceTap, QWidget* parent)
    : QWidget(parent), onPriceTap_(std::move(onPriceTap)) {
  setObjectName(QStringLiteral("tradeSharesView"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  setCursor(Qt::PointingHandCursor);
}

// Only the stored values change here. Row positions depend on the widget's height and not on the
// quote, so a repaint is enough and no new layout is needed.
void TradeSharesView::setQuote(Quote quote, int digits) {
  quote_ = std::move(quote);
  digits_ = digits;
  update();
}

// At the full height of 392 the fixed parts take 47 and the limit row's extra 15, which leaves 330
// for 11 rows of 30. At 340 it is 278 / 11 = 25, the remainder staying empty at the bottom.
int TradeSharesView::rowHeight() const {
  // The ten levels and the limit row (kLimitRowExtra taller than a level)
  // share what the rules and gaps leave.
  const int rows = height() - (kHeight - 2 * kLevels * kRowHeight - kLimitRowHeight) - kLimitRowExtra;
  // The clamp keeps rows at 30 in a taller widget, and at 20 in one lower than kMinHeight, where
  // the book runs past the bottom edge.
  return std::clamp(rows / (2 * kLevels + 1), kMinRowHeight, kRowHeight);
}

// `number` counts from 1. With rows of 30, ask 5 starts at 5 and ask 1 at 125, the first rule lies
// at 165, bid 1 starts at 181 and bid 5 at 301.
QRect TradeSharesView::levelRect(bool ask, int number) const {
  // Asks run 5..1 downwards, bids 1..5 below the first rule.
  const int row = rowHeight();
  // The 1 is the rule's own pixel. paintEvent works out the rule's position from the same
  // constants, so a change to the gaps has to be made in both.
  const int bidTop = kTop + kLevels * row + kGapBeforeRule + 1 + kGapAfterRule;
  const int top = ask ? kTop + (kLevels - number) * row : bidTop + (number - 1) * row;
  return {kSideMargin, top, width() - 2 * kSideMargin, row};
}

// QRect::bottom() is the last row of pixels inside the rectangle, hence the first + 1; the second
// is the rule. At full height bid 5 ends at 330, so the limit row starts at 347 and its 45 pixels
// end exactly at 392.
QRect TradeSharesView::limitRowRect() const {
  // Under the bids, past a gap and a rule.
  const int top = levelRect(false, kLevels).bottom() + 1 + kGapAfterRule + 1;
  return {kSideMargin, top, width() - 2 * kSideMargin, rowHeight() + kLimitRowExtra};
}

// Lists shorter than five levels are fine, as the size is tested before the element is read.
// `number` must be at least 1, since it is used as number - 1 without a lower check.
std::optional<double> TradeSharesView::priceAt(bool ask, int number) const {
  const QList<double>& prices = ask ? quote_.askPrices : quote_.bidPrices;
  if (number > prices.size() || prices[number - 1] == 0) return std::nullopt;
  return prices[number - 1];
}

TradeSharesView::Level TradeSharesView::level(bool ask, int number) const {
  const TradeColorTool colors;
  Level shown;
  shown.label = translate(ask ? QStringLiteral("卖") : QStringLiteral("买")) + QString::number(number);
  // The neutral colour stays for a level without a price and for a price equal to the previous
  // close; the two comparisons below replace it otherwise.
  shown.priceColor = colors.fieldColor();
  if (const std::optional<double> price = priceAt(ask, number)) {
    shown.price = QString::number(*price, 'f', digits_);
    if (*price > quote_.preClose) shown.priceColor = TdFixedColors::rise();
    if (*price < quote_.preClose) shown.priceColor = TdFixedColors::fall();
  } else {
    shown.price = kNone;
  }
  // Price and quantity are looked up separately, so a level can show one of them and "--" for the
  // other.
  const QList<qint64>& quantities = ask ? quote_.askQuantities : quote_.bidQuantities;
  const bool hasQuantity = number <= quantities.size() && quantities[number - 1] != 0;
  shown.quantity = hasQuantity ? TdUtils::bigNumChangeNoZero(double(quantities[number - 1])) : kNone;
  return shown;
}

// Without a stock the limits read "--" whatever values the quote carries.
QString TradeSharesView::limitText(double price) const {
  return !quote_.hasStock || price == 0 ? kNone : QString::number(price, 'f', digits_);
}

void TradeSharesView::paintEvent(QPaintEvent*) {
  const TradeColorTool colors;
  QPainter painter(this);
  painter.setFont(TdFonts::font(kTextSize));
  // Close rows keep their whole line: the inset gives way first.
  const int inset = std::clamp((rowHeight() - painter.fontMetrics().height()) / 2, 0, int(kRowInset));
  for (const bool ask : {true, false}) {
    for (int number = 1; number <= kLevels; ++number) {
      const Level shown = level(ask, number);
      const QRect row = levelRect(ask, number).adjusted(0, inset, 0, -inset);
      // Label, price and quantity share the row 1 : 2 : 2.
      const int unit = row.width() / 5;
      const QRect labelRect(row.left(), row.top(), unit, row.height());
      // QRect::right() is the last pixel inside, so the next cell starts one further.
      const QRect priceRect(labelRect.right() + 1, row.top(), 2 * unit, row.height());
      // The quantity takes what is left, so the rounding of width / 5 is not lost: a row of 222
      // splits into 44, 88 and 90, and the quantities stay flush with the right margin.
      const QRect quantityRect(priceRect.right() + 1, row.top(), row.right() - priceRect.right(), row.height());
      painter.setPen(colors.leftTextColor());
      painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, shown.label);
      painter.setPen(shown.priceColor);
      painter.drawText(priceRect, Qt::AlignCenter, shown.price);
      painter.setPen(colors.fieldColor());
      painter.drawText(quantityRect, Qt::AlignRight | Qt::AlignVCenter, shown.quantity);
    }
  }
  const int firstRule = kTop + kLevels * rowHeight() + kGapBeforeRule;
  const QRect limits = limitRowRect();
  // Both rules span the full widget width, beyond the side margins that the rows keep.
  painter.fillRect(0, firstRule, width(), 1, colors.topBgColor());
  painter.fillRect(0, limits.top() - 1, width(), 1, colors.topBgColor());

  // The limit row: limit up from the left margin, limit down in the right
  // half; texts too long for the row (the English ones) take a smaller size.
  const QString upLabel = translate(QStringLiteral("涨停: "));
  const QString downLabel = translate(QStringLiteral("跌停: "));
  const QString upText = upLabel + limitUpText();
  const QString downText = downLabel + limitDownText();
  // Sizes 14, 13, 12 and 11 are tried in turn. The first that fits stays set on the painter; if
  // none does, 11 remains and is used anyway.
  for (int size = kTextSize; size > kTextSize - 4; --size) {
    painter.setFont(TdFonts::font(size));
    const QFontMetrics m = painter.fontMetrics();
    if (m.horizontalAdvance(upText) + m.horizontalAdvance(downText) + kLimitGap <= limits.width()) break;
  }
  // Taken after the loop, so the widths below belong to the size that was settled on.
  const QFontMetrics metrics = painter.fontMetrics();
  // The label is drawn first and the price starts at the label's measured width, so the two read
  // as one text in two colours.
  const auto drawLimit = [&](int left, const QString& label, const QString& price, const QColor& color) {
    const QRect box(left, limits.top(), limits.right() + 1 - left, limits.height());
    painter.setPen(colors.leftTextColor());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, label);
    painter.setPen(color);
    painter.drawText(box.adjusted(metrics.horizontalAdvance(label), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, price);
  };
  // Limit down normally starts at the middle, but moves left when it would pass the right edge. In
  // a row from 20 to 240, a text 90 wide starts at 130, and one 120 wide starts at 120.
  const int downLeft = std::min(limits.left() + limits.width() / 2, limits.right() + 1 - metrics.horizontalAdvance(downText));
  drawLimit(limits.left(), upLabel, limitUpText(), TdFixedColors::rise());
  drawLimit(downLeft, downLabel, limitDownText(), TdFixedColors::of(TdFixedColors::kSellSide));
}

void TradeSharesView::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !onPriceTap_) return;
  for (const bool ask : {true, false}) {
    for (int number = 1; number <= kLevels; ++number) {
      // The test uses the full row without the painted inset, so there is no dead strip between
      // neighbouring levels. The gap between asks and bids belongs to no level.
      if (!levelRect(ask, number).contains(event->position().toPoint())) continue;
      // Formatted with the same decimals as in level, so the form receives the text that is on
      // screen. A level without a price ends the search without a call.
      if (const std::optional<double> price = priceAt(ask, number)) onPriceTap_(QString::number(*price, 'f', digits_));
      return;
    }
  }
}

void TradeSharesView::changeEvent(QEvent* event) {
  // The labels are translated while painting, so a repaint is all a new language needs.
  if (event->type() == QEvent::LanguageChange) update();
  QWidget::changeEvent(event);
}
