// The order forms' rules as tables: the maximum a buy may take, the margin,
// the steppers, the shortcuts, the amount line, the buy and sell checks and
// the window of an algorithmic order, with the figures of the order desk.
#include <gtest/gtest.h>

#include <tuple>

#include "pages/trade/trade_new/manager/buy_manager.h"
#include "pages/trade/trade_new/manager/order_rules.h"
#include "pages/trade/trade_new/manager/sell_manager.h"

// A refusal as the failure messages show it.
void PrintTo(const OrderRefusal& refusal, std::ostream* os) {
  *os << refusal.key.toStdString() << " " << refusal.args.join(',').toStdString();
}

namespace {

// Builds the trading rules the tests start from: hands of 100 shares, a smallest order of 100, a
// largest of 100,000 shares (maxValue), an open market and a margin rate of 0.5. It returns a
// fresh value on each call, so a test can change one field without touching the next test.
MinChangeModel rules(qint64 hand = 100, qint64 minValue = 100, qint64 maxValue = 100000, qint64 maxNum = 1000000) {
  MinChangeModel r;
  r.handsNum = hand;
  r.minValue = minValue;
  r.maxValue = maxValue;
  r.maxNum = maxNum;
  r.isTradeTime = 1;
  r.rate = 0.5;
  // Price bands as from,to,step, separated by semicolons: prices up to 10 move by 0.01, prices
  // from there to 100 by 0.05. The price rows below depend on this, for example 10.05 is accepted
  // and 10.01 is refused.
  r.minUnitStr = QStringLiteral("0,10,0.01;10,100,0.05");
  return r;
}

// Price and quantity go in as the text of the form's fields, thousands separators included,
// because reading that text is part of what is tested. An empty string stands for a field left
// blank, which the rules treat differently from a typed 0.
OrderFigures figures(const char* price, const char* num, MinChangeModel r = rules(), int digits = 2) {
  OrderFigures f;
  f.rules = r;
  f.priceText = QString::fromLatin1(price);
  f.numText = QString::fromLatin1(num);
  f.digitInt = digits;
  return f;
}

// The keys are Chinese message texts, hence fromUtf8; the arguments are the figures put into the
// message. The opposite result, an order that passes, is the empty verdict, written {} in the
// tables.
OrderVerdict refusal(const char* key, QStringList args = {}) { return OrderRefusal{QString::fromUtf8(key), args}; }


// ---- Buy maximum and margin ----------------------------------------------

TEST(BuyMaximum, FollowsThePrincipalTheMarginRateAndTheLimits) {
  // 100,000 HKD at a margin of 0.5 buys 200,000 HKD: 20,000 shares at 10.00.
  EXPECT_EQ(BuyManager::canBuyCount(figures("10.00", ""), 100000, 1), 20000);
  // 50 HKD buys 10 shares: below the minimum order, none.
  EXPECT_EQ(BuyManager::canBuyCount(figures("10.00", ""), 50, 1), 0);
  // Capped at the largest order.
  EXPECT_EQ(BuyManager::canBuyCount(figures("0.01", ""), 100000000, 1), 100000);
  // A minimum of 1 lets 50 through, which becomes one hand.
  EXPECT_EQ(BuyManager::canBuyCount(figures("10.00", "", rules(100, 1)), 250, 1), 100);
  // Priced in USD at 7.8: the unit is 78.00 HKD.
  EXPECT_EQ(BuyManager::canBuyCount(figures("10.00", ""), 78000, 7.8), 2000);
  // No price: the form keeps its figure; a price worth nothing buys nothing.
  EXPECT_EQ(BuyManager::canBuyCount(figures("", ""), 100000, 1), std::nullopt);
  // A typed 0 is a known price, so the answer is the number 0. The blank price just above gives
  // nullopt instead, and a caller must keep the two apart.
  EXPECT_EQ(BuyManager::canBuyCount(figures("0", ""), 100000, 1), 0);
  OrderFigures noRules = figures("10.00", "");
  // Without rules there is no hand, minimum or margin rate to calculate with, so the result is
  // nullopt even though the price and the cash are valid.
  noRules.rules.reset();
  EXPECT_EQ(BuyManager::canBuyCount(noRules, 100000, 1), std::nullopt);
}

// The ratio is a percentage: 1,000 x 10.00 x 1 x 50 / 100 = 5,000, and at a rate of 7.8 it is
// 39,000. The margin rate of 0.5 in the rules is not applied as well, or the first figure would be
// 2,500. A blank price or quantity gives 0.
TEST(BuyMaximum, MarginIsQuantityTimesPriceTimesRateTimesRatio) {
  EXPECT_DOUBLE_EQ(BuyManager::marginAmount(figures("10.00", "1,000"), 1, 50), 5000);
  EXPECT_DOUBLE_EQ(BuyManager::marginAmount(figures("10.00", "1,000"), 7.8, 50), 39000);
  EXPECT_DOUBLE_EQ(BuyManager::marginAmount(figures("", "1,000"), 1, 50), 0);
  EXPECT_DOUBLE_EQ(BuyManager::marginAmount(figures("10.00", ""), 1, 50), 0);
}

// One row of the table for canBuyCount. The expected value is a plain number while the method
// returns an optional, so a nullopt fails the comparison; the cases with an unknown result are in
// the test above.
struct MaximumCase {
  const char* name;
  OrderFigures figures;
  double available;
  double buyRate;
  qint64 expected;
};

class BuyMaximumTest : public ::testing::TestWithParam<MaximumCase> {};

TEST_P(BuyMaximumTest, IsWhatTheCashCoversNeverMore) {
  const MaximumCase& c = GetParam();
  EXPECT_EQ(BuyManager::canBuyCount(c.figures, c.available, c.buyRate), c.expected);
}

// Takes the rules by value and changes the margin rate in that copy. marginOf(1, rules(1, 1))
// gives rules where the whole price is paid in cash and single shares can be bought, which makes
// the rounding visible to one share.
MinChangeModel marginOf(double rate, MinChangeModel r = rules()) {
  r.rate = rate;
  return r;
}

// Each figure is cash / margin rate / (price x currency rate), cut down to hands and then held to
// the limits. 3.49 / 0.5 / 0.07 is 99.7 shares, below the minimum of 100, so 0. 69.99 / 0.07 is
// 999.86, so 999. In USD one share costs 0.30 x 7.8 = 2.34, exactly the cash given. The last
// argument turns the name field into the test's name, so names must be unique and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, BuyMaximumTest,
    ::testing::Values(
        // 100 shares at 0.07 with half of it in margin: 3.50 covers exactly
        // one minimum lot (in doubles 3.5 / 0.5 / 0.07 is 99.999..., below it).
        MaximumCase{"CashCoversExactlyOneMinimumLot", figures("0.07", ""), 3.50, 1, 100},
        MaximumCase{"ACentLessCoversNoLot", figures("0.07", ""), 3.49, 1, 0},
        MaximumCase{"CashCoversExactlyOneLotAtTenDollars", figures("10.00", ""), 500, 1, 100},
        // Rules without a margin rate (0) take the whole price from the cash.
        MaximumCase{"MarginRateZeroCountsAsFullCash", figures("10.00", "", marginOf(0)), 100000, 1, 10000},
        MaximumCase{"MarginRateZeroExactlyOneLot", figures("0.07", "", marginOf(0)), 7, 1, 100},
        // Lot 1: every share the cash covers, and not one more.
        MaximumCase{"LotOneTakesEveryCoveredShare", figures("0.07", "", marginOf(1, rules(1, 1))), 70, 1, 1000},
        MaximumCase{"LotOneNeverBeyondTheCash", figures("0.07", "", marginOf(1, rules(1, 1))), 69.99, 1, 999},
        MaximumCase{"LotOneInUsd", figures("0.30", "", marginOf(1, rules(1, 1))), 2.34, 7.8, 1},
        MaximumCase{"CapAtTheLargestOrderExactly", figures("1.00", ""), 50000, 1, 100000}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Shortcuts, steppers, amount line ---------------------------------------

TEST(Shortcuts, TakeTheirShareCutToHands) {
  // The second argument is the index of the shortcut, not a divisor: 0 takes the whole quantity, 1
  // half of it and 2 a third.
  EXPECT_EQ(OrderRules::partOf(100, 2, 100), 100);   // a third of one hand: one hand
  EXPECT_EQ(OrderRules::partOf(1000, 1, 100), 500);
  EXPECT_EQ(OrderRules::partOf(250, 0, 100), 200);
  // Half of 250 is 125, which is cut to one hand. The cut comes after the division: cutting 250 to
  // 200 first would give the same here, but the share itself need not be a whole hand.
  EXPECT_EQ(OrderRules::partOf(250, 1, 100), 100);
  // A share smaller than a hand is raised to one hand, so the result can be larger than the
  // quantity passed in, here 100 from 50. Callers that need a bound must apply it themselves.
  EXPECT_EQ(OrderRules::partOf(50, 3, 100), 100);
  // Zero is exempt from that raise: with nothing to take from, the shortcut gives 0 and not one
  // hand.
  EXPECT_EQ(OrderRules::partOf(0, 0, 100), 0);
}

// One press of a quantity button, on the buy or the sell form.
struct StepCase {
  const char* name;
  bool buy;
  const char* num;
  // Read for sell rows; buy rows carry 0 here because BuyManager::numberStep takes no holding.
  qint64 sellable;
  bool up;
  const char* expected;
  // The message that comes with a successful step that was stopped at a bound. It is separate from
  // the refusal passed out through the pointer, which belongs to a step that could not be made at
  // all.
  OrderVerdict toast;
};

class QuantityStepTest : public ::testing::TestWithParam<StepCase> {};

// A step over a bound is not refused: the method returns the bound as the new text and the reason
// as the toast.
TEST_P(QuantityStepTest, MovesOneHandWithinTheBounds) {
  const StepCase& c = GetParam();
  OrderVerdict refused;
  const auto step = c.buy ? BuyManager::numberStep(figures("1.00", c.num), c.up, &refused)
                          : SellManager::numberStep(figures("1.00", c.num), c.sellable, c.up, &refused);
  // ASSERT and not EXPECT, because the lines below dereference the optional and must not run when
  // it is empty.
  ASSERT_TRUE(step.has_value());
  EXPECT_EQ(step->text, QString::fromLatin1(c.expected));
  EXPECT_EQ(step->toast, c.toast);
}

// The step is one hand, then the result is pulled back to the bounds. Buying down from 150 reaches
// 50, so 100 is shown. Selling up from 2,300 reaches 2,400, so the odd holding of 2,350 is shown.
// With 60 shares held, the lower bound is the holding itself and not the minimum of 100. With
// 250,000 held, the largest order is the tighter bound, so its message appears. The text has
// thousands separators, the message arguments have none.
INSTANTIATE_TEST_SUITE_P(
    Table, QuantityStepTest,
    ::testing::Values(
        StepCase{"BuyUp", true, "1,000", 0, true, "1,100", {}},
        StepCase{"BuyUpAtMaximum", true, "100,000", 0, true, "100,000", refusal("最高委托x股", {"100000"})},
        StepCase{"BuyDownBelowMinimum", true, "150", 0, false, "100", refusal("最低委托x股", {"100"})},
        StepCase{"SellUpPastSellable", false, "2,300", 2350, true, "2,350", refusal("最高可卖x股", {"2350"})},
        StepCase{"SellDownToMinimum", false, "150", 2350, false, "100", refusal("最低委托x股", {"100"})},
        StepCase{"SellDownBelowSmallSellable", false, "60", 60, false, "60", refusal("最低委托x股", {"60"})},
        StepCase{"SellUpPastMaximum", false, "100,000", 250000, true, "100,000",
                 refusal("最高委托x股", {"100000"})},
        // Landing exactly on a bound is a plain step, without a toast.
        StepCase{"BuyUpToExactlyTheMaximum", true, "99,900", 0, true, "100,000", {}},
        StepCase{"BuyDownToExactlyTheMinimum", true, "200", 0, false, "100", {}},
        StepCase{"SellUpToExactlyTheSellable", false, "2,250", 2350, true, "2,350", {}},
        StepCase{"SellUpToExactlyTheMaximum", false, "99,900", 250000, true, "100,000", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// When a figure needed for the step is missing, the result is empty and the reason is written to
// the pointer. The same variable serves all the calls, so each comparison must stay directly after
// the call it checks. The first figures have a price and a quantity, which leaves the missing
// rules as the one possible reason.
TEST(Steppers, RefuseWithoutRulesOrText) {
  OrderVerdict refused;
  OrderFigures noRules = figures("1.00", "100");
  noRules.rules.reset();
  EXPECT_FALSE(OrderRules::priceStep(noRules, true, &refused));
  EXPECT_EQ(refused, refusal("请选择股票"));
  EXPECT_FALSE(OrderRules::priceStep(figures("", "100"), true, &refused));
  EXPECT_EQ(refused, refusal("请输入交易价格"));
  // Each stepper asks for the field it moves: a blank quantity stops this one, while the price
  // steps below work with the quantity left blank.
  EXPECT_FALSE(BuyManager::numberStep(figures("1.00", ""), true, &refused));
  EXPECT_EQ(refused, refusal("请输入交易数量"));
  EXPECT_FALSE(SellManager::numberStep(noRules, 100, true, &refused));
  EXPECT_EQ(refused, refusal("请选择股票"));
}

// 9.99 + 0.01 gives 10.00, shown with the two decimals of the stock, and 10.05 - 0.05 gives 10.00.
// The caret goes to the start of the field after a step down and not after a step up.
TEST(Steppers, PriceMovesByTheStepOfItsBandAndStaysAboveZero) {
  OrderVerdict refused;
  auto up = OrderRules::priceStep(figures("9.99", ""), true, &refused);
  EXPECT_EQ(up->text, QStringLiteral("10.00"));
  EXPECT_FALSE(up->caretAtStart);
  auto band = OrderRules::priceStep(figures("10.05", ""), false, &refused);
  EXPECT_EQ(band->text, QStringLiteral("10.00"));
  EXPECT_TRUE(band->caretAtStart);
  // Down from one step: refused, the price stays.
  auto floor = OrderRules::priceStep(figures("0.010", "", rules(), 3), false, &refused);
  // One step below 0.010 would be 0, so the result holds the old text, still with three decimals,
  // and the reason is in the toast. A caller can therefore write the text back to the field
  // without looking at the toast first.
  EXPECT_EQ(floor->text, QStringLiteral("0.010"));
  EXPECT_EQ(floor->toast, refusal("价格必须大于0"));
}

// One press of a price button. digits is the number of decimals the new price is shown with, so
// the expected text depends on it: 10.020 with three, 20.05 with two.
struct PriceStepCase {
  const char* name;
  const char* price;
  int digits;
  bool up;
  const char* expected;
  OrderVerdict toast;
};

class PriceStepTest : public ::testing::TestWithParam<PriceStepCase> {};

// Hong Kong's price steps: every price the stepper offers is one the
// market takes.
const QString kHongKongSteps = QStringLiteral("0,0.25,0.001;0.25,0.5,0.005;0.5,10,0.01;10,20,0.02;20,100,0.05");

TEST_P(PriceStepTest, LandsOnAStepOfTheBandItReaches) {
  const PriceStepCase& c = GetParam();
  MinChangeModel hk = rules();
  // Replaces the two simple bands with five, so that steps of different size meet at 0.25, 0.5, 10
  // and 20.
  hk.minUnitStr = kHongKongSteps;
  OrderVerdict refused;
  const auto step = OrderRules::priceStep(figures(c.price, "", hk, c.digits), c.up, &refused);
  ASSERT_TRUE(step.has_value());
  EXPECT_EQ(step->text, QString::fromLatin1(c.expected));
  // The caret follows the direction of the press alone; it is at the start even when the step down
  // was stopped above zero.
  EXPECT_EQ(step->caretAtStart, !c.up);
  EXPECT_EQ(step->toast, c.toast);
  // Being stopped at the smallest price counts as a step with a toast, so the refusal stays empty
  // in all these rows.
  EXPECT_FALSE(refused);
}

// A boundary price steps up by the finer step and is then moved up to a step of the band it lands
// in: 10.00 + 0.01 is 10.01, which becomes 10.02. Going down from 0.250 the finer step applies, so
// 0.249 and not 0.245. From 20.03, off the 0.05 step, the next prices are 20.05 and 20.00; adding
// or subtracting 0.05 would give 20.08 and 19.98, which are off the step too.
INSTANTIATE_TEST_SUITE_P(
    Table, PriceStepTest,
    ::testing::Values(
        PriceStepCase{"UpWithinABand", "2.97", 2, true, "2.98", {}},
        PriceStepCase{"DownWithinABand", "3.00", 2, false, "2.99", {}},
        // 10.00 still steps by 0.01, but 10.01 lies where the step is 0.02.
        PriceStepCase{"UpIntoACoarserBand", "10.00", 3, true, "10.020", {}},
        PriceStepCase{"DownOutOfACoarserBand", "10.02", 3, false, "10.000", {}},
        PriceStepCase{"UpAtTheQuarter", "0.250", 3, true, "0.255", {}},
        PriceStepCase{"DownAtTheQuarter", "0.250", 3, false, "0.249", {}},
        PriceStepCase{"UpIntoTheTopBand", "20.00", 2, true, "20.05", {}},
        // A typed price off the step moves to the neighbouring step.
        PriceStepCase{"UpFromOffTheStep", "20.03", 2, true, "20.05", {}},
        PriceStepCase{"DownFromOffTheStep", "20.03", 2, false, "20.00", {}},
        PriceStepCase{"DownFromTheSmallestStep", "0.001", 3, false, "0.001", refusal("价格必须大于0")}),
    [](const auto& info) { return std::string(info.param.name); });

// The amount is price x quantity, shown with the decimals of the stock: 10.000 x 1,000 =
// 10,000.000 USD, and x 7.8 = 78,000.000 HKD. The comparison is on the exact text, including the
// two spaces before the bracket.
TEST(AmountLine, ShowsTheHkdValueForAnotherCurrency) {
  OrderFigures usd = figures("10.000", "1,000", rules(), 3);
  EXPECT_EQ(OrderRules::amountLine(usd, QStringLiteral("USD"), 7.8),
            QStringLiteral("10,000.000 USD  (≈ 78,000.000 HKD)"));
  // In HKD there is no second value to show, so the bracket is left out; the space after the
  // currency remains.
  EXPECT_EQ(OrderRules::amountLine(usd, QStringLiteral("HKD"), 1), QStringLiteral("10,000.000 HKD "));
  // At a rival level the rival price counts, not the typed one.
  usd.priceIndex = 1;
  // priceIndex 1 switches from the typed price to the rival prices, and marketIndex 1 picks the
  // second of them: 11 x 1,000 = 11,000. With the first it would be 9,000. The figures are changed
  // in place, so the last check below uses the rival price too.
  usd.marketIndex = 1;
  usd.rivalPrice1 = 9;
  usd.rivalPrice2 = 11;
  EXPECT_EQ(OrderRules::amountLine(usd, QStringLiteral("HKD"), 1), QStringLiteral("11,000.000 HKD "));
  // Without the rate the HKD value is unknown, never the amount itself.
  EXPECT_EQ(OrderRules::amountLine(usd, QStringLiteral("USD"), std::nullopt),
            QStringLiteral("11,000.000 USD  (≈ -- HKD)"));
}

// A Chinese unit is attached directly to the number and a Latin word is set off by a space. With
// no unit the quantity stands alone, without a trailing space.
TEST(SharesText, AWordForUnitStandsApartFromTheQuantity) {
  EXPECT_EQ(OrderRules::sharesText(QStringLiteral("1,000"), QStringLiteral("股")), QStringLiteral("1,000股"));
  EXPECT_EQ(OrderRules::sharesText(QStringLiteral("1,000"), QStringLiteral("shares")), QStringLiteral("1,000 shares"));
  EXPECT_EQ(OrderRules::sharesText(QStringLiteral("200"), QString()), QStringLiteral("200"));
}

// The key is made of the currency and the side, as in RATE_USD_HKD_STOCK_BUY, and the value
// arrives as text. The flag is true for a buy. The sides do not stand in for each other: with only
// the USD buy rate in the map, the USD sell rate is unknown.
TEST(Rates, ComeFromTheStartUpMapByCurrencyAndSide) {
  RateMap rates;
  rates.putIfAbsent(QStringLiteral("RATE_USD_HKD_STOCK_BUY"), RateInfo{QStringLiteral("RATE_USD_HKD_STOCK_BUY"), "7.85"});
  rates.putIfAbsent(QStringLiteral("RATE_CNY_HKD_STOCK_SELL"), RateInfo{QStringLiteral("RATE_CNY_HKD_STOCK_SELL"), "1.08"});
  rates.putIfAbsent(QStringLiteral("RATE_CNY_HKD_STOCK_BUY"), RateInfo{QStringLiteral("RATE_CNY_HKD_STOCK_BUY"), ""});
  EXPECT_EQ(OrderRules::rateToHkd("USD", true, rates), 7.85);
  EXPECT_EQ(OrderRules::rateToHkd("CNY", false, rates), 1.08);
  // HKD needs no entry in the map, since an amount in HKD is already in the target currency.
  EXPECT_EQ(OrderRules::rateToHkd("HKD", true, rates), 1.0);
  EXPECT_EQ(OrderRules::rateToHkd("EUR", true, rates), 1.0);
  // A rate the house did not give, or gave empty, is unknown, never 1.
  EXPECT_EQ(OrderRules::rateToHkd("USD", false, rates), std::nullopt);
  EXPECT_EQ(OrderRules::rateToHkd("CNY", true, rates), std::nullopt);
  EXPECT_EQ(OrderRules::rateToHkd("USD", true, RateMap()), std::nullopt);
}

// ---- Buy checks --------------------------------------------------------------

struct JudgeCase {
  // Used as the row's test name in both the buy and the sell table, so it has to be unique within
  // each table.
  const char* name;
  OrderFigures figures;
  // canBuyCount for a buy (none: unknown for want of a rate), sellable for
  // a sell.
  std::optional<qint64> limit;
  // An empty verdict means the order passes every check.
  OrderVerdict expected;
  // Read by the sell test alone. It stands last and has a default, so rows that do not concern
  // lending can leave it out.
  bool lending = false;
};

// Lets a row of a table change its figures inside an expression. The figures are taken by value,
// so the change stays within that row.
OrderFigures with(OrderFigures f, const std::function<void(OrderFigures&)>& change) {
  change(f);
  return f;
}

class BuyJudgeTest : public ::testing::TestWithParam<JudgeCase> {};

// Several rows break more than one rule, so the expected message also fixes the order of the
// checks. Moving a check in buyOrderJudge can fail a row even though the order is still refused.
TEST_P(BuyJudgeTest, RefusesWithTheFirstFailingRule) {
  const JudgeCase& c = GetParam();
  EXPECT_EQ(BuyManager::buyOrderJudge(c.figures, c.limit), c.expected);
}

// For the form before a stock is chosen. The three changes below write through f.rules, so they
// must not be applied after this one.
const auto noRules = [](OrderFigures& f) { f.rules.reset(); };
const auto closed = [](OrderFigures& f) { f.rules->isTradeTime = 0; };
// A trading state of 2 admits an order only when qifiState is set as well; without it the message
// is the same as for a closed market.
const auto qfiiOnly = [](OrderFigures& f) { f.rules->isTradeTime = 2; };
// Stock type 5 has its own minimum of 200 and its own message, and above that minimum any quantity
// is allowed, so 250 passes although the hand is still 100.
const auto star = [](OrderFigures& f) {
  f.rules->stockType = 5;
  f.rules->minValue = 200;
};

// Worked cases: 0.001 at two decimals rounds to 0.00 and is refused as a zero price, before the
// check on decimals that stops 1.005. 10.00 x 100,000 is exactly 1,000,000 and passes; 10.01 gives
// 1,001,000 and is refused for the amount, although it is also off the 0.05 step, so the amount is
// checked before the step. 1,100 shares with 1,000 affordable names the affordable figure, not the
// largest order.
INSTANTIATE_TEST_SUITE_P(
    Table, BuyJudgeTest,
    ::testing::Values(
        JudgeCase{"NoStock", with(figures("1", "100"), noRules), 1000, refusal("请选择股票")},
        JudgeCase{"Closed", with(figures("1", "100"), closed), 1000, refusal("当前时间段不可交易")},
        JudgeCase{"QfiiOnlyWithoutQfii", with(figures("1", "100"), qfiiOnly), 1000, refusal("当前时间段不可交易")},
        JudgeCase{"QfiiOnlyWithQfii",
                  with(figures("1", "100"), [](OrderFigures& f) { f.rules->isTradeTime = 2; f.rules->qifiState = 1; }),
                  1000, {}},
        JudgeCase{"NoPrice", figures("", "100"), 1000, refusal("请输入交易价格")},
        JudgeCase{"NoQuantity", figures("1", ""), 1000, refusal("请输入交易数量")},
        JudgeCase{"PriceZero", figures("0.001", "100"), 1000, refusal("交易价格不能为0")},
        JudgeCase{"AboveMaximum", figures("1", "100,100"), 1000000, refusal("最高委托x股", {"100000"})},
        JudgeCase{"AmountAboveLimit", figures("12.50", "100,000", rules(100, 100, 1000000)), 1000000,
                  refusal("委托金额高于", {"1000000"})},
        JudgeCase{"AmountAtLimit", figures("10.00", "100,000", rules(100, 100, 1000000)), 1000000, {}},
        JudgeCase{"AmountACentAbove", figures("10.01", "100,000", rules(100, 100, 1000000)), 1000000,
                  refusal("委托金额高于", {"1000000"})},
        JudgeCase{"StarBelowMinimum", with(figures("1", "150"), star), 1000, refusal("科创板最低委托", {"200"})},
        JudgeCase{"StarOddLot", with(figures("1", "250"), star), 1000, {}},
        JudgeCase{"BelowMinimum", figures("1", "50"), 1000, refusal("最低委托x股", {"100"})},
        JudgeCase{"OddLot", figures("1", "150"), 1000, refusal("数量需为整数倍", {"100"})},
        JudgeCase{"AboveWhatThePrincipalBuys", figures("1", "1,100"), 1000, refusal("最高委托x股", {"1000"})},
        JudgeCase{"Passes", figures("1", "1,000"), 1000, {}},
        JudgeCase{"RivalSecondLevelCountsForTheAmount",
                  with(figures("", "100,000", rules(100, 100, 1000000)),
                       [](OrderFigures& f) {
                         // The price text is blank here, which is no fault at a rival level.
                         f.priceIndex = 1;
                         f.marketIndex = 1;
                         f.rivalPrice1 = 9;
                         // 11 x 100,000 = 1,100,000 is over the limit, while the first level at 9
                         // would give 900,000 and pass. The row fails if the wrong level is used.
                         f.rivalPrice2 = 11;
                       }),
                  1000000, refusal("委托金额高于", {"1000000"})},
        JudgeCase{"ExactlyTheMaximum", figures("1", "100,000"), 100000, {}},
        // Without the rate nothing says how much the principal buys: refused
        // with its own message, after the rules that need no rate.
        JudgeCase{"RateUnknown", figures("1", "1,000"), std::nullopt, refusal("缺少汇率，暂不能提交")},
        JudgeCase{"RateUnknownAfterTheRulesThatNeedNone", figures("1", "150"), std::nullopt,
                  refusal("数量需为整数倍", {"100"})},
        // At a rival level the server prices the order: rival prices of 0 (no
        // quote yet) are no price of 0, and the order goes on.
        JudgeCase{"RivalFirstLevelAtZero",
                  with(figures("", "1,000"), [](OrderFigures& f) { f.priceIndex = 1; }), 1000, {}},
        JudgeCase{"RivalSecondLevelAtZero",
                  with(figures("0", "1,000"),
                       [](OrderFigures& f) {
                         // The typed 0 is still in the field but does not count once a rival level
                         // is chosen, so the check for a zero price must look at priceIndex first.
                         f.priceIndex = 1;
                         f.marketIndex = 1;
                       }),
                  1000, {}},
        JudgeCase{"ExactlyWhatThePrincipalBuys", figures("1", "1,100"), 1100, {}},
        // At the best ask with no ask in the book the order is worth the last
        // price, not nothing: the amount limit still holds.
        JudgeCase{"BestAskWithTheAskSideEmpty",
                  with(figures("", "100,000", rules(100, 100, 1000000)),
                       [](OrderFigures& f) {
                         f.priceIndex = 1;
                         // With five empty levels both rival prices have to come from the last
                         // price of 12.5, and 12.5 x 100,000 = 1,250,000 exceeds the limit. If
                         // they stayed 0, the order would pass as in the rows above.
                         std::tie(f.rivalPrice1, f.rivalPrice2) = OrderRules::rivalPrices({0, 0, 0, 0, 0}, 12.5, 2);
                       }),
                  1000000, refusal("委托金额高于", {"1000000"})},
        // Prices the market does not take: off the step of their band, or
        // finer than the stock's prices.
        JudgeCase{"PriceOffTheStepOfItsBand", figures("10.01", "100"), 1000, refusal("价格需为整数倍", {"0.05"})},
        JudgeCase{"PriceOnTheBandBoundary", figures("10.00", "100"), 1000, {}},
        JudgeCase{"PriceOnTheCoarserStep", figures("10.05", "100"), 1000, {}},
        JudgeCase{"PriceWithTooManyDecimals", figures("1.005", "100"), 1000, refusal("价格小数位数", {"2"})},
        JudgeCase{"PriceWithTrailingZeros", figures("1.000", "100"), 1000, {}},
        JudgeCase{"PriceOffAThreeDecimalStep",
                  with(figures("0.253", "100", rules(), 3),
                       [](OrderFigures& f) { f.rules->minUnitStr = QStringLiteral("0,0.25,0.001;0.25,0.5,0.005"); }),
                  1000, refusal("价格需为整数倍", {"0.005"})}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Sell checks ---------------------------------------------------------------

class SellJudgeTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(SellJudgeTest, RefusesWithTheFirstFailingRule) {
  const JudgeCase& c = GetParam();
  // The sell check takes a plain number, so a row without a limit would count as holding nothing.
  // All the sell rows give one.
  EXPECT_EQ(SellManager::sellOrderJudge(c.figures, c.limit.value_or(0), c.lending), c.expected);
}

// A holding below the minimum order can be sold only as a whole: of 60 shares, both 50 and 100 are
// refused with 60. Above the largest order the message names the smaller of that order and the
// holding: 100,000 when 120,000 are held, 3,000 when 3,000 are held. For an odd lot the message
// depends on the holding: 2,350 of 2,350 gets the odd-lot text, but with lending, or as 150 out of
// 2,400, it gets the text asking for multiples of 100.
INSTANTIATE_TEST_SUITE_P(
    Table, SellJudgeTest,
    ::testing::Values(
        JudgeCase{"NoStock", with(figures("1", "100"), noRules), 100, refusal("请选择股票")},
        JudgeCase{"Closed", with(figures("1", "100"), closed), 100, refusal("当前时间段不可交易")},
        JudgeCase{"NoPrice", figures("", "100"), 100, refusal("请输入交易价格")},
        JudgeCase{"NoQuantity", figures("1", ""), 100, refusal("请输入交易数量")},
        // Refused as a buy at 0 is: the shares would go for nothing.
        JudgeCase{"PriceZero", figures("0", "100"), 100, refusal("交易价格不能为0")},
        JudgeCase{"NothingToSell", figures("1", "100"), 0, refusal("最高可卖x股", {"0"})},
        JudgeCase{"AboveMaximum", figures("1", "150,000"), 120000, refusal("最高可卖x股", {"100000"})},
        JudgeCase{"AmountAtLimit", figures("10.00", "100,000", rules(100, 100, 1000000)), 200000, {}},
        JudgeCase{"AmountACentAbove", figures("10.01", "100,000", rules(100, 100, 1000000)), 200000,
                  refusal("委托金额高于", {"1000000"})},
        JudgeCase{"SmallHoldingAllOfIt", figures("1", "60"), 60, {}},
        JudgeCase{"SmallHoldingLess", figures("1", "50"), 60, refusal("数量需为", {"60"})},
        JudgeCase{"SmallHoldingMore", figures("1", "100"), 60, refusal("数量需为", {"60"})},
        JudgeCase{"AboveSellable", figures("1", "2,400"), 2350, refusal("最高可卖x股", {"2350"})},
        JudgeCase{"StarAnyQuantityAboveMinimum", with(figures("1", "201"), star), 1000, {}},
        JudgeCase{"StarBelowMinimum", with(figures("1", "150"), star), 1000, refusal("科创板最低委托", {"200"})},
        JudgeCase{"BelowMinimum", figures("1", "50"), 2350, refusal("最低委托x股", {"100"})},
        JudgeCase{"WholeHandsOfAnOddHolding", figures("1", "2,300"), 2350, {}},
        JudgeCase{"OddLotOfAnOddHolding", figures("1", "2,350"), 2350, refusal("零股只可在", {"100"})},
        JudgeCase{"LendingWholeHands", figures("1", "2,300"), 2350, {}, true},
        JudgeCase{"LendingOddLot", figures("1", "2,350"), 2350, refusal("数量需为", {"100"}), true},
        JudgeCase{"OddLotOfARoundHolding", figures("1", "150"), 2400, refusal("数量需为", {"100"})},
        JudgeCase{"StarSellOfExactlyItsMinimum", with(figures("1", "200"), star), 1000, {}},
        JudgeCase{"StarSellOfExactlyItsMinimumFromAnOddHolding", with(figures("1", "200"), star), 250, {}},
        // Above the largest order, the message names the holding when less is held.
        JudgeCase{"AboveMaximumNamesTheSmallerHolding", figures("1", "150,000"), 3000, refusal("最高可卖x股", {"3000"})},
        JudgeCase{"AboveTheHoldingNamesIt", figures("1", "3,100"), 3000, refusal("最高可卖x股", {"3000"})},
        JudgeCase{"ExactlyTheHolding", figures("1", "3,000"), 3000, {}},
        // Rival prices of 0 are the server's to fill, not a price of 0.
        JudgeCase{"RivalFirstLevelAtZero",
                  with(figures("", "1,000"), [](OrderFigures& f) { f.priceIndex = 1; }), 3000, {}},
        JudgeCase{"RivalSecondLevelAtZero",
                  with(figures("0", "1,000"),
                       [](OrderFigures& f) {
                         f.priceIndex = 1;
                         f.marketIndex = 1;
                       }),
                  3000, {}},
        JudgeCase{"BestBidWithTheBidSideEmpty",
                  with(figures("", "100,000", rules(100, 100, 1000000)),
                       [](OrderFigures& f) {
                         f.priceIndex = 1;
                         // An empty list is treated like a book of zeros: the last price of 12.5
                         // is used and the amount limit still applies to a sale.
                         std::tie(f.rivalPrice1, f.rivalPrice2) = OrderRules::rivalPrices({}, 12.5, 2);
                       }),
                  200000, refusal("委托金额高于", {"1000000"})},
        JudgeCase{"PriceOffTheStepOfItsBand", figures("10.03", "100"), 1000, refusal("价格需为整数倍", {"0.05"})},
        JudgeCase{"SmallHoldingAllOfItOffTheStep", figures("10.03", "60"), 60, refusal("价格需为整数倍", {"0.05"})}),
    [](const auto& info) { return std::string(info.param.name); });

// No position at all and a short position both count as 0 before the lending quantity is added;
// adding -300 to 500 would give 200. The proposed quantity stays within what can be ordered: a
// holding of 60 is proposed whole, 250,000 is cut to the largest order of 100,000, and with
// nothing to sell it is 0.
TEST(Sellable, IsTheClosableQuantityPlusLendingAndProposesADefault) {
  EXPECT_EQ(SellManager::sellable(std::nullopt, 0, true), 0);
  EXPECT_EQ(SellManager::sellable(std::nullopt, 500, true), 500);
  EXPECT_EQ(SellManager::sellable(-300, 500, true), 500);  // a short position counts 0
  EXPECT_EQ(SellManager::sellable(2350, 0, true), 2350);
  EXPECT_EQ(SellManager::defaultQuantity(2350, rules()), 100);
  EXPECT_EQ(SellManager::defaultQuantity(60, rules()), 60);
  EXPECT_EQ(SellManager::defaultQuantity(250000, rules()), 100000);
  EXPECT_EQ(SellManager::defaultQuantity(0, rules()), 0);
}

// With permission 6,600 + 50,000 = 56,600 can be sold; without it the quota is dropped and just
// the holding counts. The three rows without shares check that the quota alone does not make
// anything sellable.
TEST(Sellable, CountsTheLendingQuotaOnlyForAUserAllowedToSellShort) {
  struct Case {
    const char* name;
    std::optional<qint64> held;
    qint64 lending;
    bool allowed;
    qint64 expected;
  };
  const Case cases[] = {
      {"HeldWithoutPermission", 6600, 50000, false, 6600},
      {"HeldWithPermission", 6600, 50000, true, 56600},
      {"ClosedPositionWithoutPermission", 0, 50000, false, 0},
      {"NoPositionWithoutPermission", std::nullopt, 50000, false, 0},
      {"ShortPositionWithoutPermission", -300, 50000, false, 0},
  };
  // The loop runs inside a single test, so the name is added to the message to show which row
  // failed; EXPECT lets the remaining rows run.
  for (const Case& c : cases) EXPECT_EQ(SellManager::sellable(c.held, c.lending, c.allowed), c.expected) << c.name;
}

// ---- Algorithmic window --------------------------------------------------------

QDateTime today(int hour, int minute) { return QDateTime(QDate(2026, 3, 16), QTime(hour, minute)); }
// The window's bounds reach the rules as text in this format, while the current time is passed as
// a QDateTime. Both come from the same fixed day, so the results do not depend on when the tests
// run.
QString text(int hour, int minute) { return today(hour, minute).toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

struct WindowCase {
  const char* name;
  // Type 3 is the one that needs a trigger price; the rows of types 1 and 2 leave it blank and are
  // judged on the times alone.
  int typeIndex;
  const char* trigger;
  QString start;
  QString end;
  // Type 3 is held to the A-share hours, with the midday break and the earlier close. The rows
  // named Other use types 1 and 2.
  int stockType;
  // The current time is part of the row because the start is compared with it; the rules are given
  // the time and need not read the clock.
  QDateTime now;
  OrderVerdict expected;
};

class AlgoWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(AlgoWindowTest, RefusesWithTheFirstFailingCheck) {
  const WindowCase& c = GetParam();
  EXPECT_EQ(OrderRules::algoWindowJudge(c.typeIndex, QString::fromLatin1(c.trigger), c.start, c.end, c.stockType, c.now),
            c.expected);
}

// The latest end is 14:55 for A shares and 15:55 for the others, both inclusive. A window from
// 11:35 to 12:55 lies in the midday break and so has no trading minute. Equal start and end give
// different messages: too short for A shares, end not after start for the others. The start must
// be strictly later than now, so 10:00 at 10:00 is refused. When start, end and now are all 15:55,
// the message about the current time comes first; an end before the start is reported ahead of the
// latest end.
INSTANTIATE_TEST_SUITE_P(
    Table, AlgoWindowTest,
    ::testing::Values(
        WindowCase{"TriggerWithoutPrice", 3, "", text(10, 0), text(11, 0), 1, today(9, 0), refusal("请输入触发价")},
        WindowCase{"AShareBeforeOpening", 1, "", text(9, 20), text(11, 0), 3, today(9, 0),
                   refusal("开始时间不能早于连续竞价开盘时间！")},
        WindowCase{"AShareMiddayBreakOnly", 1, "", text(11, 35), text(12, 55), 3, today(9, 0),
                   refusal("所选时间段连续竞价时长不能少于1分钟！")},
        WindowCase{"AShareFullDay", 1, "", text(9, 30), text(14, 55), 3, today(9, 0), {}},
        WindowCase{"AShareTooLate", 2, "", text(9, 30), text(14, 56), 3, today(9, 0),
                   refusal("结束时间最迟为收盘前5分钟！")},
        WindowCase{"AShareEmptyWindow", 1, "", text(10, 0), text(10, 0), 3, today(9, 0),
                   refusal("所选时间段连续竞价时长不能少于1分钟！")},
        WindowCase{"OtherBeforeOpening", 1, "", text(8, 59), text(10, 0), 1, today(8, 0),
                   refusal("开始时间不能早于连续竞价开盘时间！")},
        WindowCase{"OtherLatestEnd", 1, "", text(10, 0), text(15, 55), 1, today(9, 0), {}},
        WindowCase{"OtherTooLate", 1, "", text(10, 0), text(15, 56), 1, today(9, 0),
                   refusal("结束时间最迟为收盘前5分钟！")},
        WindowCase{"OtherEmptyWindow", 2, "", text(10, 0), text(10, 0), 2, today(9, 0),
                   refusal("结束时间须晚于开始时间！")},
        WindowCase{"OtherOneMinuteWindow", 2, "", text(10, 0), text(10, 1), 2, today(9, 0), {}},
        // The default windows offered just before the close.
        WindowCase{"OtherDefaultPastTheEnd", 1, "", text(15, 57), text(15, 55), 1, today(15, 54),
                   refusal("结束时间不能比开始时间早!")},
        WindowCase{"AShareDefaultPastTheEnd", 1, "", text(14, 56), text(14, 55), 3, today(14, 53),
                   refusal("结束时间不能比开始时间早!")},
        WindowCase{"OtherDefaultAtTheEnd", 1, "", text(15, 55), text(15, 55), 1, today(15, 55),
                   refusal("开始时间须晚于当前时间！")},
        WindowCase{"StartAlreadyPassed", 1, "", text(10, 0), text(11, 0), 1, today(10, 0),
                   refusal("开始时间须晚于当前时间！")},
        WindowCase{"EndBeforeStart", 3, "12.5", text(11, 0), text(10, 0), 1, today(9, 0),
                   refusal("结束时间不能比开始时间早!")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
