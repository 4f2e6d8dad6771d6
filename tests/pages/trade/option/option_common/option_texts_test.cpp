// The texts of the option lists and details, worked out from the records:
// amounts and their dashes, profit and loss, a quote's order flag, the date
// ranges, the page count and which detail lines show.
#include "pages/trade/option/option_common/option_texts.h"

#include <gtest/gtest.h>

#include "platform/translations.h"
#include "utils/translation/messages.h"

namespace {

using namespace OptionTexts;

// Passes hand-filled records to the functions of OptionTexts and compares the strings, flags and
// line lists that come back; no widget is created. Many checks run over tables of cases, with the
// inputs or a description streamed into the failure message. Detail pages are examined as lists of
// label keys and values, so a line's presence, place and text can be tested separately. The
// fixture installs the messages before it selects Chinese, the language the expected values are
// written in.
class OptionTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages::install();
    // The translations object is shared by the whole process, so the locale is set again for each
    // test.
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
  }
};

// Keeps the order of the lines, so a test can also compare positions with indexOf().
QStringList labelsOf(const QList<Line>& lines) {
  QStringList labels;
  for (const Line& line : lines) labels << line.labelKey;
  return labels;
}

QString valueOf(const QList<Line>& lines, const char* label) {
  for (const Line& line : lines)
    if (line.labelKey == QString::fromUtf8(label)) return line.value;
  return QStringLiteral("<none>");
}

TEST_F(OptionTextsTest, AmountsGroupTheirDigitsAndDashWhatIsMissing) {
  struct Case {
    const char* what;
    QString shown;
    const char* expected;
  };
  // The helpers treat missing values differently: grouped() reads an empty text as 0,
  // groupedOrDash() turns it into a dash, and orderAmount() also dashes a zero, even one sent as
  // "0.00". An amount that arrives with commas comes out grouped once, not twice. The enquiry
  // notional is already in units of 10,000, so 1000 gains the unit sign and is not multiplied.
  const Case cases[] = {
      {"notional, 0 decimals", grouped(QStringLiteral("2000000"), 0, QStringLiteral("CNY")), "2,000,000 CNY"},
      {"initial price, 4 decimals", grouped(12.5, 4, QStringLiteral("HKD")), "12.5000 HKD"},
      {"current price, 2 decimals", grouped(12.5, 2, QStringLiteral("HKD")), "12.50 HKD"},
      {"empty settlement counts as 0", grouped(QString(), 2, QString()), "0.00"},
      {"empty exercisable notional", groupedOrDash(QString(), 0, QStringLiteral("CNY")), "--"},
      {"order amount 0", orderAmount(QStringLiteral("0"), 0, QStringLiteral("CNY")), "--"},
      {"order amount empty", orderAmount(QString(), 0, QStringLiteral("CNY")), "--"},
      {"order amount absent", orderAmount(std::nullopt, 4, QStringLiteral("HKD")), "--"},
      {"deal price", orderAmount(QStringLiteral("12.3"), 4, QStringLiteral("HKD")), "12.3000 HKD"},
      {"order without currency", orderAmount(QStringLiteral("1000000"), 0, std::nullopt), "1,000,000"},
      {"income sent grouped", orderAmount(QStringLiteral("200,000.00"), 2, QStringLiteral("HKD")), "200,000.00 HKD"},
      {"income sent as a dash", orderAmount(QStringLiteral("--"), 2, QStringLiteral("HKD")), "--"},
      {"income sent grouped, 0", orderAmount(QStringLiteral("0.00"), 2, QStringLiteral("HKD")), "--"},
      {"enquiry notional in 10,000s", enquiryPrincipal(QStringLiteral("1000"), QStringLiteral("HKD")), "1,000万HKD"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, QString::fromUtf8(c.expected)) << c.what;
}

TEST_F(OptionTextsTest, ProfitIsDashedWhileAContractIsNotYetInForce) {
  struct Case {
    int status;
    const char* ykmoney;
    const char* expected;
  };
  // Statuses 1 and 6 hide the profit even when one was sent. The others show two decimals with the
  // sign kept, and an empty text counts as 0.00, not as a dash.
  const Case cases[] = {{1, "500", "--"},          {6, "500", "--"},       {2, "2000000.456", "2,000,000.46"},
                        {2, "", "0.00"},           {7, "-1234.5", "-1,234.50"}, {5, "0", "0.00"}};
  for (const Case& c : cases) {
    TradeOptionModel contract;
    contract.status = c.status;
    contract.ykmoney = QString::fromUtf8(c.ykmoney);
    EXPECT_EQ(positionProfit(contract), QString::fromUtf8(c.expected)) << c.status << " " << c.ykmoney;
  }
}

TEST_F(OptionTextsTest, AQuoteSaysWhetherItWasOrderedOnlyWhenItHasARate) {
  struct Case {
    const char* rate;
    int orderState;
    const char* expected;
  };
  // Without a rate the flag stays empty whatever the order state says. With one, 1 means yes, 2
  // means no and 0 shows nothing.
  const Case cases[] = {{"6.50%", 1, "是"}, {"6.50%", 2, "否"}, {"6.50%", 0, ""}, {"", 1, ""}, {"", 2, ""}};
  for (const Case& c : cases) {
    EnquiryList quote;
    quote.optionRate = QString::fromUtf8(c.rate);
    quote.orderState = c.orderState;
    EXPECT_EQ(quoteOrderFlag(quote), QString::fromUtf8(c.expected)) << c.rate << " " << c.orderState;
  }
  for (int status : {0, 1, 2, 3, 4}) {
    EnquiryList enquiry;
    enquiry.status = status;
    EXPECT_EQ(canRefresh(enquiry), status == 1 || status == 2) << status;
  }
}

TEST_F(OptionTextsTest, DateRangesCountBackFromToday) {
  // A fixed day keeps the results independent of the clock.
  const QDate today(2026, 5, 10);
  EXPECT_EQ(enquiryRange(0, today), (DateRange{"2026-05-10", "2026-05-10"}));
  // Choice 1 goes back 3 days, choice 2 goes back 7 and choice 3 one calendar month.
  EXPECT_EQ(enquiryRange(1, today), (DateRange{"2026-05-07", "2026-05-10"}));
  EXPECT_EQ(enquiryRange(2, today), (DateRange{"2026-05-03", "2026-05-10"}));
  EXPECT_EQ(enquiryRange(3, today), (DateRange{"2026-04-10", "2026-05-10"}));
  // The history range is seven days with both ends counted, so it starts 6 days back, a day later
  // than enquiry choice 2.
  EXPECT_EQ(historyRange(today), (DateRange{"2026-05-04", "2026-05-10"}));
  // Dates 30 days apart are accepted and dates 31 days apart are refused.
  EXPECT_TRUE(historySpanAllowed(QDate(2026, 3, 1), QDate(2026, 3, 31)));
  EXPECT_FALSE(historySpanAllowed(QDate(2026, 3, 1), QDate(2026, 4, 1)));
}

TEST_F(OptionTextsTest, PagesHoldThirtyOrders) {
  // The count rounds up, so order 31 starts a second page; no orders give 0 pages, not 1.
  const std::pair<qint64, int> cases[] = {{0, 0}, {1, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}};
  for (const auto& [count, pages] : cases) EXPECT_EQ(pageCount(count), pages) << count;
}

TEST_F(OptionTextsTest, OnlyATradingOrderThatMayChangeOffersRevokeAndModify) {
  const struct {
    int state, canUpdate;
    bool expected;
  } cases[] = {{3, 1, true}, {3, 0, false}, {2, 1, false}, {7, 1, false}};
  // State 3 and canUpdate 1 are needed together; each of the other rows breaks one of the two.
  for (const auto& c : cases) {
    UnderlyingListItem order;
    order.orderState = c.state;
    order.canUpdate = c.canUpdate;
    EXPECT_EQ(canChange(order), c.expected) << c.state << "/" << c.canUpdate;
  }
  // An order whose type was never set reads as an exercise, the same as type 2.
  UnderlyingListItem order;
  EXPECT_EQ(orderTypeKey(order), QStringLiteral("行权")) << "no order type";
  order.orderType = 2;
  EXPECT_EQ(orderTypeKey(order), QStringLiteral("行权"));
  order.orderType = 1;
  EXPECT_EQ(orderTypeKey(order), QStringLiteral("建仓"));
}

// The notional is in CNY and the prices in HKD, so a line that took the wrong currency would show
// it. The exercisable notional and the strike are left unset, for the tests of dashes.
TradeOptionModel contract(int status) {
  TradeOptionModel c;
  c.status = status;
  c.mType = 1;
  c.principal = QStringLiteral("2000000");
  c.principalCny = QStringLiteral("CNY");
  c.openPrice = 12.5;
  c.price = 13.25;
  c.cny = QStringLiteral("HKD");
  c.accountCurrency = QStringLiteral("HKD");
  c.optionFee = QStringLiteral("130000");
  return c;
}

TEST_F(OptionTextsTest, AnEndedContractShowsItsEndInsteadOfItsLiveTerms) {
  const QList<Line> live = contractLines(contract(2), 2, DetailForm::Positions);
  const QList<Line> ended = contractLines(contract(5), 5, DetailForm::Positions);
  // These lines belong to a running contract and must vanish once it has ended; the next loop
  // checks the reverse.
  for (const char* label : {"可行权名义本金", "现价2", "可行权日", "到期日"}) {
    EXPECT_TRUE(labelsOf(live).contains(QString::fromUtf8(label))) << label;
    EXPECT_FALSE(labelsOf(ended).contains(QString::fromUtf8(label))) << label;
  }
  for (const char* label : {"终止日", "最终价格", "结算金额"}) {
    EXPECT_FALSE(labelsOf(live).contains(QString::fromUtf8(label))) << label;
    EXPECT_TRUE(labelsOf(ended).contains(QString::fromUtf8(label))) << label;
  }
  // "终止日" stands where "可行权日" would.
  EXPECT_EQ(labelsOf(ended).indexOf(QStringLiteral("终止日")), labelsOf(ended).indexOf(QStringLiteral("交易日")) + 1);
  EXPECT_EQ(valueOf(live, "名义本金"), QStringLiteral("2,000,000 CNY"));
  EXPECT_EQ(valueOf(live, "可行权名义本金"), QStringLiteral("--"));
  // The initial price keeps four decimals while the current price below has two.
  EXPECT_EQ(valueOf(live, "期初价"), QStringLiteral("12.5000 HKD"));
  EXPECT_EQ(valueOf(live, "可行权价"), QStringLiteral("--")) << "an empty strike";
  EXPECT_EQ(valueOf(live, "现价2"), QStringLiteral("13.25 HKD"));
  EXPECT_EQ(valueOf(live, "期权费"), QStringLiteral("130,000.00 HKD"));
  EXPECT_EQ(valueOf(live, "类型"), QStringLiteral("看涨"));
  EXPECT_EQ(valueOf(ended, "最终价格"), QStringLiteral("--"));

  TradeOptionModel put = contract(2);
  put.mType = 2;
  // A strike of "0" is dashed just like an empty one.
  put.canNominalPrice = QStringLiteral("0");
  EXPECT_EQ(valueOf(contractLines(put, 2, DetailForm::Positions), "类型"), QStringLiteral("看跌"));
  EXPECT_EQ(valueOf(contractLines(put, 2, DetailForm::Positions), "可行权价"), QStringLiteral("--"));
  // The history form leaves the strike line out altogether instead of dashing it.
  EXPECT_FALSE(labelsOf(contractLines(put, 2, DetailForm::History)).contains(QStringLiteral("可行权价")));
}

TEST_F(OptionTextsTest, TheContractDetailIsTallerForAnUploadOrExerciseData) {
  TradeOptionModel plain = contract(2);
  EXPECT_EQ(contractDetailHeight(plain, 2), 550);
  EXPECT_EQ(contractDetailHeight(plain, 6), 630);
  TradeOptionModel exercised = plain;
  exercised.optionexerciseList.append(OptionExerciseDetail{});
  EXPECT_EQ(contractDetailHeight(exercised, 2), 600);
  // The extra heights do not add up: status 6 stays at 630 even when there is exercise data.
  EXPECT_EQ(contractDetailHeight(exercised, 6), 630);
  TradeOptionModel pending = plain;
  // A pending exercise with an id is enough for the 600 px height, although the exercise list
  // itself is empty.
  pending.checkOptionexerciseList.id = 4;
  EXPECT_EQ(contractDetailHeight(pending, 2), 600);
}

// The order is in CNY and the account in HKD, so the tests can tell which currency a line uses. No
// order number is set.
UnderlyingListItem order(int orderType, int priceType) {
  UnderlyingListItem o;
  o.orderType = orderType;
  o.priceType = priceType;
  o.principal = QStringLiteral("1000000");
  o.orderPrice = QStringLiteral("12.5");
  o.cny = QStringLiteral("CNY");
  o.accountCurrency = QStringLiteral("HKD");
  o.frozenFee = QStringLiteral("0");
  o.ykMoney = QStringLiteral("2000000.5");
  return o;
}

TEST_F(OptionTextsTest, AnOrderDetailShowsTheLinesOfItsKind) {
  const QStringList open = labelsOf(orderLines(order(1, 1)));
  const QStringList exercise = labelsOf(orderLines(order(2, 1)));
  for (const char* label : {"名义本金", "下单价格", "期权费率", "预冻结期权费"})
    EXPECT_TRUE(open.contains(QString::fromUtf8(label))) << label;
  EXPECT_FALSE(open.contains(QStringLiteral("方向")));
  for (const char* label : {"行权名义本金", "方向", "价格", "预估行权收益"})
    EXPECT_TRUE(exercise.contains(QString::fromUtf8(label))) << label;
  EXPECT_FALSE(exercise.contains(QStringLiteral("期权费率")));
  // Both kinds have the same number of lines although their labels differ, so a line added or lost
  // by mistake is noticed.
  EXPECT_EQ(open.size(), 18);
  EXPECT_EQ(exercise.size(), 18);
  // A market order has no price line, of either kind.
  EXPECT_FALSE(labelsOf(orderLines(order(1, 3))).contains(QStringLiteral("下单价格")));
  EXPECT_FALSE(labelsOf(orderLines(order(2, 3))).contains(QStringLiteral("价格")));

  EXPECT_EQ(valueOf(orderLines(order(1, 1)), "预冻结期权费"), QStringLiteral("--"));
  // The income is shown in the account currency, while the price and the notional below use the
  // order's own.
  EXPECT_EQ(valueOf(orderLines(order(2, 1)), "预估行权收益"), QStringLiteral("2,000,000.50 HKD"));
  EXPECT_EQ(valueOf(orderLines(order(1, 1)), "下单价格"), QStringLiteral("12.50 CNY"));
  EXPECT_EQ(valueOf(orderLines(order(1, 1)), "名义本金"), QStringLiteral("1,000,000 CNY"));
  EXPECT_EQ(valueOf(orderLines(order(1, 1)), "订单编号"), QString()) << "absent texts show empty";
}

}  // namespace
