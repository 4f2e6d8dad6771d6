// The client's positions by inner code and their valuation in HKD: plain
// arithmetic over positions, prices and exchange rates, with no screen, bus
// or service behind it, so the figures can be checked case by case.
//
// Every position is valued at its price and the rate of its market and
// direction (a long position at the sell rate, a short one at the buy rate).
// Without that rate its HKD figures are unknown: not-a-number, which every
// money text shows as "--", and so are the sums and the HKD unit assets they
// enter. The HKD unit assets are recomputed from the sums over all
// positions, those not yet priced adding their zero figures.
//
// A pushed quote names its stock by the UTF-8 bytes of the wire: the book
// keeps its positions under those bytes as well, so a quote finds its
// position without a QString being made for it.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/tool/rate_util.h"
#include "services/bean/resp_stock_position_list.h"
#include "services/bean/resp_unit_asset.h"
#include "utils/common/linked_map.h"

// Positions by inner code, in the order of the holdings reply (the first of
// a code wins). The records are shared with the screens that show them.
using PositionMap = LinkedMap<QString, std::shared_ptr<StockPositionInfo>>;

class PositionBook {
 public:
  PositionBook() = default;
  explicit PositionBook(PositionMap positions);
  // The positions of a holdings reply, the first of each inner code. A book
  // of thousands takes milliseconds to make: a reply's is made on the reply
  // worker, then swapped in by replaceWith().
  static PositionBook of(QList<StockPositionInfo> positions);

  // ---- Reading, in map order --------------------------------------------------
  const PositionMap& map() const { return positions_; }
  bool isEmpty() const { return positions_.isEmpty(); }
  qsizetype size() const { return positions_.size(); }
  bool contains(const QString& innerCode) const { return positions_.contains(innerCode); }
  // The position under `innerCode`, or nullptr.
  const std::shared_ptr<StockPositionInfo>* find(const QString& innerCode) const {
    return positions_.find(innerCode);
  }
  // The inner codes, the quote keys of the positions.
  QList<QString> keys() const { return positions_.keys(); }
  auto begin() const { return positions_.begin(); }
  auto end() const { return positions_.end(); }

  // ---- Changing -------------------------------------------------------------
  // Holds `position` unless one of its inner code is held already.
  bool add(std::shared_ptr<StockPositionInfo> position);
  // A reload: the positions of the reply replace every held one.
  void replace(const QList<StockPositionInfo>& positions);
  // The same with the book made of them.
  void replaceWith(PositionBook book);
  // Values every priced position at its own current price; those without a
  // price (0) keep their figures until their first quote.
  void valueAtCurrentPrices(const RateMap& rates);
  // A pushed last price for `innerCode` (the quote's UTF-8 code): when it
  // moves the held position's price (both rounded to 3 decimals), the
  // position takes the rounded price and is revalued, and the answer is true;
  // otherwise nothing changes.
  bool applyPrice(std::string_view innerCode, double lastPrice, const RateMap& rates);
  // Moves the selection of the position list to `position`.
  void select(const std::shared_ptr<StockPositionInfo>& position);

  // ---- Totals over all positions, in HKD ------------------------------------
  // Each sum is taken in map order, so one pass gives the very figures of
  // four separate ones.
  struct Totals {
    double holdYk = 0;
    double marketValue = 0;
    // The market value of the positions on the two growth boards.
    double growthBoardValue = 0;
    // The margin the positions take: market value times margin rate.
    double margin = 0;
  };
  Totals totals() const;
  double totalHoldYk() const { return totals().holdYk; }
  double totalMarketValue() const { return totals().marketValue; }
  double growthBoardValue() const { return totals().growthBoardValue; }
  double totalMargin() const { return totals().margin; }

  // Recomputes the HKD unit assets from the totals and the amounts the
  // server sent with the record.
  void recomputeHkdAsset(UnitAssetInfo& asset) const;

  // The figures of one position at `price`, with `rates` for HKD.
  static void calculatePositionFigures(StockPositionInfo& position, double price, const RateMap& rates);
  // Stock types 4 and 5 are the two growth boards.
  static bool isGrowthBoard(qint64 stockType) { return stockType == 4 || stockType == 5; }

 private:
  void indexQuoteKey(const std::shared_ptr<StockPositionInfo>& position);

  // Hashes a quote's code where it lies (a string_view into the quote).
  struct QuoteKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  PositionMap positions_;
  // The held positions by the UTF-8 bytes of their inner code, in step with
  // positions_ (the records stay alive there).
  std::unordered_map<std::string, StockPositionInfo*, QuoteKeyHash, std::equal_to<>> byQuoteKey_;
};
