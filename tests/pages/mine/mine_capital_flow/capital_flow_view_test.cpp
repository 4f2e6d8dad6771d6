// The capital-flow tab offscreen, without a server: the three layouts with
// their texts and colours, the drop-down of kinds, and the 30-day rule of
// the range (no query needed for any of them).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "pages/mine/mine_capital_flow/capital_flow_page.h"
#include "pages/mine/mine_capital_flow/flow_cells.h"
#include "pages/mine/mine_capital_flow/flow_list_page.h"
#include "pages/mine/mine_capital_flow/flow_option_page.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "support/test_helpers.h"
#include "utils/translation/messages.h"
#include "widgets/pop_toast_manager.h"

namespace {

using flow_kinds::Kind;

// Checks cells, titles, painting, the drop-down and the date range with records built by hand. The
// FlowCells tests call flow_cells directly on what record() returns and need no widgets. The view
// tests share a fixture whose window carries the overlay, and whose open() registers a
// CapitalFlowLogic for a given organisation type before it builds the page. Messages go to the
// toaster below, which appends them to the fixture's toasts_ instead of showing them.
struct RecordingToaster : platform::Toaster {
  explicit RecordingToaster(QStringList* into) : into(into) {}
  void show(const QString& text, const QString&) override { into->append(text); }
  // Not owned: the list must outlive the toaster, as the fixture's toasts_ does by living past
  // TearDown.
  QStringList* into;
};

// Fills a record from key and value pairs and leaves the rest at its defaults, which is how the
// tests get missing figures. A key without a branch here is ignored without a message, so a new
// field needs its own branch. The status code has no key; a test sets it on the result.
FundDetailsInfo record(std::initializer_list<std::pair<const char*, const char*>> texts, int direction = 0) {
  FundDetailsInfo r;
  for (const auto& [key, value] : texts) {
    const QString v = QString::fromUtf8(value);
    const QString k = QString::fromLatin1(key);
    if (k == "money") r.money = v;
    else if (k == "targetMoney") r.targetMoney = v;
    else if (k == "currency") r.currency = v;
    else if (k == "targetCurrency") r.targetCurrency = v;
    else if (k == "statusStr") r.statusStr = v;
    else if (k == "typestr") r.typestr = v;
    else if (k == "mark") r.mark = v;
    else if (k == "createDate") r.createDate = v;
    else if (k == "tradeTime") r.tradeTime = v;
    else if (k == "checkdate") r.checkdate = v;
    else if (k == "stockName") r.stockName = v;
    else if (k == "stockCode") r.stockCode = v;
    else if (k == "sourceAccount") r.sourceAccount = v;
    else if (k == "targetAccount") r.targetAccount = v;
  }
  // For the transfer kinds, 2 puts a minus sign before the money and 1 does not.
  r.direction = direction;
  return r;
}

class CapitalFlowViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    window_.resize(1000, 600);
    overlay_ = new platform::Overlay(&window_);
    window_.show();
    platform::Get::put<platform::Toaster>(std::make_unique<RecordingToaster>(&toasts_));
  }
  // The order matters: popup and dialogs close while the page is still there, and the page goes
  // before its logic is dropped from platform::Get. Deleting page_ is harmless when a test opened
  // none, as it is then null. The locale is put back because the Translations instance is shared
  // with later tests.
  void TearDown() override {
    PopToastManager::instance().dissmiss();
    overlay_->closeDialogs(overlay_->dialogCount());
    delete page_;
    platform::Get::reset();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
  }

  // The tab of a user of organisation type `organ`.
  CapitalFlowPage* open(int organ) {
    // organ is captured by value because the logic keeps the function after open() has returned.
    platform::Get::put<CapitalFlowLogic>(std::make_unique<CapitalFlowLogic>([organ] { return organ; }));
    page_ = new CapitalFlowPage(&window_);
    page_->setGeometry(0, 0, 1000, 258);
    page_->show();
    return page_;
  }

  QWidget window_;
  platform::Overlay* overlay_ = nullptr;
  CapitalFlowPage* page_ = nullptr;
  QStringList toasts_;
};

TEST(FlowCells, GeneralAmountsFollowTheirKindsRules) {
  // A default QColor is invalid; the cells use it for text without a colour of its own.
  const QColor normal;
  const QColor red = QColor::fromRgba(flow_cells::kRed);
  const QColor green = QColor::fromRgba(flow_cells::kLossGreen);
  // A profit gets a plus sign and red, a loss its minus and green, and zero neither. Transfers
  // take their sign from the direction, so 100 with direction 2 becomes -100.00. The dividend and
  // option rows fill targetMoney instead of money, and an option premium of 0 shows as "--" like a
  // missing figure. Amounts are rounded to two decimals: 3456.789 becomes 3,456.79.
  const struct {
    const char* name;
    Kind kind;
    FundDetailsInfo record;
    const char* amount;
    QColor colour;
  } cases[] = {
      {"profit", Kind::ProfitLoss, record({{"money", "12.5"}}), "+12.50", red},
      {"big profit", Kind::ProfitLoss, record({{"money", "1234567.5"}}), "+1,234,567.50", red},
      {"loss", Kind::ProfitLoss, record({{"money", "-3"}}), "-3.00", green},
      {"big loss", Kind::ProfitLoss, record({{"money", "-1234.5"}}), "-1,234.50", green},
      {"nothing gained", Kind::ProfitLoss, record({{"money", "0"}}), "0.00", normal},
      {"no figure", Kind::ProfitLoss, record({}), "--", normal},
      {"transfer out", Kind::FundTransfer, record({{"money", "100"}}, 2), "-100.00", normal},
      {"transfer in", Kind::FundTransfer, record({{"money", "100"}}, 1), "100.00", normal},
      {"internal out", Kind::InternalTransfer, record({{"money", "2500"}}, 2), "-2,500.00", normal},
      {"transfer without figure", Kind::FundTransfer, record({}, 2), "--", normal},
      {"withdrawal", Kind::Withdrawal, record({{"money", "20000"}}), "20,000.00", normal},
      {"fee without figure", Kind::Fee, record({}), "--", normal},
      {"dividend tax", Kind::DividendTax, record({{"targetMoney", "-88.5"}}), "-88.50", red},
      {"interest without figure", Kind::Interest, record({}), "--", normal},
      {"option premium 0", Kind::OptionPremium, record({{"targetMoney", "0"}}), "--", normal},
      {"option premium 0.00", Kind::OptionPremium, record({{"targetMoney", "0.00"}}), "--", normal},
      {"option income", Kind::OptionIncome, record({{"targetMoney", "3456.789"}}), "3,456.79", normal},
  };
  for (const auto& c : cases) {
    const TradeListCell cell = flow_cells::cell(c.record, c.kind, 1);
    EXPECT_EQ(cell.text, QString::fromUtf8(c.amount)) << c.name;
    EXPECT_EQ(cell.color, c.colour) << c.name;
  }
}

// The wording comes in the language of the request: an English status keeps
// the colour of its code, as the Chinese one does.
TEST(FlowCells, StatusColoursGoByTheStatusCodeInEitherLanguage) {
  // The last two rows carry the wording of code 2 but another code or none, and expect the normal
  // colour: the text has no say.
  const struct {
    std::optional<int> status;
    const char* chinese;
    const char* english;
    QRgb colour;  // 0: the normal colour
  } cases[] = {{2, "入账中", "Crediting", 0xFF2992E4},       {3, "失败", "Failed", 0xFFFB5B51},
               {3, "拒绝", "Rejected", 0xFFFB5B51},          {0, "待审核", "Pending review", 0xFFFCBD31},
               {0, "审核中", "Under review", 0xFFFCBD31},    {1, "成功", "Successful", 0},
               {7, "入账中", "Crediting", 0},                {std::nullopt, "入账中", "Crediting", 0}};
  for (const auto& c : cases) {
    // 0 can stand for the normal colour because the real ones are opaque, with 0xFF as alpha, and
    // so never 0.
    const QColor expected = c.colour ? QColor::fromRgba(c.colour) : QColor();
    EXPECT_EQ(flow_cells::statusColour(c.status), expected) << c.chinese;
    for (const char* wording : {c.chinese, c.english}) {
      FundDetailsInfo r = record({{"statusStr", wording}});
      r.status = c.status;
      // The same colour in every layout's status column.
      EXPECT_EQ(flow_cells::cell(r, Kind::Deposit, 5).color, expected) << wording;
      EXPECT_EQ(flow_cells::cell(r, Kind::Exchange, 5).color, expected) << wording;
      EXPECT_EQ(flow_cells::cell(r, Kind::Withdrawal, 3).color, expected) << wording;
      EXPECT_EQ(flow_cells::cell(r, Kind::Withdrawal, 3).text, QString::fromUtf8(wording));
    }
  }
}

TEST(FlowCells, EachLayoutShowsItsColumnsInOrder) {
  // The values differ from field to field, so a column that reads the wrong field changes the
  // joined row.
  const FundDetailsInfo r = record({{"currency", "HKD"},
                                    {"money", "150000"},
                                    {"targetCurrency", "CNH"},
                                    {"targetMoney", "136905"},
                                    {"typestr", "银行转账入金"},
                                    {"statusStr", "成功"},
                                    {"createDate", "2026-12-01 10:00:00"},
                                    {"checkdate", "2026-12-01 11:00:00"},
                                    {"tradeTime", "2026-12-02 09:31:00"},
                                    {"mark", "备注文字"},
                                    {"stockName", "Harbour Tech"},
                                    {"stockCode", "00123"},
                                    {"sourceAccount", "A1"},
                                    {"targetAccount", "B2"}});
  // Joins a kind's cells in column order; the number of columns comes from the layout, so a column
  // added or lost shows up as well.
  const auto row = [&](Kind kind) {
    QStringList cells;
    for (int c = 0; c < flow_cells::columns(flow_kinds::layoutOf(kind)).size(); ++c)
      cells << flow_cells::cell(r, kind, c).text;
    return cells.join(QLatin1Char('|'));
  };
  EXPECT_EQ(row(Kind::Deposit),
            "HKD|150,000.00|CNH|136,905.00|银行转账入金|成功|2026-12-01 10:00:00|2026-12-01 11:00:00");
  EXPECT_EQ(row(Kind::Exchange), "HKD|150,000.00|CNH|136,905.00|备注文字|成功|2026-12-01 10:00:00|2026-12-01 11:00:00");
  // The six-column rows end in a remark whose source depends on the kind: the type text, the stock
  // name and code, the two accounts, or the mark.
  EXPECT_EQ(row(Kind::Withdrawal), "HKD|150,000.00|银行转账入金|成功|2026-12-01 10:00:00|银行转账入金");
  // Fees and profit or loss take their time from tradeTime, the other six-column rows here from
  // createDate.
  EXPECT_EQ(row(Kind::Fee), "HKD|150,000.00|银行转账入金|成功|2026-12-02 09:31:00|Harbour Tech00123");
  EXPECT_EQ(row(Kind::ProfitLoss), "HKD|+150,000.00|银行转账入金|成功|2026-12-02 09:31:00|Harbour Tech00123");
  EXPECT_EQ(row(Kind::FundTransfer), "HKD|150,000.00|银行转账入金|成功|2026-12-01 10:00:00|转出账户：A1，转入账户：B2");
  // From here the currency and amount come from targetCurrency and targetMoney: 136905 instead of
  // 150000.
  EXPECT_EQ(row(Kind::DividendTax), "CNH|136,905.00|银行转账入金|成功|2026-12-01 10:00:00|银行转账入金");
  EXPECT_EQ(row(Kind::Interest), "CNH|136,905.00|银行转账入金|成功|2026-12-01 10:00:00|备注文字");
  EXPECT_EQ(row(Kind::OptionIncome), "CNH|136,905.00|银行转账入金|成功|2026-12-01 10:00:00|备注文字");

  // Missing figures: "0.00" in the deposit layout, the exchange's received
  // amount empty, every missing text empty.
  const FundDetailsInfo bare;
  QStringList deposit, exchange;
  for (int c = 0; c < 8; ++c) {
    deposit << flow_cells::cell(bare, Kind::Deposit, c).text;
    exchange << flow_cells::cell(bare, Kind::Exchange, c).text;
  }
  // Eight cells give seven bars; the amounts are cells 1 and 3, and the exchange keeps just the
  // first.
  EXPECT_EQ(deposit.join('|'), "|0.00||0.00||||");
  EXPECT_EQ(exchange.join('|'), "|0.00||||||");
}

TEST_F(CapitalFlowViewTest, TheListTitlesFollowTheLayoutInBothLanguages) {
  FlowListPage list;
  const auto titles = [&] {
    QStringList out;
    const TradeListModel& model = list.table()->listModel();
    for (int c = 0; c < model.columnCount(); ++c) out << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out.join('|');
  };
  list.setRecords({}, QStringLiteral("入金记录"));
  EXPECT_EQ(titles(), "发起币种|发起金额|到账币种|到账金额|类型|状态|发起时间|审核时间");
  list.setRecords({}, QStringLiteral("换汇记录"));
  EXPECT_EQ(titles(), "换出币种|换汇换出|换入币种|换汇换入|备注|状态|申请时间|审核时间");
  list.setRecords({}, QStringLiteral("盈亏记录"));
  EXPECT_EQ(titles(), "币种|金额|类型|状态|发起时间|备注");
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  // No setRecords in between: the model gives translated titles as soon as the locale has changed.
  EXPECT_EQ(titles(), "Currency|Amount|Type|State|Initiate time|Remark");
  // The label stays Chinese under en_US, since it serves as the key of the kind and not as shown
  // text.
  list.setRecords({}, QStringLiteral("换汇记录"));
  EXPECT_EQ(titles(), "Exchange from|Exchange Amount|Exchange to|Exchange Amount|Remark|State|Application time|Check time");
}

TEST_F(CapitalFlowViewTest, AProfitIsPaintedRedAndALossGreen) {
  FlowListPage list;
  list.resize(900, 200);
  list.setRecords({record({{"money", "12.5"}, {"currency", "HKD"}}), record({{"money", "-3"}, {"currency", "HKD"}})},
                  QStringLiteral("盈亏记录"));
  list.show();
  QApplication::processEvents();
  const QImage image = list.table()->viewport()->grab().toImage();
  // The grabbed image can have more pixels than the viewport on a scaled display, so points are
  // converted: with a viewport 900 wide and an image of 1800, x = 100 reads pixel 200. One exact
  // match is enough, as smoothed glyph edges blend into the background.
  const auto hasColour = [&](const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.pixel(x * image.width() / list.table()->viewport()->width(),
                        y * image.height() / list.table()->viewport()->height()) == colour)
          return true;
    return false;
  };
  const QRect profit = list.table()->cellRect(0, 1);
  const QRect loss = list.table()->cellRect(1, 1);
  EXPECT_TRUE(hasColour(profit, flow_cells::kRed));
  EXPECT_FALSE(hasColour(profit, flow_cells::kLossGreen));
  EXPECT_TRUE(hasColour(loss, flow_cells::kLossGreen));
}

TEST_F(CapitalFlowViewTest, TheHeadShowsTheDefaultKindAndTheLastSevenDays) {
  CapitalFlowPage* page = open(0);
  const QDate today = QDate::currentDate();
  EXPECT_EQ(page->kindButton()->text(), "入金记录");
  EXPECT_EQ(page->dateBox()->text(),
            today.addDays(-7).toString("yyyy-MM-dd") + "-" + today.toString("yyyy-MM-dd"));
  EXPECT_EQ(page->list()->kind(), Kind::Deposit);
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  QApplication::processEvents();
  EXPECT_EQ(page->kindButton()->text(), "Deposit record");
  EXPECT_EQ(page->queryButton()->text(), "Query");
  // "&" is shown as written, not taken as a shortcut mark.
  page->logic()->chooseKind(QStringLiteral("盈亏记录"), 3);
  // text() returns the doubled ampersand that makes the button draw a single one.
  EXPECT_EQ(page->kindButton()->text(), "P&&L record");
}

TEST_F(CapitalFlowViewTest, TheDropDownListsTenKindsOrElevenForAnInstitution) {
  // exchangeAt is the last index in both cases: the internal transfer at 9 moves the exchange from
  // 9 to 10.
  const struct {
    int organ;
    int count;
    int exchangeAt;
  } cases[] = {{0, 10, 9}, {1, 11, 10}};
  for (const auto& c : cases) {
    CapitalFlowPage* page = open(c.organ);
    QTest::mouseClick(page->kindButton(), Qt::LeftButton);
    ASSERT_TRUE(PopToastManager::instance().isShown());
    auto* options = PopToastManager::instance().layer()->findChild<FlowOptionPage*>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->labels().size(), c.count);
    EXPECT_EQ(options->labels().indexOf("换汇记录"), c.exchangeAt);
    EXPECT_EQ(options->labels().indexOf("机构内转记录"), c.organ ? 9 : -1);
    EXPECT_TRUE(page->logic()->state().dropDown);
    // A tap on "盈亏记录" closes the list and changes the button, not the list.
    QTest::mouseClick(options->rows(), Qt::LeftButton, {}, options->rowRect(3).center());
    // The popup may take a moment to close; options belongs to it and is not touched from here on.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !PopToastManager::instance().isShown(); }, 5000));
    EXPECT_EQ(page->kindButton()->text(), "盈亏记录");
    EXPECT_EQ(page->logic()->state().typeIndex, 3);
    EXPECT_FALSE(page->logic()->state().dropDown);
    EXPECT_EQ(page->logic()->state().listLabel, "入金记录");
    EXPECT_EQ(page->list()->kind(), Kind::Deposit);
    // The page goes before its logic, and both go before the next round's open() registers a logic
    // for another organisation type. page_ is cleared so that TearDown does not delete it twice.
    delete page_;
    page_ = nullptr;
    platform::Get::remove<CapitalFlowLogic>();
  }
}

TEST_F(CapitalFlowViewTest, ThirtyDaysAreAcceptedAndThirtyOneRefused) {
  CapitalFlowPage* page = open(0);
  const QString before = page->dateBox()->text();
  // The span is the difference of the two dates: 1 January to 1 February is 31 and refused, while
  // 1 to 31 January is 30 and accepted, though it covers 31 calendar days.
  page->logic()->updateTime({QDate(2026, 1, 1), QDate(2026, 2, 1)});
  EXPECT_TRUE(toasts_.contains("时间跨度不能超过30天"));
  EXPECT_EQ(page->dateBox()->text(), before);
  toasts_.clear();
  page->logic()->updateTime({QDate(2026, 1, 1), QDate(2026, 1, 31)});
  EXPECT_TRUE(toasts_.isEmpty());
  EXPECT_EQ(page->dateBox()->text(), "2026-01-01-2026-01-31");
  // The one query counted is the opening one, sent before either range was set.
  EXPECT_EQ(page->logic()->queriesSent(), 1) << "a range alone queries nothing";
}

TEST_F(CapitalFlowViewTest, TheDateBoxOpensTheOnePickerWithinItsLimits) {
  CapitalFlowPage* page = open(0);
  QTest::mouseClick(page->dateBox(), Qt::LeftButton);
  auto* picker = qobject_cast<platform::DateRangePicker*>(overlay_->topDialog());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->size(), QSize(350, 500));
  const QDate today = QDate::currentDate();
  // The lower limit is the first of the current month a year back: on 15 August 2026 it would be 1
  // August 2025. The 1st exists in all months, so 29 February needs no special case.
  EXPECT_EQ(picker->calendar()->minimumDate(), QDate(today.year() - 1, today.month(), 1));
  EXPECT_EQ(picker->calendar()->maximumDate(), today);
  EXPECT_EQ(picker->range(), (platform::DateRange{today.addDays(-7), today}));
  EXPECT_EQ(picker->cancelButton()->text(), "取消");
  EXPECT_EQ(picker->confirmButton()->text(), "确定");
  EXPECT_EQ(picker->confirmButton()->font().pixelSize(), 14);
  QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
  EXPECT_EQ(overlay_->dialogCount(), 0);
}

}  // namespace
