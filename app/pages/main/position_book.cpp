#include "pages/main/position_book.h"

#include <limits>

#include "common/tool/decimal_format.h"
#include "utils/common/reply_worker.h"

namespace {

// A ratio whose divisor is 0 has no value: NaN, which every money and
// percent text shows as "--" (never "inf" or "nan").
double ratio(double numerator, double denominator) {
  return denominator == 0 ? std::numeric_limits<double>::quiet_NaN() : numerator / denominator;
}

// Prices are compared as the quote screens show them at most: 3 decimals.
double toThreeDecimals(double price) { return decimal::roundTo(price, 3); }

}  // namespace

PositionBook::PositionBook(PositionMap positions) : positions_(std::move(positions)) {
  byQuoteKey_.reserve(std::size_t(positions_.size()));
  for (const auto& [code, position] : positions_) indexQuoteKey(position);
}

void PositionBook::indexQuoteKey(const std::shared_ptr<StockPositionInfo>& position) {
  byQuoteKey_.emplace(position->innerCode.toStdString(), position.get());
}

bool PositionBook::add(std::shared_ptr<StockPositionInfo> position) {
  const QString code = position->innerCode;
  if (!positions_.putIfAbsent(code, position)) return false;
  indexQuoteKey(position);
  return true;
}

PositionBook PositionBook::of(QList<StockPositionInfo> positions) {
  PositionBook book;
  book.positions_.reserve(positions.size());
  book.byQuoteKey_.reserve(std::size_t(positions.size()));
  for (StockPositionInfo& position : positions) {
    // The first position of an inner code is the one held.
    if (!book.positions_.contains(position.innerCode))
      book.add(std::make_shared<StockPositionInfo>(std::move(position)));
  }
  return book;
}

void PositionBook::replace(const QList<StockPositionInfo>& positions) { replaceWith(of(positions)); }

void PositionBook::replaceWith(PositionBook book) {
  // An account may hold thousands: the positions replaced are let go off the
  // UI thread, the index into them with them.
  ReplyWorker::instance().release(std::make_pair(std::exchange(byQuoteKey_, std::move(book.byQuoteKey_)),
                                                 std::exchange(positions_, std::move(book.positions_))));
}

void PositionBook::valueAtCurrentPrices(const RateMap& rates) {
  for (const auto& [code, position] : positions_) {
    if (position->currentPrice == 0) continue;
    calculatePositionFigures(*position, position->currentPrice, rates);
  }
}

bool PositionBook::applyPrice(std::string_view innerCode, double lastPrice, const RateMap& rates) {
  // Inner codes are unique in the map, so the one position a quote can move
  // is found by its key; the bytes are looked up where they lie.
  const auto found = byQuoteKey_.find(innerCode);
  if (found == byQuoteKey_.end()) return false;
  StockPositionInfo& position = *found->second;
  const double price = toThreeDecimals(lastPrice);
  if (price == toThreeDecimals(position.currentPrice)) return false;
  position.currentPrice = price;
  calculatePositionFigures(position, price, rates);
  return true;
}

void PositionBook::select(const std::shared_ptr<StockPositionInfo>& position) {
  for (const auto& [code, held] : positions_) {
    if (held->selected) {
      held->selected = false;
      break;
    }
  }
  if (position) position->selected = true;
}

PositionBook::Totals PositionBook::totals() const {
  Totals t;
  for (const auto& [code, p] : positions_) {
    t.holdYk += p->hkdHoldYk;
    t.marketValue += p->baseTotalValue;
    if (isGrowthBoard(p->stockType)) t.growthBoardValue += p->baseTotalValue;
    t.margin += p->baseTotalValue * p->marginRate;
  }
  return t;
}

void PositionBook::recomputeHkdAsset(UnitAssetInfo& a) const {
  const Totals t = totals();
  a.holdyk = t.holdYk;
  a.totalValue = t.marketValue;
  a.totalValuecy = t.growthBoardValue;
  a.wccash = t.margin + a.wtbzj;
  a.currentCash = a.realcash + t.holdYk - a.frozencash;
  a.fycash = a.currentCash - a.wccash;
  a.riskRate = ratio(a.wccash, a.currentCash);
  a.todayyk = a.currentCash - a.lastdaycash - a.todayDeposit + a.todayWithdrawal + a.frozencash -
              a.lastdayFrozenCash - a.transfercash;
  a.totalyk = a.currentCash - a.netIncome + a.frozencash - a.totalTransfercash;
}

void PositionBook::calculatePositionFigures(StockPositionInfo& p, double price, const RateMap& rates) {
  const bool isLong = p.openType == 1;
  const double d = isLong ? 1 : -1;
  const double count = double(p.holdCount);
  // holdYk carries no direction factor and holdCount keeps the server's sign.
  p.holdYk = (price - p.avgPrice) * count;
  p.totalValue = price * count;
  p.ykRate = d * ratio(price - p.avgPrice, p.avgPrice) * 100;
  p.todayYk = p.totalValue - p.lastprice * double(p.beginCount) - p.todaybuyvalue;
  const std::optional<double> known = isLong ? getSellRate(int(p.type), rates) : getBuyRate(int(p.type), rates);
  // A rate the house did not give values nothing: the HKD figures are unknown.
  const double rate = known.value_or(std::numeric_limits<double>::quiet_NaN());
  p.hkdHoldYk = price * rate * count - p.hkdTotalValue;
  p.baseTotalValue = p.totalValue * rate;
}
