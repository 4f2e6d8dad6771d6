#include "pages/main/position_book.h"

#include <limits>

#include "common/tool/decimal_format.h"

namespace {

// A ratio whose divisor is 0 has no value: NaN, which every money and
// percent text shows as "--" (never "inf" or "nan").
double ratio(double numerator, double denominator) {
  return denominator == 0 ? std::numeric_limits<double>::quiet_NaN() : numerator / denominator;
}

// Prices are compared as the quote screens show them at most: 3 decimals.
double toThreeDecimals(double price) { return decimal::roundTo(price, 3); }

}  // namespace

bool PositionBook::add(std::shared_ptr<StockPositionInfo> position) {
  const QString code = position->innerCode;
  return positions_.putIfAbsent(code, std::move(position));
}

void PositionBook::replace(const QList<StockPositionInfo>& positions) {
  positions_.clear();
  positions_.reserve(positions.size());
  for (const StockPositionInfo& position : positions) {
    // The first position of an inner code is the one held.
    if (!positions_.contains(position.innerCode)) add(std::make_shared<StockPositionInfo>(position));
  }
}

void PositionBook::valueAtCurrentPrices(const RateMap& rates) {
  for (const auto& [code, position] : positions_) {
    if (position->currentPrice == 0) continue;
    calculatePositionFigures(*position, position->currentPrice, rates);
  }
}

bool PositionBook::applyPrice(const QString& innerCode, double lastPrice, const RateMap& rates) {
  // Inner codes are unique in the map, so the one position a quote can move
  // is found by its key.
  const std::shared_ptr<StockPositionInfo>* found = positions_.find(innerCode);
  if (!found) return false;
  StockPositionInfo& position = **found;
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

double PositionBook::totalHoldYk() const {
  double total = 0;
  for (const auto& [code, p] : positions_) total += p->hkdHoldYk;
  return total;
}

double PositionBook::totalMarketValue() const {
  double total = 0;
  for (const auto& [code, p] : positions_) total += p->baseTotalValue;
  return total;
}

double PositionBook::growthBoardValue() const {
  double total = 0;
  for (const auto& [code, p] : positions_) {
    if (isGrowthBoard(p->stockType)) total += p->baseTotalValue;
  }
  return total;
}

double PositionBook::totalMargin() const {
  double total = 0;
  for (const auto& [code, p] : positions_) total += p->baseTotalValue * p->marginRate;
  return total;
}

void PositionBook::recomputeHkdAsset(UnitAssetInfo& a) const {
  const double yk = totalHoldYk();
  a.holdyk = yk;
  a.totalValue = totalMarketValue();
  a.totalValuecy = growthBoardValue();
  a.wccash = totalMargin() + a.wtbzj;
  a.currentCash = a.realcash + yk - a.frozencash;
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
  const double rate = isLong ? getSellRate(int(p.type), rates) : getBuyRate(int(p.type), rates);
  p.hkdHoldYk = price * rate * count - p.hkdTotalValue;
  p.baseTotalValue = p.totalValue * rate;
}
