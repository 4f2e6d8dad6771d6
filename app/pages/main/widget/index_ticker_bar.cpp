/*
 * Draws the tickers directly from the records that source_ returns, without child widgets.
 * laidOut() alone decides which tickers show and where; painting, hit testing and the size hint
 * all go through it, so a click meets the ticker that is drawn there. No layout is kept between
 * calls: the only state besides the source is the record under the last left press, which the
 * release compares with the one under the cursor.
 */
#include "pages/main/widget/index_ticker_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <limits>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/tool/app_tool.h"
#include "services/bean/stock_info.h"
#include "widgets/td_fonts.h"

IndexTickerBar::IndexTickerBar(Source source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
  setObjectName(QStringLiteral("indexTickerBar"));
  setFont(TdFonts::font(kFontSize));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

IndexTickerBar::Texts IndexTickerBar::textsOf(const StockInfo& stock) {
  const double change = stock.riseNum.toDouble();
  const bool rising = change > 0;
  Texts texts;
  texts.name = stock.name;
  texts.price = AppTool::twoDecimalPoint(stock.lastPrice.toDouble());
  texts.change = AppTool::twoDecimalPoint(change);
  if (rising) texts.change.prepend(QLatin1Char('+'));
  texts.rate = AppTool::twoDecimalPoint(stock.risePercent.toDouble());
  // The rate's sign follows the change; a rate that already carries a minus
  // (a reply at odds with itself) gets no second sign.
  if (rising && !texts.rate.startsWith(QLatin1Char('-'))) texts.rate.prepend(QLatin1Char('+'));
  texts.rate.append(QLatin1Char('%'));
  texts.numberColor = rising ? TdFixedColors::rise() : TdFixedColors::fall();
  return texts;
}

QList<IndexTickerBar::Ticker> IndexTickerBar::tickers() const { return laidOut(width()); }

// Places the tickers from left to right, with x at the right edge of the last one. Texts 60, 50,
// 40 and 45 px wide make a ticker of 60+10+50+6+40+6+45 = 217 px: the first spans 20 to 237, and
// the next starts at 287. A ticker ending exactly at maxWidth still fits.
QList<IndexTickerBar::Ticker> IndexTickerBar::laidOut(int maxWidth) const {
  const QFontMetrics metrics(font());
  QList<Ticker> result;
  int x = 0;
  const QList<std::shared_ptr<StockInfo>> stocks = source_ ? source_() : QList<std::shared_ptr<StockInfo>>{};
  for (const std::shared_ptr<StockInfo>& stock : stocks) {
    // A null record is skipped before any gap is added, so it leaves no hole in the row.
    if (!stock) continue;
    Ticker ticker{stock, textsOf(*stock), {}};
    x += result.isEmpty() ? kFirstGap : kTickerGap;
    const int width = metrics.horizontalAdvance(ticker.texts.name) + kNameGap +
                      metrics.horizontalAdvance(ticker.texts.price) + kNumberGap +
                      metrics.horizontalAdvance(ticker.texts.change) + kNumberGap +
                      metrics.horizontalAdvance(ticker.texts.rate);
    ticker.rect = QRect(x, 0, width, height());
    x += width;
    // A ticker cut anywhere would show a wrong number: it shows whole or not
    // at all, and the ones after it cannot fit either.
    if (x > maxWidth) break;
    result.append(ticker);
  }
  return result;
}

// Lays out with no real width limit, so the hint covers the whole list, not just what fits now.
// QRect::right() is left + width - 1, hence the + 1: a ticker at 20 that is 217 px wide gives 236
// + 1 = 237.
QSize IndexTickerBar::sizeHint() const {
  const QList<Ticker> all = laidOut(std::numeric_limits<int>::max());
  return {all.isEmpty() ? 0 : all.last().rect.right() + 1, QFontMetrics(font()).height()};
}

void IndexTickerBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const QColor nameColor = TdColorConfig().COLOR_FFFFFF_2222222;
  for (const Ticker& ticker : tickers()) {
    int x = ticker.rect.left();
    // Moves x on by the text's width and the gap, so the order of the four calls below sets the
    // positions. The gaps and the font must match those summed in laidOut(), or the texts would
    // drift out of the rectangles used for clicks.
    auto draw = [&](const QString& text, const QColor& color, int gapAfter) {
      const int w = metrics.horizontalAdvance(text);
      painter.setPen(color);
      painter.drawText(QRect(x, 0, w, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
      x += w + gapAfter;
    };
    draw(ticker.texts.name, nameColor, kNameGap);
    draw(ticker.texts.price, ticker.texts.numberColor, kNumberGap);
    draw(ticker.texts.change, ticker.texts.numberColor, kNumberGap);
    draw(ticker.texts.rate, ticker.texts.numberColor, 0);
  }
}

// The gaps between tickers belong to none of them and give nullptr, as does the free space after
// the last.
std::shared_ptr<StockInfo> IndexTickerBar::stockAt(const QPoint& pos) const {
  for (const Ticker& ticker : tickers()) {
    if (ticker.rect.contains(pos)) return ticker.stock;
  }
  return nullptr;
}

void IndexTickerBar::mousePressEvent(QMouseEvent* event) {
  // Accepted in every case, so the release comes back here.
  pressed_ = event->button() == Qt::LeftButton ? stockAt(event->position().toPoint()) : nullptr;
  event->accept();
}

// The layout is made anew at the release, so a ticker that a quote has shifted still counts if the
// cursor is over the same record. Records are compared by pointer: a new object for the same index
// does not match. The local copy keeps the record alive while the signal's receivers run.
void IndexTickerBar::mouseReleaseEvent(QMouseEvent* event) {
  std::shared_ptr<StockInfo> pressed = std::move(pressed_);
  pressed_.reset();
  if (event->button() == Qt::LeftButton && pressed && stockAt(event->position().toPoint()) == pressed) {
    emit stockClicked(pressed);
  }
  event->accept();
}
