// The option history against the sandbox: the first week's ended contracts,
// the 30-day rule of the range, the reset, and the contract detail in its
// history form.
#include "pages/trade/option/option_history/option_history_page.h"

#include <QRegularExpression>

#include "option_lists_fixture.h"
#include "pages/trade/option/option_common/option_contract_model.h"
#include "pages/trade/option/option_pop_detail/option_pop_detail_page.h"

namespace {

using option_testing::Json;

// Drives the option history page by clicks and keys and checks both ends: the request body that
// reached the sandbox and what the page then shows. Each test starts from open(), which shows a
// new page and waits for its first answer, so the table begins with the default week. The tests
// then query, reset, change the range or open a row's detail. sent() reads the latest request on
// the path, so a check on a new load must come after answered().
const QString kHistory = QStringLiteral("FinanceAppAPI/trade/getEndUsersOption");

// Zero-based positions passed straight to cellText(), so they must follow the page's column order;
// 8 is the ninth column.
enum Column { ContractNo = 0, FinalPrice = 8, Settlement = 13 };

class OptionHistoryPageTest : public option_testing::OptionListsTest {
 protected:
  OptionHistoryPage* open() {
    // show() also stores the page in page_, which TearDown deletes, so a test must not delete it.
    auto* page = show(new OptionHistoryPage);
    EXPECT_TRUE(answered());
    return page;
  }
};

TEST_F(OptionHistoryPageTest, TheFirstLoadAsksForTheLastSevenDaysOfEndedContracts) {
  OptionHistoryPage* page = open();
  const Json body = sent(kHistory);
  EXPECT_EQ(api_testing::shapeOf(body),
            api_testing::withEnvelope("status:int startDate:text endDate:text name:text codeOrName:text"));
  EXPECT_EQ(body["status"], 5);
  // Both ends count, so seven days means going back six: on 10 March the range starts on 4 March.
  EXPECT_EQ(body["startDate"], day(today().addDays(-6)));
  EXPECT_EQ(body["endDate"], day(today()));
  EXPECT_EQ(page->dateBox()->text(), QString::fromStdString(day(today().addDays(-6)) + " - " + day(today())));

  OptionTableView* table = page->table();
  // The expected count is asked from the sandbox, not fixed here. It is asserted because the
  // checks below read row 0.
  ASSERT_EQ(table->model()->rowCount(), owned()["ended"].size());
  EXPECT_EQ(table->cellText(0, Settlement), QStringLiteral("0.00")) << "no settlement yet";
  // Digits with optional grouping commas, exactly four decimals, then a space before whatever
  // follows, as in "1,234.5600 ".
  EXPECT_TRUE(table->cellText(0, FinalPrice).contains(QRegularExpression(QStringLiteral("^[0-9,]+\\.\\d{4} "))));
  EXPECT_EQ(linksOf(table, 0, OptionHistoryPage::kOperation), QStringList{"详情"});

  // A contract number that matches nothing: an empty table and the toast.
  QTest::keyClicks(page->findChildren<QLineEdit*>()[0], QStringLiteral("NONE"));
  // The first button runs the query, and the text of the first field goes out as "name".
  tap(buttons(page)[0]);
  ASSERT_TRUE(answered());
  EXPECT_EQ(sent(kHistory)["name"], "NONE");
  EXPECT_EQ(table->model()->rowCount(), 0);
  EXPECT_TRUE(toastSays(QStringLiteral("暂无数据")));
}

TEST_F(OptionHistoryPageTest, ARangeOfMoreThanThirtyDaysIsRefusedAndResetRestoresTheWeek) {
  OptionHistoryPage* page = open();
  OptionHistoryLogic& logic = page->logic();
  // 1 March to 1 April is 31 days apart, one over the limit. The refused range must leave the
  // stored dates as they were.
  logic.updateTime({QDate(2026, 3, 1), QDate(2026, 4, 1)});
  EXPECT_TRUE(toastSays(QStringLiteral("时间跨度不能超过30天")));
  EXPECT_EQ(logic.state().startDate, QString::fromStdString(day(today().addDays(-6))));
  // 30 days apart and so accepted, although it covers 31 calendar days: the limit is on the
  // difference between the dates.
  logic.updateTime({QDate(2026, 3, 1), QDate(2026, 3, 31)});
  EXPECT_EQ(page->dateBox()->text(), QStringLiteral("2026-03-01 - 2026-03-31"));
  // The latest request is still the one from the first load, which shows that changing the range
  // changes the box but sends nothing.
  EXPECT_EQ(sent(kHistory)["startDate"], day(today().addDays(-6))) << "nothing loads until the query";

  tap(buttons(page)[0]);
  ASSERT_TRUE(answered());
  EXPECT_EQ(sent(kHistory)["startDate"], "2026-03-01");
  EXPECT_EQ(sent(kHistory)["endDate"], "2026-03-31");

  QTest::keyClicks(page->findChildren<QLineEdit*>()[1], QStringLiteral("abc"));
  // The second button resets and loads by itself, with no tap on the query button. The typed "abc"
  // must be gone from the request too.
  tap(buttons(page)[1]);
  ASSERT_TRUE(answered());
  const Json body = sent(kHistory);
  EXPECT_EQ(body["startDate"], day(today().addDays(-6)));
  EXPECT_EQ(body["endDate"], day(today()));
  EXPECT_EQ(body["codeOrName"], "");
  EXPECT_EQ(page->table()->model()->rowCount(), owned()["ended"].size());

  // The box opens the picker on the stored range.
  tap(page->dateBox());
  // Waiting for a count of exactly one ensures that topDialog() below is the dialog this tap
  // opened.
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
  auto* picker = dynamic_cast<platform::DateRangePicker*>(overlay_->topDialog());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->range(), (platform::DateRange{today().addDays(-6), today()}));
}

TEST_F(OptionHistoryPageTest, TheDetailOpensInTheHistoryFormWithItsExercises) {
  OptionHistoryPage* page = open();
  clickLink(page->table(), 0, OptionHistoryPage::kOperation);
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
  auto* detail = dynamic_cast<OptionPopDetailPage*>(overlay_->topDialog());
  ASSERT_NE(detail, nullptr);
  QStringList labels;
  for (const OptionTexts::Line& line : detail->shownLines()) labels << line.labelKey;
  EXPECT_FALSE(labels.contains(QStringLiteral("可行权价")));
  EXPECT_TRUE(labels.contains(QStringLiteral("行权审核")));
  EXPECT_TRUE(labels.contains(QStringLiteral("行权记录")));
  // This label must appear twice, so the lines are counted; contains() would also pass with one.
  EXPECT_EQ(labels.count(QStringLiteral("行权方式")), 2);
  EXPECT_EQ(detail->height(), 600);
  EXPECT_EQ(detail->uploadButton(), nullptr);

  switchLanguage("en_US");
  // Without clearing, first() would still return a Chinese label from the earlier pass.
  labels.clear();
  for (const OptionTexts::Line& line : detail->shownLines()) labels << line.labelKey;
  EXPECT_EQ(labels.first(), QStringLiteral("Contract Number"));
  EXPECT_TRUE(labels.contains(QStringLiteral("Exercise Record")));
  // Nothing is cut in English: the tab's filters and titles, the labels.
  expectNothingCut(page, page->table());
  // With no table given, only the detail's labels are measured, and of those just the non-empty
  // ones with a fixed width.
  expectNothingCut(detail);
}

}  // namespace
