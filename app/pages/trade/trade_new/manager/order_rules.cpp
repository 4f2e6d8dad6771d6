/*
 * Reads the typed texts of an order form into numbers and judges or steps them by the stock's
 * trading rules. Quantities are whole numbers, while price steps and step checks run in integer
 * decimal units, so that a remainder is exact. A verdict that holds a value is a refusal, and an
 * empty one lets the order go on. basicJudge comes before a side's own quantity rules, and
 * priceJudge closes the check once those have passed. The functions share no state; the window
 * check even takes the current time as an argument.
 */
#include "pages/trade/trade_new/manager/order_rules.h"

#include <cmath>

#include "common/tool/app_tool.h"
#include "common/tool/decimal_units.h"
#include "pages/trade/algo/tool/algo_tool.h"

namespace OrderRules {

namespace {

// `date` at h:m:00.
QDateTime on(const QDate& date, int hour, int minute) { return QDateTime(date, QTime(hour, minute)); }

}  // namespace

// The key is decoded as UTF-8, since the callers pass Chinese literals. The result always holds a
// value, so a caller can return it directly as its failed verdict.
OrderVerdict refuse(const char* key, QStringList args) { return OrderRefusal{QString::fromUtf8(key), std::move(args)}; }

OrderVerdict basicJudge(const OrderFigures& figures) {
  if (!figures.rules) return refuse("请选择股票");
  const MinChangeModel& rules = *figures.rules;
  // A trade time of 0 refuses outright, and 2 refuses only while `qifiState` is 0; other values
  // pass.
  if (rules.isTradeTime == 0 || (rules.isTradeTime == 2 && rules.qifiState == 0)) return refuse("当前时间段不可交易");
  if (figures.priceIndex == 0 && figures.priceText.isEmpty()) return refuse("请输入交易价格");
  // Only a missing quantity stops here. A typed "0" is a quantity and goes on to the minimum rules
  // of the buy or sell side.
  if (!quantity(figures.numText)) return refuse("请输入交易数量");
  // A limit order at nothing: a buy would be pointless, a sell would give the
  // shares away.
  if (figures.priceIndex == 0 && orderPrice(figures) == 0) return refuse("交易价格不能为0");
  return std::nullopt;
}

// `refusal` must not be null and is written only on failure. A returned quantity also proves that
// the rules are present, which the callers rely on when they dereference them.
std::optional<qint64> stepQuantity(const OrderFigures& figures, OrderVerdict* refusal) {
  if (!figures.rules) {
    *refusal = refuse("请选择股票");
    return std::nullopt;
  }
  const std::optional<qint64> q = quantity(figures.numText);
  if (!q) *refusal = refuse("请输入交易数量");
  return q;
}

std::optional<qint64> quantity(const QString& numText) {
  QString digits = numText;
  digits.remove(QLatin1Char(','));
  if (digits.isEmpty()) return std::nullopt;
  // Text that is not a whole number, or is too large for 64 bits, reads as 0 rather than as
  // missing.
  return digits.toLongLong();
}

double priceOf(const QString& priceText, int digits) {
  return AppTool::stringToDouble(priceText, digits).value_or(0);
}

double orderPrice(const OrderFigures& figures) {
  if (figures.priceIndex == 0) return priceOf(figures.priceText, figures.digitInt);
  return AppTool::doubleToDouble(figures.marketIndex != 0 ? figures.rivalPrice2 : figures.rivalPrice1,
                                 figures.digitInt);
}

std::optional<double> rateToHkd(const QString& currency, bool buy, const RateMap& rates) {
  if (currency != QLatin1String("USD") && currency != QLatin1String("CNY")) return 1.0;
  return rateValue(rates, QStringLiteral("RATE_%1_HKD_STOCK_%2").arg(currency, buy ? "BUY" : "SELL"));
}

// The HKD value is worked out from the unrounded amount, not from the formatted one. A missing
// quantity counts as 0, while a missing rate shows as "--" so that it is not mistaken for a value
// of zero.
QString amountLine(const OrderFigures& figures, const QString& currency, std::optional<double> rateToHkd) {
  const double amount = orderPrice(figures) * double(quantity(figures.numText).value_or(0));
  QString line = AppTool::formatMoney(amount, figures.digitInt) + QLatin1Char(' ') + currency + QLatin1Char(' ');
  if (currency != QLatin1String("HKD")) {
    const QString hkd = rateToHkd ? AppTool::formatMoney(amount * *rateToHkd, figures.digitInt) : QStringLiteral("--");
    line += QStringLiteral(" (≈ ") + hkd + QStringLiteral(" HKD)");
  }
  return line;
}

OrderVerdict rateUnknown() { return refuse("缺少汇率，暂不能提交"); }

QString sharesText(const QString& quantity, const QString& unit) {
  // Only the first character decides. The script test is needed because a Chinese character such
  // as 股 is a letter too.
  const bool word = !unit.isEmpty() && unit.front().isLetter() && unit.front().script() == QChar::Script_Latin;
  return word ? quantity + QLatin1Char(' ') + unit : quantity + unit;
}

qint64 cutToHands(qint64 count, qint64 hand) { return AppTool::stockCount(count, hand).toLongLong(); }

// The divisor is one more than the shortcut's index: a third (2) of 1,000 is 333, cut to 300 with
// hands of 100.
qint64 partOf(qint64 base, int part, qint64 hand) { return cutToHands(base / (part + 1), hand); }

std::optional<qint64> stepAt(const QString& table, qint64 price) {
  const std::optional<double> step = MinChangeModel::getMinChangeResult(table, decimal_units::toDouble(price));
  if (!step) return std::nullopt;
  // The test for a positive step also keeps a zero away from the remainder taken in priceJudge.
  const std::optional<qint64> units = decimal_units::fromDouble(*step);
  // A step that is not positive steps nowhere: the table's default then.
  return units && *units > 0 ? *units : decimal_units::place(2);
}

std::optional<StepResult> priceStep(const OrderFigures& figures, bool up, OrderVerdict* refusal) {
  if (!figures.rules) {
    *refusal = refuse("请选择股票");
    return std::nullopt;
  }
  if (figures.priceText.isEmpty()) {
    *refusal = refuse("请输入交易价格");
    return std::nullopt;
  }
  using decimal_units::Rounding;
  const QString& table = figures.rules->minUnitStr;
  const std::optional<qint64> price = decimal_units::fromDouble(priceOf(figures.priceText, figures.digitInt));
  const std::optional<qint64> step = price ? stepAt(table, *price) : std::nullopt;
  // Here nothing is returned without a refusal: the price did not convert or the table did not
  // read, so the caller gets no message to show.
  if (!step) return std::nullopt;
  // Onto the step of the band `units` lands in, toward the side it moved to.
  const auto onItsBand = [&](qint64 units, Rounding toward) {
    // The step is looked up again at the new price, which may have crossed into another band. If
    // none is found there, the price stays as it landed.
    const std::optional<qint64> own = stepAt(table, units);
    return own ? decimal_units::toStep(units, *own, toward) : units;
  };
  const auto text = [&](qint64 units) { return decimal_units::toText(units, figures.digitInt); };
  if (up) {
    // Rounding down before adding brings a price between two steps to the next one: with a step of
    // 0.02, 10.01 goes to 10.02 and 10.02 to 10.04. If 10.02 lay in a band of 0.05, it would move
    // on to 10.05.
    const qint64 next = decimal_units::toStep(*price, *step, Rounding::Down) + *step;
    return StepResult{text(onItsBand(next, Rounding::Up)), false, {}};
  }
  // The mirror of the step up: 10.01 is first raised to 10.02, then lowered to 10.00, so an uneven
  // price does not skip a step.
  const qint64 lower = onItsBand(decimal_units::toStep(*price, *step, Rounding::Up) - *step, Rounding::Down);
  if (lower > 0) return StepResult{text(lower), true, {}};
  // A step to 0 or below leaves the price where it was and adds the toast.
  return StepResult{text(*price), true, refuse("价格必须大于0")};
}

OrderVerdict priceJudge(const OrderFigures& figures) {
  if (figures.priceIndex != 0 || !figures.rules) return std::nullopt;
  // Taken from the typed text, not through priceOf, whose rounding would hide surplus decimals:
  // 10.005 must be refused for a stock with two.
  const std::optional<qint64> price = decimal_units::fromText(QString(figures.priceText).remove(u','));
  if (!price || decimal_units::decimalsOf(*price) > figures.digitInt)
    return refuse("价格小数位数", {QString::number(figures.digitInt)});
  const std::optional<qint64> step = stepAt(figures.rules->minUnitStr, *price);
  // With a step of 0.02, 10.03 leaves a remainder of 0.01 and is refused. A table that does not
  // read skips this check.
  if (step && *price % *step != 0)
    return refuse("价格需为整数倍", {decimal_units::toText(*step, decimal_units::decimalsOf(*step))});
  return std::nullopt;
}

std::pair<double, double> rivalPrices(const QList<double>& side, double last, int digits) {
  // One priced level is not enough: levels of 10.02 and 0 with a last price of 10.00 give 10.00
  // twice.
  const bool twoLevels = side.size() >= 2 && side[0] != 0 && side[1] != 0;
  return {AppTool::doubleToDouble(twoLevels ? side[0] : last, digits),
          AppTool::doubleToDouble(twoLevels ? side[1] : last, digits)};
}

OrderVerdict algoWindowJudge(int typeIndex, const QString& triggerPriceText, const QString& startTime,
                             const QString& endTime, int stockType, const QDateTime& now) {
  // Only the presence of a trigger price is checked, not its value.
  if (typeIndex == kTrigger && triggerPriceText.isEmpty()) return refuse("请输入触发价");
  const QDateTime start = AlgoTool::parse(startTime);
  const QDateTime end = AlgoTool::parse(endTime);
  const bool aShare = stockType == AlgoTool::kAShare;
  const QDateTime opening = aShare ? on(now.date(), 9, 30) : on(now.date(), 9, 0);
  // This is the first end time refused, not the last one taken: for an A share an end at 14:56
  // fails and 14:55 passes, which is the five minutes before the close that the message names.
  const QDateTime latestEnd = aShare ? on(start.date(), 14, 56) : on(start.date(), 15, 56);
  if (!AlgoTool::differenceTime(start, opening)) return refuse("开始时间不能早于连续竞价开盘时间！");
  if (AlgoTool::differenceTime(end, latestEnd)) return refuse("结束时间最迟为收盘前5分钟！");
  if (aShare && !AlgoTool::canContinueOrder(endTime, startTime)) return refuse("所选时间段连续竞价时长不能少于1分钟！");
  if (AlgoTool::differenceTime(now, start)) return refuse("开始时间须晚于当前时间！");
  if (!AlgoTool::differenceTime(end, start)) return refuse("结束时间不能比开始时间早!");
  // A window of no length would hand the server an order with no time to run.
  if (AlgoTool::differenceTime(start, end)) return refuse("结束时间须晚于开始时间！");
  return std::nullopt;
}

}  // namespace OrderRules
