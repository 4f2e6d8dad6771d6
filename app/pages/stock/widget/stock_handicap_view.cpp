/*
 * Draws a fixed-size panel of labelled figures in two columns and repaints as little as it can
 * when a new record comes in. setStock formats the record into cells of finished text and colour,
 * compares them with left_ and right_, asks for an update of the rows that differ, and then stores
 * the new cells. paintEvent draws from the stored cells alone, so the record need not outlive the
 * setStock call. Both use labelTexts, which fits a label beside its value, and inkOf, which tells
 * where a text's pixels fall.
 */
#include "pages/stock/widget/stock_handicap_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "common/tool/td_utils.h"
#include "pages/stock/widget/stock_quote_style.h"
#include "platform/translations.h"
#include "services/bean/stock_info.h"
#include "widgets/td_fonts.h"

using namespace stock_quote_style;

namespace {

constexpr int kPadding = 10;
constexpr int kTextSize = 12;
// The smallest a label is drawn to make room for its value.
constexpr int kSmallestLabel = 9;

QString bigNumber(const std::optional<double>& value) { return value ? TdUtils::bigNumChange(*value) : kNone; }

}  // namespace

TdStockHandicapView::TdStockHandicapView(QWidget* parent) : QWidget(parent), texts_(TdFonts::font(kTextSize)) {
  // Makes the sizes 11, 10 and 9 in that order; labelTexts takes the first that fits, so the order
  // makes it the largest.
  for (int size = kTextSize - 1; size >= kSmallestLabel; --size)
    smallerLabels_.push_back(std::make_unique<TextLineCache>(TdFonts::font(size)));
  // 8 rows of 24 plus 10 above and 10 below give a height of 212.
  setFixedSize(kWidth, kRows * kRowHeight + 2 * kPadding);
  // Lays its own ground, so the page beneath is not painted again first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The labels must exist before the cells are built: leftCells and rightCells read them by index,
  // up to l[7] and r[6].
  translateLabels();
  left_ = leftCells(nullptr, 2);
  right_ = rightCells(nullptr, 2);
}

void TdStockHandicapView::translateLabels() {
  const auto tr = [](const char* key) { return translate(QString::fromUtf8(key)); };
  // The order here is the row order. Cells pick their label by index, so an entry moved here must
  // move in leftCells or rightCells too.
  leftLabels_ = {tr("最新"),   tr("当日均价"), tr("昨收"), tr("最高"),
                 tr("换手率"), tr("成交额"),   tr("量比"), tr("委比")};
  rightLabels_ = {tr("涨跌"),   tr("涨跌幅"), tr("开盘"),  tr("最低"),
                  tr("日振幅"), tr("成交量"), tr("流通股")};
}

void TdStockHandicapView::setStock(const StockInfo* stock, int decimals) {
  // Whole rows, a long text may reach past its cell, but for the labels'
  // ink where no value before or after reaches it: the labels stay.
  QList<Cell> left = leftCells(stock, decimals);
  QList<Cell> right = rightCells(stock, decimals);
  const int rows = int(std::max(left.size(), right.size()));
  for (int i = 0; i < rows; ++i) {
    QRegion changed;
    QList<QRect> labels;
    for (const auto& [isLeft, next, shown] : {std::tuple{true, &left, &left_}, std::tuple{false, &right, &right_}}) {
      // The right column has 7 cells against 8 on the left, so the last row has a left cell only.
      if (i >= next->size()) continue;
      // Both columns yield the same full-width row, so assigning is enough when both changed.
      // Cells compare by their finished text: with 2 decimals, 10.001 and 10.002 both read 10.00
      // and cause no repaint.
      if (i >= shown->size() || !((*next)[i] == (*shown)[i])) changed = rowRect(i);
      // A new or different label has to be drawn, so it is not held out of the update.
      if (i >= shown->size() || (*next)[i].label != (*shown)[i].label) continue;
      // A label drawn smaller beside one of the values may change its size.
      const int width = cellRect(isLeft, i).width();
      if (&labelTexts((*next)[i], width) != &texts_ || &labelTexts((*shown)[i], width) != &texts_) continue;
      const QRect label = inkOf(isLeft, i, (*next)[i].label, Qt::AlignLeft);
      // The old value counts as well as the new one: its ink must be wiped, and a label under
      // either has to be drawn again.
      const QRect values = inkOf(isLeft, i, (*next)[i].value, Qt::AlignRight) |
                           inkOf(isLeft, i, (*shown)[i].value, Qt::AlignRight);
      if (!label.intersects(values)) labels.append(label);
    }
    if (changed.isEmpty()) continue;
    for (const QRect& label : labels) changed -= label;
    update(changed);
  }
  // Stored only now, since the loop compares against the old cells through left_ and right_.
  left_ = std::move(left);
  right_ = std::move(right);
}

// Measures at the panel's full size, which is why setStock holds out no label that labelTexts
// would shrink. The empty rectangle given for no text intersects nothing, so paintEvent skips that
// text.
QRect TdStockHandicapView::inkOf(bool left, int row, const QString& text, Qt::Alignment alignment) {
  if (text.isEmpty()) return {};
  return texts_.groundRect(cellRect(left, row), text, alignment | Qt::AlignVCenter, rect()).value_or(rowRect(row));
}

// In a cell 145 wide, a value of 80 leaves 145 - (80 + 6) = 59 for the label. A label of 70 at
// full size then tries the smaller sizes in turn until one takes 59 or less.
TextLineCache& TdStockHandicapView::labelTexts(const Cell& cell, int width) {
  const auto advance = [width](TextLineCache& texts, const QString& text) {
    return int(std::ceil(texts.lineSize(text, width).width()));
  };
  const int room = width - (cell.value.isEmpty() ? 0 : advance(texts_, cell.value) + kLabelGap);
  if (advance(texts_, cell.label) <= room) return texts_;
  for (const std::unique_ptr<TextLineCache>& smaller : smallerLabels_) {
    if (advance(*smaller, cell.label) <= room) return *smaller;
  }
  // Not even the smallest size fits; it is the floor, and the label shrinks no further.
  return *smallerLabels_.back();
}

int TdStockHandicapView::labelPixelSize(bool left, int row) {
  const QList<Cell>& cells = left ? left_ : right_;
  // Row 7 of the right column, for one, has no cell and gives 0.
  if (row < 0 || row >= cells.size()) return 0;
  return labelTexts(cells[row], cellRect(left, row).width()).font().pixelSize();
}

QRect TdStockHandicapView::rowRect(int row) const { return QRect(0, kPadding + row * kRowHeight, width(), kRowHeight); }

// The three paddings stand left, between and right of the columns: (320 - 30) / 2 = 145, so the
// left cell covers x from 10 up to 155 and the right one starts at 165.
QRect TdStockHandicapView::cellRect(bool left, int row) const {
  const int columnWidth = (width() - 3 * kPadding) / 2;
  return QRect(left ? kPadding : 2 * kPadding + columnWidth, kPadding + row * kRowHeight, columnWidth, kRowHeight);
}

// Gives 8 cells with or without a record, in the order of leftLabels_, so setStock can compare old
// and new row by row.
QList<TdStockHandicapView::Cell> TdStockHandicapView::leftCells(const StockInfo* stock, int decimals) const {
  const TdColorConfig colors;
  const QColor text = colors.COLOR_FFFFFF_2222222;
  const QColor high = TdFixedColors::of(TdFixedColors::kRise);
  const QStringList& l = leftLabels_;
  if (!stock) {
    return {{l[0], kNone, changeColor(0)}, {l[1], kNone, text}, {l[2], kNone, text}, {l[3], kNone, high},
            {l[4], kNone, text},           {l[5], kNone, text}, {l[6], kNone, text}, {l[7], kNone, text}};
  }
  const StockInfo& s = *stock;
  const double change = s.riseNum.toDouble();
  return {{l[0], price(s.lastPrice.toDouble(), decimals), changeColor(change)},
          {l[1], optionalFixed(s.detail().averagePrice, decimals), text},
          {l[2], price(s.preClosePrice, decimals), text},
          {l[3], s.highPrice == 0 ? kNone : price(s.highPrice, decimals), high},
          {l[4], optionalFixed(s.detail().turnoverRatio, 2, QStringLiteral("%")), text},
          {l[5], bigNumber(s.detail().totalTurnover), text},
          {l[6], optionalFixed(s.detail().volRatio, 2), text},
          {l[7], optionalFixed(s.detail().entrustRate, 2, QStringLiteral("%")), text}};
}

QList<TdStockHandicapView::Cell> TdStockHandicapView::rightCells(const StockInfo* stock, int decimals) const {
  const TdColorConfig colors;
  const QColor text = colors.COLOR_FFFFFF_2222222;
  const QColor low = TdFixedColors::of(TdFixedColors::kRise);
  const QStringList& r = rightLabels_;
  if (!stock) {
    return {{r[0], kNone, changeColor(0)}, {r[1], kNone, changeColor(0)}, {r[2], kNone, text}, {r[3], kNone, low},
            {r[4], kNone, text},           {r[5], kNone, text},           {r[6], kNone, text}};
  }
  const StockInfo& s = *stock;
  const double change = s.riseNum.toDouble();
  // The sign of riseNum colours both the change and the percent, so the two agree in colour. An
  // open or low of 0 counts as not known and shows "--".
  return {{r[0], price(change, decimals), changeColor(change)},
          {r[1], price(s.risePercent.toDouble(), 2) + QStringLiteral("%"), changeColor(change)},
          {r[2], s.openPrice == 0 ? kNone : price(s.openPrice, decimals), text},
          {r[3], s.lowPrice == 0 ? kNone : price(s.lowPrice, decimals), low},
          {r[4], optionalFixed(s.detail().amplitude, 2, QStringLiteral("%")), text},
          {r[5], TdUtils::bigNumChange(s.totalQty), text},
          {r[6], bigNumber(s.detail().circulationAmount), text}};
}

void TdStockHandicapView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const TdColorConfig colors;
  const QColor ground = palette().color(QPalette::Window);
  // Qt clips painting to the event's region, so filling its bounding box leaves the labels that
  // setStock held out untouched.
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
      if (region.intersects(inkOf(left, i, cells[i].label, Qt::AlignLeft))) {
        TextLineCache& labels = labelTexts(cells[i], cell.width());
        painter.setFont(labels.font());
        labels.drawOnGround(painter, cell, cells[i].label, Qt::AlignLeft | Qt::AlignVCenter,
                            colors.COLOR_8D9CAC_666666.rgba(), solid);
        // The label may have set a smaller font; the value that follows is drawn through texts_
        // and needs the panel's font back.
        painter.setFont(texts_.font());
      }
      if (region.intersects(inkOf(left, i, cells[i].value, Qt::AlignRight)))
        texts_.drawOnGround(painter, cell, cells[i].value, Qt::AlignRight | Qt::AlignVCenter, cells[i].color.rgba(),
                            solid);
    }
  };
  paintColumn(true, left_);
  paintColumn(false, right_);
}

void TdStockHandicapView::changeEvent(QEvent* event) {
  // The labels are translated; the values stay as the last record gave
  // them (the record itself may be gone by now).
  if (event->type() == QEvent::LanguageChange) {
    translateLabels();
    // Each cell holds its own label text, so the new labels are copied in by position.
    for (qsizetype i = 0; i < left_.size() && i < leftLabels_.size(); ++i) left_[i].label = leftLabels_[i];
    for (qsizetype i = 0; i < right_.size() && i < rightLabels_.size(); ++i) right_[i].label = rightLabels_[i];
    // Labels of another length may need another size in any row, so the whole panel is painted
    // again.
    update();
  }
  QWidget::changeEvent(event);
}
