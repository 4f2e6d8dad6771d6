// The option order dialogs driven by clicks and keys: what they show from a
// quote, a contract or an order, the way switch with its rows, the window
// picked in the time picker, the premium and income as the fields change,
// and the checks of "确定" with their messages in order.
#include <QLineEdit>

#include "pages/main/main_logic.h"
#include "pages/trade/option/build_modify/build_modify_page.h"
#include "pages/trade/option/build_store/build_store_page.h"
#include "pages/trade/option/exercise_modify/exercise_modify_page.h"
#include "pages/trade/option/exercise_order/exercise_order_page.h"
#include "pages/trade/option/option_order/option_controls.h"
#include "pages/trade/option/option_test_support.h"
#include "widgets/td_dialog_layer.h"

namespace {

using namespace option_testing;

const QString kN1 = QStringLiteral("请填写100万至可申请名义本金以下的数值，且这个数值是10万的倍数!");
const QString kN2 = QStringLiteral("请输入10W的倍数或全部可行权名义本金!");

UnderlyingListItem order(int orderType, int priceType) {
  UnderlyingListItem o;
  o.id = 7005;
  o.orderType = orderType;
  o.principal = QStringLiteral("2000000");
  o.principalEn = QStringLiteral("50000");
  o.principalAppleEn = QStringLiteral("2000000");
  o.principalAppleXq = QStringLiteral("1250000");
  o.priceType = priceType;
  o.orderPrice = QStringLiteral("12.5");
  o.structs = QStringLiteral("9090");
  o.cny = QStringLiteral("HKD");
  o.accountCurrency = QStringLiteral("HKD");
  o.innerCode = QStringLiteral("00700_103");
  o.stockName = QStringLiteral("云帆控股");
  o.stockCode = QStringLiteral("00700");
  o.optionRate = QStringLiteral("5%");
  return o;
}

class OptionDialogTest : public OptionFormTest {
 protected:
  void SetUp() override {
    OptionFormTest::SetUp();
    addStock(stock(11, "600001", QStringLiteral("港湾银行"), 3, "101"));
    addStock(stock(12, "00700", QStringLiteral("云帆控股"), 1, "103"));
    splash_->rateMaps = rates({{"RATE_CNY_HKD_STOCK_BUY", "1.1"}, {"RATE_CNY_HKD_STOCK_SELL", "1.08"}});
  }

  template <class Page, class... Args>
  Page* open(Args&&... args) {
    auto* page = new Page(std::forward<Args>(args)...);
    EXPECT_TRUE(TdDialogLayer::open(page, false));
    testing_support::spin(5);
    return page;
  }
  QLineEdit* field(QWidget* page, const char* name) { return child<QLineEdit>(page, QString::fromLatin1(name)); }
  // "确定", then the toast it gives.
  QString confirmToast(QWidget* page) {
    toasts_->clear();
    click(page, QStringLiteral("optionConfirm"));
    testing_support::waitUntil([&] { return !toasts_->isEmpty(); }, 3000);
    return lastToast();
  }
  static bool shown(QWidget* page, const char* name) {
    QWidget* widget = child(page, QString::fromLatin1(name));
    return widget && widget->isVisibleTo(page);
  }
};

TEST_F(OptionDialogTest, AnOpenOrderShowsTheQuoteAndAsksForACurrencyFirst) {
  auto* page = open<BuildStorePage>(quote("150", "CNY"));
  EXPECT_EQ(field(page, "optionNotionalField")->text(), "1,500,000");
  EXPECT_TRUE(field(page, "optionNotionalField")->isEnabled());
  EXPECT_EQ(text(page, "optionApplicable"), "1,500,000 CNY");
  EXPECT_EQ(text(page, "optionStock"), "港湾银行 600001");
  EXPECT_EQ(text(page, "optionOrderType"), "建仓");
  EXPECT_EQ(text(page, "optionPremium"), "-- ");
  EXPECT_EQ(child<OptionDropButton>(page, QStringLiteral("optionCurrencyButton"))->shownText(), "请选择");
  // Before a currency the typed digits stay as typed.
  type(field(page, "optionNotionalField"), QStringLiteral("1200000"));
  EXPECT_EQ(field(page, "optionNotionalField")->text(), "1200000");
  EXPECT_EQ(confirmToast(page), "请选择币种");

  // HKD: CNY into HKD at the buy rate 1.1; no HKD asset gives 0.00.
  click(page, QStringLiteral("optionCurrencyButton"));
  pick(0);
  EXPECT_EQ(field(page, "optionNotionalField")->text(), "1,200,000");
  EXPECT_EQ(text(page, "optionPremium"), "76,560.00 HKD");
  EXPECT_EQ(text(page, "optionAvailable"), "0.00 HKD");
  // CNH: the table has no CNY-CNH rate, so there is no premium rather than one at 1.
  click(page, QStringLiteral("optionCurrencyButton"));
  pick(1);
  EXPECT_EQ(text(page, "optionPremium"), "-- CNH");
  // Typing regroups at once.
  type(field(page, "optionNotionalField"), QStringLiteral("1300000"));
  EXPECT_EQ(field(page, "optionNotionalField")->text(), "1,300,000");
}

TEST_F(OptionDialogTest, AnOpenOrdersNotionalAndPriceAreCheckedInOrder) {
  auto* page = open<BuildStorePage>(quote("150", "HKD"));
  click(page, QStringLiteral("optionCurrencyButton"));
  pick(0);
  const struct {
    const char* notional;
    const char* price;
    QString message;
  } cases[] = {
      {"", "12", kN1},
      {"950000", "12", kN1},
      {"1050000", "12", kN1},
      {"1600000", "12", kN1},
      {"1500000", "", QStringLiteral("请输入下单价格")},
      {"1500000", "0.00", QStringLiteral("下单价格不能为0")},
      {"1500000", ".", QStringLiteral("下单价格不能为0")},
  };
  for (const auto& c : cases) {
    type(field(page, "optionNotionalField"), QString::fromLatin1(c.notional));
    type(field(page, "optionPriceField"), QString::fromLatin1(c.price));
    EXPECT_EQ(confirmToast(page), c.message) << c.notional << " at " << c.price;
  }
  // The price field takes two decimals at most.
  type(field(page, "optionPriceField"), QStringLiteral("12.345"));
  EXPECT_EQ(field(page, "optionPriceField")->text(), "12.34");
}

TEST_F(OptionDialogTest, AQuoteOfAMillionCannotBeEditedAndAnUncoveredPremiumAsksFirst) {
  auto* page = open<BuildStorePage>(quote("100", "HKD"));
  EXPECT_FALSE(field(page, "optionNotionalField")->isEnabled());
  click(page, QStringLiteral("optionCurrencyButton"));
  pick(0);
  EXPECT_EQ(text(page, "optionPremium"), "58,000.00 HKD");
  type(field(page, "optionPriceField"), QStringLiteral("12"));
  click(page, QStringLiteral("optionConfirm"));
  // 58,000 against an available principal of 0: the question comes first.
  ASSERT_EQ(overlay_->dialogCount(), 2);
  auto* question = overlay_->topDialog();
  click(question, QStringLiteral("dialogCancel"));
  EXPECT_EQ(overlay_->dialogCount(), 1);
}

// Whether the premium is covered needs the rate that values it: without it
// an order is refused with a message, never asked about nor sent without its
// premium.
TEST_F(OptionDialogTest, AnOrderWhosePremiumNeedsAMissingRateIsRefused) {
  auto* page = open<BuildStorePage>(quote("150", "CNY"));
  click(page, QStringLiteral("optionCurrencyButton"));
  pick(1);  // CNH: the table has no CNY-CNH rate
  EXPECT_EQ(text(page, "optionPremium"), "-- CNH");
  type(field(page, "optionPriceField"), QStringLiteral("12"));
  EXPECT_EQ(confirmToast(page), "缺少汇率，暂不能提交");
  EXPECT_EQ(overlay_->dialogCount(), 1) << "no question, no order";
  click(page, QStringLiteral("optionCancel"));

  // A change of an order quoted in USD for an HKD account, without that rate.
  UnderlyingListItem usd = order(1, 1);
  usd.cny = QStringLiteral("USD");
  auto* change = open<BuildModifyPage>(usd);
  EXPECT_EQ(text(change, "optionPremium"), "-- HKD");
  EXPECT_EQ(confirmToast(change), "缺少汇率，暂不能提交");
  EXPECT_EQ(overlay_->dialogCount(), 1);
}

TEST_F(OptionDialogTest, TheWaySwitchShowsItsRowsAndTheWindowIsCheckedInWholeSeconds) {
  auto* page = open<BuildStorePage>(quote("150", "HKD"));
  click(page, QStringLiteral("optionCurrencyButton"));
  pick(0);
  EXPECT_TRUE(shown(page, "optionPriceField"));
  EXPECT_FALSE(shown(page, "optionWindowBox"));
  EXPECT_TRUE(shown(page, "optionAvailable"));

  click(page, QStringLiteral("optionWayButton"));
  pick(1);
  EXPECT_EQ(child<OptionDropButton>(page, QStringLiteral("optionWayButton"))->shownText(), "均价");
  EXPECT_FALSE(shown(page, "optionPriceField"));
  EXPECT_TRUE(shown(page, "optionWindowBox"));
  // The window: start and end picked to the same minute are refused.
  click(page, QStringLiteral("optionWindowStart"));
  pickTime(QTime(10, 0));
  click(page, QStringLiteral("optionWindowEnd"));
  pickTime(QTime(10, 0));
  EXPECT_EQ(child<OptionDropButton>(page, QStringLiteral("optionWindowStart"))->shownText(), "10:00");
  EXPECT_EQ(confirmToast(page), "结束时间不能比开始时间早!");
  // Dismissing the picker changes nothing.
  click(page, QStringLiteral("optionWindowEnd"));
  click(overlay_->topDialog(), QStringLiteral("timePickerCancel"));
  EXPECT_EQ(child<OptionDropButton>(page, QStringLiteral("optionWindowEnd"))->shownText(), "10:00");

  // Market: the rate and the available principal, no price and no window.
  click(page, QStringLiteral("optionWayButton"));
  pick(2);
  EXPECT_FALSE(shown(page, "optionPriceField"));
  EXPECT_FALSE(shown(page, "optionWindowBox"));
  EXPECT_TRUE(shown(page, "optionAvailableMarket"));
  EXPECT_FALSE(shown(page, "optionAvailable"));
}

TEST_F(OptionDialogTest, ClosingRemovesTheControllerAndTheNextOpeningStartsAfresh) {
  auto* page = open<BuildStorePage>(quote("150", "HKD"));
  click(page, QStringLiteral("optionCurrencyButton"));
  pick(0);
  click(page, QStringLiteral("dialogCloseButton"));
  EXPECT_EQ(overlay_->dialogCount(), 0);
  ASSERT_TRUE(testing_support::waitUntil([] { return !platform::Get::isRegistered<BuildStoreLogic>(); }));
  page = open<BuildStorePage>(quote("150", "HKD"));
  EXPECT_EQ(platform::Get::find<BuildStoreLogic>().state().currency, "");
  click(page, QStringLiteral("optionCancel"));
  EXPECT_EQ(overlay_->dialogCount(), 0);
}

// The estimated income follows every key typed into either field, never
// the text before it. Contract "8080": S0 10, K 8; the price starts at 12.
TEST_F(OptionDialogTest, TheIncomeFollowsEachKeyTypedIntoItsFields) {
  auto* page = open<ExerciseOrderPage>(contract("8080"));
  const struct {
    const char* field;
    QChar key;
    const char* income;
  } keys[] = {
      {"optionNotionalField", u'1', "0.36 HKD"},  {"optionNotionalField", u'0', "3.60 HKD"},
      {"optionNotionalField", u'0', "36.00 HKD"}, {"optionPriceField", u'9', "10.00 HKD"},
      {"optionPriceField", u'.', "10.00 HKD"},    {"optionPriceField", u'5', "15.00 HKD"},
  };
  QLineEdit* cleared = nullptr;
  for (const auto& k : keys) {
    QLineEdit* edit = field(page, k.field);
    if (edit != cleared) {
      type(edit, QString());
      cleared = edit;
    }
    QTest::keyClicks(edit, QString(k.key));
    EXPECT_EQ(text(page, "optionIncome"), QString::fromLatin1(k.income)) << k.field << " " << edit->text().toStdString();
  }
}

TEST_F(OptionDialogTest, AnExerciseEstimatesItsIncomeAsTheFieldsChange) {
  auto* page = open<ExerciseOrderPage>(contract("8080"));
  EXPECT_EQ(text(page, "optionCate"), "看跌");
  EXPECT_EQ(text(page, "optionExercisable"), "1,250,000 HKD");
  EXPECT_EQ(field(page, "optionNotionalField")->text(), "");
  EXPECT_EQ(field(page, "optionPriceField")->text(), "12");
  EXPECT_EQ(text(page, "optionIncome"), "-- HKD");
  type(field(page, "optionNotionalField"), QStringLiteral("1000000"));
  EXPECT_EQ(field(page, "optionNotionalField")->text(), "1,000,000");
  EXPECT_EQ(text(page, "optionIncome"), "360,000.00 HKD");
  type(field(page, "optionPriceField"), QStringLiteral("9"));
  EXPECT_EQ(text(page, "optionIncome"), "100,000.00 HKD");
  type(field(page, "optionPriceField"), QStringLiteral("7"));
  EXPECT_EQ(text(page, "optionIncome"), "0.00 HKD");

  const struct {
    const char* notional;
    const char* price;
    QString message;
  } cases[] = {
      {"", "12", kN2},        {"0", "12", kN2},       {"1230000", "12", kN2},
      {"1300000", "12", kN2}, {"1200000", "", QStringLiteral("请输入价格")},
      {"1200000", "0.0", QStringLiteral("价格不能为0")},
  };
  for (const auto& c : cases) {
    type(field(page, "optionNotionalField"), QString::fromLatin1(c.notional));
    type(field(page, "optionPriceField"), QString::fromLatin1(c.price));
    EXPECT_EQ(confirmToast(page), c.message) << c.notional << " at " << c.price;
  }
  // The market way shows neither the price nor the estimate.
  click(page, QStringLiteral("optionWayButton"));
  pick(2);
  EXPECT_FALSE(shown(page, "optionPriceField"));
  EXPECT_FALSE(shown(page, "optionIncome"));
}

TEST_F(OptionDialogTest, AnExerciseWithoutARateShowsNoEstimate) {
  TradeOptionModel c = contract("100%");
  c.cny = QStringLiteral("CNY");
  c.accountCurrency = QStringLiteral("CNH");
  auto* page = open<ExerciseOrderPage>(c);
  type(field(page, "optionNotionalField"), QStringLiteral("1000000"));
  EXPECT_EQ(text(page, "optionIncome"), "-- CNH");
}

TEST_F(OptionDialogTest, AnOpenOrderChangeStartsFromTheOrder) {
  auto* page = open<BuildModifyPage>(order(1, 2));
  EXPECT_EQ(field(page, "optionNotionalField")->text(), "2,000,000");
  EXPECT_TRUE(field(page, "optionNotionalField")->isEnabled());
  EXPECT_EQ(text(page, "optionAccountCurrency"), "HKD");
  EXPECT_EQ(text(page, "optionApplicable"), "2,000,000 HKD");
  // The average way of the order, with today's default window.
  EXPECT_EQ(child<OptionDropButton>(page, QStringLiteral("optionWayButton"))->shownText(), "均价");
  EXPECT_TRUE(shown(page, "optionWindowBox"));
  // 5 % of 2,000,000 with no rate needed; the available principal is the order's.
  EXPECT_EQ(text(page, "optionPremium"), "100,000.00 HKD");
  EXPECT_EQ(text(page, "optionAvailable"), "50,000.00 HKD");
  type(field(page, "optionNotionalField"), QStringLiteral("1000000"));
  EXPECT_EQ(text(page, "optionPremium"), "50,000.00 HKD");
  for (const char* refused : {"2100000", "1250000"}) {
    type(field(page, "optionNotionalField"), QString::fromLatin1(refused));
    EXPECT_EQ(confirmToast(page), kN1) << refused;
  }
  // An order that cannot grow beyond a million cannot be edited.
  UnderlyingListItem small = order(1, 1);
  small.principalAppleEn = QStringLiteral("1000000");
  click(page, QStringLiteral("optionCancel"));
  page = open<BuildModifyPage>(small);
  EXPECT_FALSE(field(page, "optionNotionalField")->isEnabled());
  type(field(page, "optionPriceField"), QStringLiteral("0.00"));
  EXPECT_EQ(confirmToast(page), "下单价格不能为0");
}

TEST_F(OptionDialogTest, AnExerciseChangeEstimatesWithTheOrdersStructure) {
  auto* page = open<ExerciseModifyPage>(order(2, 1), contract("8080"));
  // 9090 from the order: 0.1 x 2,000,000 + 0.9 x 200,000 x 2.5 = 650,000.
  EXPECT_EQ(text(page, "optionIncome"), "650,000.00 HKD");
  EXPECT_EQ(text(page, "optionCate"), "");
  EXPECT_EQ(text(page, "optionExercisable"), "1,250,000 HKD");
  for (const char* ok : {"1250000", "100000"}) {
    type(field(page, "optionNotionalField"), QString::fromLatin1(ok));
    type(field(page, "optionPriceField"), QStringLiteral("0.00"));
    EXPECT_EQ(confirmToast(page), "价格不能为0") << ok;
  }
  type(field(page, "optionNotionalField"), QStringLiteral("1230000"));
  EXPECT_EQ(confirmToast(page), kN2);
}

TEST_F(OptionDialogTest, TheDialogsFollowALanguageSwitch) {
  auto* page = open<ExerciseOrderPage>(contract("8080"));
  useLocale(QStringLiteral("en_US"));
  testing_support::spin(20);
  EXPECT_EQ(text(page, "optionOrderType"), "Exercise");
  EXPECT_EQ(text(page, "optionCate"), "put");
  EXPECT_EQ(child<OptionDropButton>(page, QStringLiteral("optionWayButton"))->shownText(), "Price limit");
}

}  // namespace
