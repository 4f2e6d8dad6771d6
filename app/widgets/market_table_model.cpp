/*
 * Turns the stocks of a QuoteTableSource into coloured table cells and spaces out their repaints.
 * A row change goes through onRowChanged and takeRow, which compares the new look with the stored
 * one, to markDirty, which collects columns and starts the frame timer. When the timer fires,
 * onFrame adds the cells whose sweep shows and sends one dataChanged, during which a view asks
 * dirtyColumns what to draw. Painting reads through cell(), which shares the window's flash state
 * with takeRow. Both format with priceText and colour with cellColor, so what is compared is what
 * is drawn.
 */
#include "widgets/market_table_model.h"

#include <algorithm>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/tool/app_tool.h"
#include "common/tool/decimal_format.h"
#include "common/tool/td_utils.h"
#include "platform/translations.h"
#include "services/bean/resp_stock_market.h"
#include "widgets/quote_table_source.h"

namespace {

// The colour of a price against the previous close.
QRgb againstPreClose(double price, double preClose, QRgb plain) {
  if (price > preClose) return TdFixedColors::kRise;
  if (price < preClose) return TdFixedColors::kFall;
  return plain;
}

// The colour of the change columns: by the sign of the change.
QRgb bySign(double change, QRgb plain) {
  if (change > 0) return TdFixedColors::kRise;
  if (change < 0) return TdFixedColors::kFall;
  return plain;
}

// Limit prices exist for Shanghai and Shenzhen stocks only.
bool hasLimits(const StockInfo& s) { return s.type == 3; }

QRgb cellColor(const StockInfo& s, int column, bool dashMissingLimits) {
  // Both colours are read on the first call and kept from then on, so colouring a cell builds no
  // TdColorConfig.
  static const QRgb kPlain = TdColorConfig().COLOR_FFFFFF_2222222.rgba();
  static const QRgb kName = TdColorConfig().HASH_COLOR_FCBD31_DD8A06.rgba();
  switch (column) {
    case QuoteTable::kCode:
    case QuoteTable::kName: return kName;
    case QuoteTable::kLastPrice:
    case QuoteTable::kRiseNum:
    // These three take the sign of riseNum rather than comparing lastPrice with the previous
    // close, so they share one colour.
    case QuoteTable::kRisePercent: return bySign(s.riseNum.toDouble(), kPlain);
    case QuoteTable::kBidPrice: return againstPreClose(s.bidPrices.value(0), s.preClosePrice, kPlain);
    case QuoteTable::kAskPrice: return againstPreClose(s.askPrices.value(0), s.preClosePrice, kPlain);
    case QuoteTable::kHigh: return againstPreClose(s.highPrice, s.preClosePrice, kPlain);
    case QuoteTable::kLow: return againstPreClose(s.lowPrice, s.preClosePrice, kPlain);
    case QuoteTable::kPreClose:
    case QuoteTable::kOpen: return TdFixedColors::kRise;
    // The plain colour goes with the "--" that appendLimit writes under the same condition; the
    // two tests must stay alike.
    case QuoteTable::kLimitUp: return dashMissingLimits && s.limitUpPrice == 0 ? kPlain : TdFixedColors::kRise;
    case QuoteTable::kLimitDown: return dashMissingLimits && s.limitDownPrice == 0 ? kPlain : TdFixedColors::kFall;
    default: return kPlain;
  }
}

// A limit price: "--" while unset when `dash`, else empty for a stock without limits.
void appendLimit(std::string& out, const StockInfo& s, double limit, int decimals, bool dash) {
  // With `dash` the type is not looked at, and a limit other than 0 is printed. Without it a type
  // 3 stock prints even a 0, and other types add nothing, which leaves the cell empty.
  if (dash && limit == 0) out += "--";
  else if (dash || hasLimits(s)) decimal::appendFixed(out, limit, decimals);
}

}  // namespace

MarketTableModel::MarketTableModel(QuoteTableSource& source, QObject* parent)
    : QAbstractTableModel(parent), source_(source) {
  // The clock must run before onWindowChanged below, which stamps the first rows with now().
  elapsed_.start();
  // Single shot: markDirty starts it again when there is something to send, so an idle list has no
  // timer running.
  frame_.setSingleShot(true);
  frame_.setInterval(kFrameMs);
  text_.reserve(64);
  connect(&frame_, &QTimer::timeout, this, &MarketTableModel::onFrame);
  connect(&source, &QuoteTableSource::rowChanged, this, &MarketTableModel::onRowChanged);
  connect(&source, &QuoteTableSource::windowChanged, this, &MarketTableModel::onWindowChanged);
  connect(&source, &QuoteTableSource::rowsReplaced, this, &MarketTableModel::resetRows);
  connect(&source, &QuoteTableSource::rowsReset, this, &MarketTableModel::resetRows);
  // A route's controllers go before its pages: the rows go with the source.
  connect(&source, &QObject::destroyed, this, [this] {
    // destroyed comes from the QObject destructor, when the QuoteTableSource part is already gone,
    // so nothing here may call source_. sourceGone_ is set before endResetModel, so a view that
    // asks again on the reset gets 0 rows.
    frame_.stop();
    beginResetModel();
    sourceGone_ = true;
    flashes_.clear();
    wholeRows_.clear();
    dirtyFirst_ = dirtyLast_ = -1;
    endResetModel();
  });
  // A window set before the connections above sent no signal to this model, so it is taken here.
  const auto [from, to] = source.window();
  onWindowChanged(from, to);
}

void MarketTableModel::resetRows() {
  // Pending marks are dropped because the reset makes views read everything anew. With flashes_
  // empty, rows count as outside the window until the next windowChanged: cell() gives them no
  // flash, and a change repaints them whole.
  beginResetModel();
  flashes_.clear();
  wholeRows_.clear();
  dirtyFirst_ = dirtyLast_ = -1;
  endResetModel();
}

int MarketTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || sourceGone_ ? 0 : source_.rowCount();
}

int MarketTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : QuoteTable::kColumnCount;
}

// The pointer is used unchecked: `row` must be one the source has, and the source must still be
// alive.
const StockInfo& MarketTableModel::stock(int row) const { return *source_.rowAt(row); }

void MarketTableModel::priceText(const StockInfo& s, int column, int decimals, std::string& out,
                                 bool dashMissingLimits) {
  // clear() lets a caller that passes the same string again reuse its buffer.
  out.clear();
  const double change = s.riseNum.toDouble();
  switch (column) {
    case QuoteTable::kLastPrice: decimal::appendFixed(out, s.lastPrice.toDouble(), decimals); return;
    case QuoteTable::kRiseNum:
      if (change > 0) out.push_back('+');
      decimal::appendFixed(out, change, decimals);
      return;
    case QuoteTable::kRisePercent:
      // The plus sign follows riseNum, not risePercent: a riseNum of 0.12 with a risePercent of
      // 1.25 gives "+1.25%". A minus comes with the number itself, and zero has no sign.
      if (change > 0) out.push_back('+');
      decimal::appendFixed(out, s.risePercent.toDouble(), 2);
      out.push_back('%');
      return;
    case QuoteTable::kBidPrice: decimal::appendFixed(out, s.bidPrices.value(0), decimals); return;
    case QuoteTable::kAskPrice: decimal::appendFixed(out, s.askPrices.value(0), decimals); return;
    case QuoteTable::kPreClose: decimal::appendFixed(out, s.preClosePrice, decimals); return;
    case QuoteTable::kOpen: decimal::appendFixed(out, s.openPrice, decimals); return;
    case QuoteTable::kHigh: decimal::appendFixed(out, s.highPrice, decimals); return;
    case QuoteTable::kLow: decimal::appendFixed(out, s.lowPrice, decimals); return;
    case QuoteTable::kLimitUp: appendLimit(out, s, s.limitUpPrice, decimals, dashMissingLimits); return;
    case QuoteTable::kLimitDown: appendLimit(out, s, s.limitDownPrice, decimals, dashMissingLimits); return;
    default: return;
  }
}

MarketTableModel::Cell MarketTableModel::cell(int row, int column) const {
  const StockInfo& s = stock(row);
  Cell c;
  const bool dashes = source_.dashesMissingLimits();
  c.color = QColor::fromRgba(cellColor(s, column, dashes));
  switch (column) {
    case QuoteTable::kIndex: c.text = QString::number(row + 1); return c;
    case QuoteTable::kCode: c.text = s.code; return c;
    case QuoteTable::kName: c.text = s.name; return c;
    case QuoteTable::kBidQty: c.text = TdUtils::bigNumChangeNoZero(double(s.bidQtys.value(0))); return c;
    case QuoteTable::kAskQty: c.text = TdUtils::bigNumChangeNoZero(double(s.askQtys.value(0))); return c;
    case QuoteTable::kTotalQty: c.text = TdUtils::bigNumChangeNoZero(s.totalQty); return c;
    case QuoteTable::kMarket: {
      const StockMarketInfo* market = source_.markets().find(s.marketNo);
      c.text = market ? market->name : QStringLiteral("--");
      return c;
    }
    case QuoteTable::kUpdateTime: c.text = s.updateTime; return c;
    default: break;
  }
  // Only price columns get here. Inside the window the decimals were stored by onWindowChanged;
  // for other rows getFixed is asked on each call.
  const RowFlash* flash = flashOf(row);
  std::string text;
  priceText(s, column, flash ? flash->decimals : getFixed(s.innerCode), text, dashes);
  c.text = QString::fromLatin1(text.data(), qsizetype(text.size()));
  if (flash) {
    // The find must succeed, as its result is used as an index unchecked: a new column needs
    // either a case in the switch above or a place in kFlashColumns.
    const auto at = std::find(kFlashColumns.begin(), kFlashColumns.end(), column);
    c.flash = flash->cells[std::size_t(at - kFlashColumns.begin())].progress(now());
  }
  return c;
}

QVariant MarketTableModel::data(const QModelIndex& index, int role) const {
  // This also covers a source that is gone, since rowCount() is 0 then.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return cell(index.row(), index.column()).text;
  if (role == Qt::ForegroundRole) return cell(index.row(), index.column()).color;
  if (role == Qt::TextAlignmentRole) return int(source_.columnTitles()[index.column()].alignment);
  return {};
}

QVariant MarketTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= QuoteTable::kColumnCount || sourceGone_) return {};
  if (role == Qt::DisplayRole) return source_.columnTitles()[section].title;
  if (role == Qt::TextAlignmentRole) return int(source_.columnTitles()[section].alignment);
  return {};
}

// Null for a row outside the window. The pointer holds only until flashes_ is filled again or
// cleared by a window move or a reset.
const MarketTableModel::RowFlash* MarketTableModel::flashOf(int row) const {
  const int at = row - windowFrom_;
  return at >= 0 && at < int(flashes_.size()) ? &flashes_[std::size_t(at)] : nullptr;
}

namespace {

constexpr quint32 bit(int column) { return 1u << column; }

// Whether a sweep of `cell` in `color` shows at `now`.
bool sweepShows(const TextChangeAnimation::FlashCell& cell, QRgb color, qint64 now) {
  // A colour whose flash colour is fully transparent counts as no sweep, so it keeps no frames
  // running.
  return cell.progress(now) > 0 && TextChangeAnimation::flashColor(QColor::fromRgba(color)).alpha() > 0;
}

}  // namespace

quint32 MarketTableModel::takeRow(int row, RowFlash& flash, qint64 now) {
  const StockInfo& s = stock(row);
  const bool dashes = source_.dashesMissingLimits();
  quint32 changed = 0;
  for (std::size_t i = 0; i < kFlashColumns.size(); ++i) {
    const int column = kFlashColumns[i];
    TextChangeAnimation::FlashCell& cell = flash.cells[i];
    priceText(s, column, flash.decimals, text_, dashes);
    // Compared before setText replaces the old text, and only over the first kTextCapacity
    // characters, so a difference beyond them does not count as a change.
    const bool textChanged = cell.view() != std::string_view(text_).substr(0, cell.kTextCapacity);
    cell.setText(text_, now);
    const QRgb color = cellColor(s, column, dashes);
    const bool shows = sweepShows(cell, color, now);
    // Two numberings meet here: sweepShown has a bit per place in kFlashColumns, while `changed`
    // has a bit per table column.
    if (textChanged || color != flash.colors[i] || shows != bool(flash.sweepShown & bit(int(i)))) changed |= bit(column);
    flash.colors[i] = color;
    flash.sweepShown = shows ? flash.sweepShown | bit(int(i)) : flash.sweepShown & ~bit(int(i));
  }
  Shown& was = flash.shown;
  // Selection changes the ground of the whole row, so no cell can be left out.
  if (s.isSelected != was.selected) changed = kAllColumns;
  if (s.code != was.code) changed |= bit(QuoteTable::kCode) | bit(QuoteTable::kName);
  if (s.name != was.name || s.tradeState != was.tradeState || s.hasPosition != was.hasPosition ||
      s.marketNo != was.marketNo)
    changed |= bit(QuoteTable::kName);
  if (s.marketNo != was.marketNo) changed |= bit(QuoteTable::kMarket);
  if (s.updateTime != was.updateTime) changed |= bit(QuoteTable::kUpdateTime);
  if (s.bidQtys.value(0) != was.bidQty) changed |= bit(QuoteTable::kBidQty);
  if (s.askQtys.value(0) != was.askQty) changed |= bit(QuoteTable::kAskQty);
  if (s.totalQty != was.totalQty) changed |= bit(QuoteTable::kTotalQty);
  was = Shown{s.code,         s.name,        s.marketNo,   s.updateTime,     s.bidQtys.value(0),
              s.askQtys.value(0), s.totalQty, s.tradeState, s.hasPosition, s.isSelected};
  return changed;
}

void MarketTableModel::onWindowChanged(int from, int to) {
  // Cells of the old window still waiting for their repaint get it whole.
  for (std::size_t i = 0; i < flashes_.size(); ++i)
    if (flashes_[i].dirty) wholeRows_.push_back(windowFrom_ + int(i));
  // Moved only after the loop above, which needs the old start to turn places into row numbers.
  windowFrom_ = from;
  flashes_.assign(std::size_t(std::max(0, to - from)), RowFlash{});
  const qint64 at = now();
  for (int row = from; row < to; ++row) {
    RowFlash& flash = flashes_[std::size_t(row - from)];
    // Set before takeRow, which formats with it. takeRow's answer is dropped: the call only stores
    // what later changes are compared with.
    flash.decimals = getFixed(stock(row).innerCode);
    takeRow(row, flash, at);
  }
}

void MarketTableModel::onRowChanged(int row) {
  if (row < 0 || row >= rowCount()) return;
  const auto at = std::size_t(row - windowFrom_);
  if (row >= windowFrom_ && at < flashes_.size()) markDirty(row, takeRow(row, flashes_[at], now()));
  else markDirty(row, kAllColumns);
}

void MarketTableModel::markDirty(int row, quint32 columns) {
  // A push that changed nothing visible stops here and starts no frame.
  if (!columns) return;
  const auto at = std::size_t(row - windowFrom_);
  if (row >= windowFrom_ && at < flashes_.size()) flashes_[at].dirty |= columns;
  else if (std::find(wholeRows_.begin(), wholeRows_.end(), row) == wholeRows_.end()) wholeRows_.push_back(row);
  dirtyFirst_ = dirtyFirst_ < 0 ? row : std::min(dirtyFirst_, row);
  dirtyLast_ = std::max(dirtyLast_, row);
  // A running timer is left alone: restarting it on each push would put the repaint off for as
  // long as pushes kept coming quickly.
  if (!frame_.isActive()) frame_.start();
}

quint32 MarketTableModel::dirtyColumns(int row) const {
  // Outside the emit in onFrame sent_ is empty and the answer is 0, so a view has to ask while it
  // handles dataChanged.
  const auto at = std::size_t(row - sentFrom_);
  return row >= sentFrom_ && at < sent_.size() ? sent_[at] : 0;
}

void MarketTableModel::flush() {
  frame_.stop();
  onFrame();
}

void MarketTableModel::onFrame() {
  // Sweeps that show move on: their cells are drawn again, and once more
  // after the sweep ended, to clear it.
  const qint64 at = now();
  bool sweeping = false;
  for (std::size_t r = 0; r < flashes_.size(); ++r) {
    RowFlash& flash = flashes_[r];
    if (!flash.sweepShown) continue;
    quint32 columns = 0;
    for (std::size_t i = 0; i < kFlashColumns.size(); ++i) {
      if (!(flash.sweepShown & bit(int(i)))) continue;
      columns |= bit(kFlashColumns[i]);
      // The column was added before this test, so a sweep that has just ended is still drawn once
      // more, without its flash.
      if (flash.cells[i].progress(at) > 0) sweeping = true;
      else flash.sweepShown &= ~bit(int(i));
    }
    markDirty(windowFrom_ + int(r), columns);
  }
  if (dirtyFirst_ >= 0) {
    // Cut to the rows there are now, as the list may have shrunk since the marks. If none is left
    // nothing is sent, but the marks are still cleared.
    const int first = dirtyFirst_, last = std::min(dirtyLast_, rowCount() - 1);
    dirtyFirst_ = dirtyLast_ = -1;
    if (first <= last) {
      sentFrom_ = first;
      // One entry per row of the range: with rows 3 and 7 dirty it has 5, and rows 4 to 6 stay 0
      // and are skipped by the view.
      sent_.assign(std::size_t(last - first + 1), 0);
      for (std::size_t r = 0; r < flashes_.size(); ++r) {
        const int row = windowFrom_ + int(r);
        if (row >= first && row <= last) sent_[std::size_t(row - first)] = flashes_[r].dirty;
      }
      // Goes after the window's marks: a row dirty before the window moved may lie in the new
      // window with no columns marked, and must still be painted whole.
      for (const int row : wholeRows_)
        if (row >= first && row <= last) sent_[std::size_t(row - first)] = kAllColumns;
      ++repaints_;
      emit dataChanged(index(first, 0), index(last, QuoteTable::kColumnCount - 1), {Qt::DisplayRole});
      sent_.clear();
    }
    for (RowFlash& flash : flashes_) flash.dirty = 0;
    wholeRows_.clear();
  }
  // The frame timer may have been started by the marks above; it runs on
  // only while a sweep shows.
  if (!sweeping && dirtyFirst_ < 0) frame_.stop();
}
