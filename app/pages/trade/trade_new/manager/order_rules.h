// What the order checks and steppers read of a buy or sell form, and the
// rules both sides share: the order price, the quantity, the rate into HKD,
// the amount line, the price stepper, the quantity shortcuts and the window
// of an algorithmic order. Plain values in, plain values out: nothing here
// touches a widget, so the rules are tested as tables.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <utility>

#include "common/tool/rate_util.h"
#include "services/bean/min_change_model.h"

// Why an order or a step is refused: a translation key and the values of
// its "%s", each a decimal without separators.
struct OrderRefusal {
  QString key;
  QStringList args;

  bool operator==(const OrderRefusal&) const = default;
};
// Nothing when the order may go on.
using OrderVerdict = std::optional<OrderRefusal>;

struct OrderFigures {
  // The stock's trading rules; none before any arrived.
  std::optional<MinChangeModel> rules;
  QString priceText;  // the limit price as typed
  QString numText;    // the quantity, maybe with "," separators
  int priceIndex = 0;   // 0 limit price, 1 rival level (algorithmic orders)
  int marketIndex = 0;  // 0 first, 1 second rival level
  double rivalPrice1 = 0;
  double rivalPrice2 = 0;
  int digitInt = 2;  // decimals of the stock's prices
};

// Where a stepper leaves a field: its new text, the caret at its start or
// end, and the toast of a bound it met (shown alongside the new text).
struct StepResult {
  QString text;
  bool caretAtStart = false;
  OrderVerdict toast;
};

namespace OrderRules {

inline constexpr int kLimitOrder = 0;
inline constexpr int kTrigger = 3;

OrderVerdict refuse(const char* key, QStringList args = {});
// The checks a buy and a sell begin with, in this order: a stock with rules,
// a tradable time, a price (at limit), a quantity, a limit price above 0.
OrderVerdict basicJudge(const OrderFigures& figures);
// The quantity a quantity stepper moves from; nothing, with the refusal set,
// without rules or quantity.
std::optional<qint64> stepQuantity(const OrderFigures& figures, OrderVerdict* refusal);

// The quantity without separators; nothing when it is empty.
std::optional<qint64> quantity(const QString& numText);
// The price text without separators, rounded to `digits` decimals; 0 for an
// empty text or one that is not a number.
double priceOf(const QString& priceText, int digits);
// The price the order is worth: the typed price at limit, else the chosen
// rival level; rounded to the stock's decimals.
double orderPrice(const OrderFigures& figures);
// HKD per unit of `currency` for a buy ("RATE_<cur>_HKD_STOCK_BUY") or a
// sell: 1 for HKD and any currency but USD and CNY; nothing when the house
// gave no usable rate for USD or CNY.
std::optional<double> rateToHkd(const QString& currency, bool buy, const RateMap& rates);
// The confirmation's amount line: the amount in the stock's currency and,
// for another currency than HKD, its value in HKD: "10,000.000 USD  (≈
// 78,000.000 HKD)" or "10,000.000 HKD "; "(≈ -- HKD)" without the rate.
QString amountLine(const OrderFigures& figures, const QString& currency, std::optional<double> rateToHkd);
// The refusal of a check that needs a rate the house did not give.
OrderVerdict rateUnknown();
// A quantity and its unit as the confirmations show them: "1,000股", and
// with a blank between them where the unit is a word ("1,000 shares").
QString sharesText(const QString& quantity, const QString& unit);
// A quantity cut to whole hands, never below one hand.
qint64 cutToHands(qint64 count, qint64 hand);
// Shortcut `part` (0 all, 1 half, 2 third, 3 quarter) of `base` in hands.
qint64 partOf(qint64 base, int part, qint64 hand);
// The price step, in decimal units (common/tool/decimal_units.h), of the
// band of `table` that holds `price` (MinChangeModel::getMinChangeResult);
// nothing when the table does not read.
std::optional<qint64> stepAt(const QString& table, qint64 price);
// One price step up or down, in exact decimals; refused without rules or
// price. The step is that of the band holding the price; a price that lands
// in a band of a coarser step moves on to that band's next step, so the
// stepper only ever offers prices the market takes.
std::optional<StepResult> priceStep(const OrderFigures& figures, bool up, OrderVerdict* refusal);
// A limit price the market takes: no more decimals than the stock's prices
// have, and a whole multiple of the step of its band. Nothing for a rival
// level, which the server prices.
OrderVerdict priceJudge(const OrderFigures& figures);
// The first and second price of the side of the book an order meets (asks
// for a buy, bids for a sell), rounded to `digits`: both the last price when
// that side has fewer than two priced levels (a level at 0 is empty).
std::pair<double, double> rivalPrices(const QList<double>& side, double last, int digits);

// The window and trigger checks of an algorithmic order of `typeIndex` for
// a stock of `stockType`, at `now`; the first failure.
OrderVerdict algoWindowJudge(int typeIndex, const QString& triggerPriceText, const QString& startTime,
                             const QString& endTime, int stockType, const QDateTime& now);

}  // namespace OrderRules
