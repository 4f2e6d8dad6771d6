#include "pages/stock/widget/stock_handicap_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <tuple>

#include "common/tool/td_utils.h"
#include "pages/stock/widget/stock_quote_style.h"
#include "platform/translations.h"
#include "services/bean/stock_info.h"
#include "widgets/td_fonts.h"

using namespace stock_quote_style;

namespace {

constexpr int kPadding = 10;

QString bigNumber(const std::optional<double>& value) { return value ? TdUtils::bigNumChange(*value) : kNone; }

}  // namespace

TdStockHandicapView::TdStockHandicapView(QWidget* parent) : QWidget(parent), texts_(TdFonts::font(12)) {
  setFixedSize(kWidth, kRows * kRowHeight + 2 * kPadding);
  // Lays its own ground, so the page beneath is not painted again first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  left_ = leftColumn();
  right_ = rightColumn();
}

void TdStockHandicapView::setStock(const StockInfo* stock, int decimals) {
  stock_ = stock;
  decimals_ = decimals;
  // Whole rows, a long text may reach past its cell, but for the labels'
  // ink where no value before or after reaches it: the labels stay.
  QList<Cell> left = leftColumn();
  QList<Cell> right = rightColumn();
  const int rows = int(std::max(left.size(), right.size()));
  for (int i = 0; i < rows; ++i) {
    QRegion changed;
    QList<QRect> labels;
    for (const auto& [isLeft, next, shown] : {std::tuple{true, &left, &left_}, std::tuple{false, &right, &right_}}) {
      if (i >= next->size()) continue;
      if (i >= shown->size() || !((*next)[i] == (*shown)[i])) changed = rowRect(i);
      if (i >= shown->size() || (*next)[i].label != (*shown)[i].label) continue;
      const QRect label = inkOf(isLeft, i, (*next)[i].label, Qt::AlignLeft);
      const QRect values = inkOf(isLeft, i, (*next)[i].value, Qt::AlignRight) |
                           inkOf(isLeft, i, (*shown)[i].value, Qt::AlignRight);
      if (!label.intersects(values)) labels.append(label);
    }
    if (changed.isEmpty()) continue;
    for (const QRect& label : labels) changed -= label;
    update(changed);
  }
  left_ = std::move(left);
  right_ = std::move(right);
}

QRect TdStockHandicapView::inkOf(bool left, int row, const QString& text, Qt::Alignment alignment) {
  if (text.isEmpty()) return {};
  return texts_.lines()
      .groundRect(cellRect(left, row), text, alignment | Qt::AlignVCenter, rect())
      .value_or(rowRect(row));
}

QRect TdStockHandicapView::rowRect(int row) const { return QRect(0, kPadding + row * kRowHeight, width(), kRowHeight); }

QRect TdStockHandicapView::cellRect(bool left, int row) const {
  const int columnWidth = (width() - 3 * kPadding) / 2;
  return QRect(left ? kPadding : 2 * kPadding + columnWidth, kPadding + row * kRowHeight, columnWidth, kRowHeight);
}

QList<TdStockHandicapView::Cell> TdStockHandicapView::leftColumn() const {
  const TdColorConfig colors;
  const QColor text = colors.COLOR_FFFFFF_2222222;
  const QColor high = TdFixedColors::of(TdFixedColors::kRise);
  const auto tr = [](const char* key) { return translate(QString::fromUtf8(key)); };
  if (!stock_) {
    return {{tr("最新"), kNone, changeColor(0)}, {tr("当日均价"), kNone, text}, {tr("昨收"), kNone, text},
            {tr("最高"), kNone, high},           {tr("换手率"), kNone, text},   {tr("成交额"), kNone, text},
            {tr("量比"), kNone, text},           {tr("委比"), kNone, text}};
  }
  const StockInfo& s = *stock_;
  const double change = s.riseNum.toDouble();
  return {{tr("最新"), price(s.lastPrice.toDouble(), decimals_), changeColor(change)},
          {tr("当日均价"), optionalFixed(s.detail().averagePrice, decimals_), text},
          {tr("昨收"), price(s.preClosePrice, decimals_), text},
          {tr("最高"), s.highPrice == 0 ? kNone : price(s.highPrice, decimals_), high},
          {tr("换手率"), optionalFixed(s.detail().turnoverRatio, 2, QStringLiteral("%")), text},
          {tr("成交额"), bigNumber(s.detail().totalTurnover), text},
          {tr("量比"), optionalFixed(s.detail().volRatio, 2), text},
          {tr("委比"), optionalFixed(s.detail().entrustRate, 2, QStringLiteral("%")), text}};
}

QList<TdStockHandicapView::Cell> TdStockHandicapView::rightColumn() const {
  const TdColorConfig colors;
  const QColor text = colors.COLOR_FFFFFF_2222222;
  const QColor low = TdFixedColors::of(TdFixedColors::kRise);
  const auto tr = [](const char* key) { return translate(QString::fromUtf8(key)); };
  if (!stock_) {
    return {{tr("涨跌"), kNone, changeColor(0)}, {tr("涨跌幅"), kNone, changeColor(0)}, {tr("开盘"), kNone, text},
            {tr("最低"), kNone, low},            {tr("日振幅"), kNone, text},           {tr("成交量"), kNone, text},
            {tr("流通股"), kNone, text}};
  }
  const StockInfo& s = *stock_;
  const double change = s.riseNum.toDouble();
  return {{tr("涨跌"), price(change, decimals_), changeColor(change)},
          {tr("涨跌幅"), price(s.risePercent.toDouble(), 2) + QStringLiteral("%"), changeColor(change)},
          {tr("开盘"), s.openPrice == 0 ? kNone : price(s.openPrice, decimals_), text},
          {tr("最低"), s.lowPrice == 0 ? kNone : price(s.lowPrice, decimals_), low},
          {tr("日振幅"), optionalFixed(s.detail().amplitude, 2, QStringLiteral("%")), text},
          {tr("成交量"), TdUtils::bigNumChange(s.totalQty), text},
          {tr("流通股"), bigNumber(s.detail().circulationAmount), text}};
}

void TdStockHandicapView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const TdColorConfig colors;
  const QColor ground = palette().color(QPalette::Window);
  painter.fillRect(event->rect(), ground);
  painter.setFont(texts_.font());
  const QRegion& region = event->region();
  const auto paintColumn = [&](bool left, const QList<Cell>& cells) {
    for (int i = 0; i < cells.size(); ++i) {
      // Rows outside what is painted again are not laid out.
      const QRect whole = rowRect(i);
      if (!region.intersects(whole)) continue;
      const QRect cell = cellRect(left, i);
      // Most figures come back quote after quote: they are copied from
      // their drawing last time. A text whose ink lies outside what is
      // painted again is left as it is.
      const TextLineCache::Ground solid{whole, ground.rgba(), 0};
      if (region.intersects(inkOf(left, i, cells[i].label, Qt::AlignLeft)))
        texts_.drawOnGround(painter, cell, cells[i].label, Qt::AlignLeft | Qt::AlignVCenter,
                            colors.COLOR_8D9CAC_666666.rgba(), solid);
      if (region.intersects(inkOf(left, i, cells[i].value, Qt::AlignRight)))
        texts_.drawOnGround(painter, cell, cells[i].value, Qt::AlignRight | Qt::AlignVCenter, cells[i].color.rgba(),
                            solid);
    }
  };
  paintColumn(true, left_);
  paintColumn(false, right_);
}

void TdStockHandicapView::changeEvent(QEvent* event) {
  // The labels are translated.
  if (event->type() == QEvent::LanguageChange) {
    left_ = leftColumn();
    right_ = rightColumn();
    update();
  }
  QWidget::changeEvent(event);
}
