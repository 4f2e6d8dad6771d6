#include "widgets/stock_gear_market.h"

#include <QPaintEvent>
#include <QPainter>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/tool/decimal_format.h"
#include "common/tool/td_utils.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kPadding = 10;
const QString kNone = QStringLiteral("--");

}  // namespace

QRect TdStockGearMarket::cellRect(int index, int column) const {
  const QRect row = rowRect(index);
  const int inner = width() - 2 * kPadding;
  const int labelWidth = inner * 2 / 7;
  const int priceWidth = inner * 3 / 7;
  switch (column) {
    case 0: return {kPadding, row.top(), labelWidth, kRowHeight};
    case 1: return {kPadding + labelWidth, row.top(), priceWidth, kRowHeight};
    default: return {kPadding + labelWidth + priceWidth, row.top(), inner - labelWidth - priceWidth, kRowHeight};
  }
}

QRect TdStockGearMarket::inkOf(int index, int column, const QString& text) {
  if (text.isEmpty()) return {};
  return texts_.groundRect(cellRect(index, column), text, alignmentOf(column), rect()).value_or(rowRect(index));
}

Qt::Alignment TdStockGearMarket::alignmentOf(int column) {
  switch (column) {
    case 0: return Qt::AlignLeft | Qt::AlignVCenter;
    case 1: return Qt::AlignCenter;
    default: return Qt::AlignRight | Qt::AlignVCenter;
  }
}

TdStockGearMarket::TdStockGearMarket(QWidget* parent) : QWidget(parent), texts_(TdFonts::font(12)) {
  setFixedSize(kWidth, kHeight);
  // Lays its own ground, so the page beneath is not painted again first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  shown_ = rows();
}

void TdStockGearMarket::setLevels(QList<qint64> bidQtys, QList<double> bidPrices, double preClose, int decimals,
                                  QList<qint64> askQtys, QList<double> askPrices) {
  bidQtys_ = std::move(bidQtys);
  bidPrices_ = std::move(bidPrices);
  preClose_ = preClose;
  decimals_ = decimals;
  askQtys_ = std::move(askQtys);
  askPrices_ = std::move(askPrices);
  QList<Row> next = rows();
  for (int i = 0; i < next.size(); ++i) {
    if (i < shown_.size() && next[i] == shown_[i]) continue;
    // A level's label stays: its row is painted again but for the label's
    // ink, unless a figure before or after reaches it.
    QRegion changed(rowRect(i));
    if (i < shown_.size() && next[i].label == shown_[i].label) {
      const QRect label = inkOf(i, 0, next[i].label);
      const QRect figures = inkOf(i, 1, shown_[i].price) | inkOf(i, 1, next[i].price) |
                            inkOf(i, 2, shown_[i].quantity) | inkOf(i, 2, next[i].quantity);
      if (!label.intersects(figures)) changed -= label;
    }
    update(changed);
  }
  shown_ = std::move(next);
}

QRect TdStockGearMarket::rowRect(int index) const {
  const int contentHeight = 2 * kLevels * kRowHeight + 1;
  // The bids stand below the 1 px divider.
  const int top = 1 + (height() - 1 - contentHeight) / 2 + index * kRowHeight + (index >= kLevels ? 1 : 0);
  return QRect(0, top, width(), kRowHeight);
}

QList<TdStockGearMarket::Row> TdStockGearMarket::rows() const {
  const TdColorConfig colors;
  const QColor neutral = colors.COLOR_EEEEEE_222222;
  const auto row = [&](const QString& side, int level, const QList<double>& prices, const QList<qint64>& qtys) {
    Row r{side + QString::number(level), kNone, kNone, neutral};
    const int i = level - 1;
    if (i < prices.size() && prices[i] != 0) {
      r.price = decimal::fixedText(prices[i], decimals_);
      r.priceColor = prices[i] > preClose_   ? TdFixedColors::of(TdFixedColors::kRise)
                     : prices[i] < preClose_ ? TdFixedColors::of(TdFixedColors::kFall)
                                             : neutral;
    }
    if (i < qtys.size() && qtys[i] != 0) r.quantity = TdUtils::bigNumChangeNoZero(static_cast<double>(qtys[i]));
    return r;
  };
  QList<Row> list;
  const QString sell = translate(QStringLiteral("卖"));
  const QString buy = translate(QStringLiteral("买"));
  for (int level = kLevels; level >= 1; --level) list.append(row(sell, level, askPrices_, askQtys_));
  for (int level = 1; level <= kLevels; ++level) list.append(row(buy, level, bidPrices_, bidQtys_));
  return list;
}

void TdStockGearMarket::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const TdColorConfig colors;
  const QColor ground = palette().color(QPalette::Window);
  painter.fillRect(event->rect(), ground);
  painter.fillRect(QRect(0, 0, width(), 1), colors.COLOR_292D32_EEF1F3);
  painter.setFont(texts_.font());
  const int inner = width() - 2 * kPadding;
  const QList<Row>& list = shown_;
  const QRegion& region = event->region();
  for (int i = 0; i < list.size(); ++i) {
    const QRect row = rowRect(i);
    if (i == kLevels) painter.fillRect(QRect(kPadding, row.top() - 1, inner, 1), colors.COLOR_292D32_EEF1F3);
    // Rows outside what is painted again are not laid out.
    if (!region.intersects(row)) continue;
    const Row& r = list[i];
    // The prices and quantities of a level come back again and again, so
    // most are copied from their drawing last time; a text whose ink lies
    // outside what is painted again is left as it is.
    const TextLineCache::Ground solid{row, ground.rgba(), 0};
    const auto text = [&](int column, const QString& shown, QRgb pen) {
      if (region.intersects(inkOf(i, column, shown)))
        texts_.drawOnGround(painter, cellRect(i, column), shown, alignmentOf(column), pen, solid);
    };
    text(0, r.label, colors.COLOR_8D9CAC_666666.rgba());
    text(1, r.price, r.priceColor.rgba());
    text(2, r.quantity, colors.COLOR_EEEEEE_222222.rgba());
  }
}

void TdStockGearMarket::changeEvent(QEvent* event) {
  // The labels are translated.
  if (event->type() == QEvent::LanguageChange) {
    shown_ = rows();
    update();
  }
  QWidget::changeEvent(event);
}
