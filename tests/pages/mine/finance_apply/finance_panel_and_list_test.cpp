// The application panel and the contract list against the sandbox,
// offscreen: a ratio's lines are found afresh on every pick; the list
// forgets a contract's last trading date when another row is chosen, drops
// a reply that comes late for a row no longer chosen, and without a date
// keeps the date-bound buttons off.
#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "pages/mine/finance_apply/finance_apply_page.h"
#include "pages/mine/finance_apply/widget/my_pop_period_page.h"
#include "pages/mine/mine_finance_record/finance_record_page.h"
#include "pages/mine/mine_finance_record/widget/finance_record_table.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "support/sandbox_api_fixture.h"
#include "utils/translation/messages.h"
#include "widgets/outlined_box.h"
#include "widgets/pop_toast_manager.h"

namespace {

using api_testing::Json;
using testing_support::waitUntil;

const QString kConfig = QStringLiteral("FinanceAppAPI/userApplyRecord/recordPullList");
const QString kLastTradeDate = QStringLiteral("FinanceAppAPI/userApplyRecord/queryLastTradeDate");

class FinancePanelAndListTest : public api_testing::SignedInSandboxTest {
 protected:
  void SetUp() override {
    SignedInSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    window_.resize(1300, 700);
    window_.show();
  }
  void TearDown() override {
    PopToastManager::instance().dissmiss();
    SignedInSandboxTest::TearDown();
  }

  template <class List>
  void pick(int index) {
    ASSERT_TRUE(PopToastManager::instance().isShown());
    auto* list = PopToastManager::instance().layer()->findChild<List*>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
  }
};

TEST_F(FinancePanelAndListTest, TheLinesFollowTheRatioPickedNow) {
  Json months = Json::array();
  for (int i = 1; i <= 9; ++i) months.push_back(Json{{"ID", std::to_string(i)}, {"Content", std::to_string(i) + "个月"}});
  fault(kConfig, Json{{"code", "0"},
                      {"data", Json{{"effectMonthList", months},
                                {"levelRateList", Json::array({Json{{"ID", "1"}, {"Content", "1:2"}}, Json{{"ID", "9"}, {"Content", "1:9"}}})},
                                {"warnLineList", Json::array({Json{{"ID", "1:2"}, {"Content", "130%"}}, Json{{"ID", "1:2"}, {"Content", "131%"}}})},
                                {"closeLineList", Json::array({Json{{"ID", "1:2"}, {"Content", "115%"}}})}}}});
  auto* panel = new FinanceApplyPage(&window_);
  panel->setGeometry(0, 0, 400, 600);
  panel->show();
  ASSERT_TRUE(waitUntil([&] { return panel->logic()->state().levelRateList.size() == 2; }, 15000));
  EXPECT_EQ(panel->warnLine()->text(), QStringLiteral("--"));
  EXPECT_EQ(panel->yearRate()->text(), QStringLiteral("以实际审批额度为准"));

  // Nine periods: the picker is eight rows high and scrolls.
  QTest::mouseClick(panel->periodBox(), Qt::LeftButton);
  ASSERT_TRUE(PopToastManager::instance().isShown());
  auto* periodsList = PopToastManager::instance().layer()->findChild<MyPopPeriodPage*>();
  ASSERT_NE(periodsList, nullptr);
  EXPECT_EQ(periodsList->height(), 240);
  ASSERT_NO_FATAL_FAILURE(pick<MyPopPeriodPage>(2));
  ASSERT_TRUE(waitUntil([&] { return panel->period()->text() == QStringLiteral("3个月"); }, 5000));
  EXPECT_EQ(panel->logic()->state().periodId, QStringLiteral("3"));

  const struct {
    int row;
    const char* ratio;
    const char* warn;
    const char* close;
  } picks[] = {{0, "1:2", "131%", "115%"}, {1, "1:9", "--", "--"}};
  for (const auto& p : picks) {
    SCOPED_TRACE(p.ratio);
    QTest::mouseClick(panel->ratioBox(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pick<MyPopRatioPage>(p.row));
    ASSERT_TRUE(waitUntil([&] { return panel->ratio()->text() == QString::fromLatin1(p.ratio); }, 5000));
    EXPECT_EQ(panel->warnLine()->text(), QString::fromLatin1(p.warn)) << "the last match, or none";
    EXPECT_EQ(panel->closeLine()->text(), QString::fromLatin1(p.close));
  }
  EXPECT_EQ(FinanceApplyLogic::popHeight(3), 90);
  EXPECT_EQ(FinanceApplyLogic::popHeight(8), 240);
}

TEST_F(FinancePanelAndListTest, AContractsDateNeverServesAnother) {
  // The seeded contracts, newest first: one in force, one expired; the
  // expired one is put to be signed, so both rows ask for a date.
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("userId"), QStringLiteral("10001"));
  const Json owned = http_.get(base(), QStringLiteral("__sandbox/accountcentre/owned"), query).json;
  ASSERT_EQ(owned["contracts"].size(), 2u);
  ASSERT_TRUE(http_.postRaw(base(), QStringLiteral("__sandbox/financing/status"),
                            Json{{"id", owned["contracts"][0]}, {"status", "stopSign"}})
                  .json.value("ok", false));
  auto* list = new FinanceRecordPage(&window_);
  list->setGeometry(0, 0, 1300, 500);
  list->show();
  ASSERT_NE(list->logic(), nullptr);
  // The sandbox seeds its contracts from today: the clock stands a day before.
  list->logic()->setClock([] { return QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0)); });
  ASSERT_TRUE(waitUntil([&] { return list->logic()->state().modelList.size() == 2; }, 15000));
  ASSERT_EQ(list->logic()->state().modelList[0].statusVal, QStringLiteral("effect"));
  ASSERT_EQ(list->logic()->state().modelList[1].statusVal, QStringLiteral("stopSign"));

  // The date of the contract in force comes late, and far ahead.
  fault(kLastTradeDate, Json{{"code", "0"}, {"data", "2099-12-31"}, {"delayMs", 1500}});
  FinanceRecordRows* rows = list->rows();
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->rowRect(0).center());
  // No date yet: the first and third buttons are off, the second is on.
  ASSERT_EQ(list->getStatus(), finance_record_rules::HeadBar::Action);
  EXPECT_TRUE(list->logic()->state().lastTradeDate.isEmpty());
  EXPECT_FALSE(list->barButton(0)->isEnabled());
  EXPECT_TRUE(list->barButton(1)->isEnabled());
  EXPECT_FALSE(list->barButton(2)->isEnabled());

  // Another row at once: its own date (in the past) comes first.
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->rowRect(1).center());
  EXPECT_TRUE(list->logic()->state().lastTradeDate.isEmpty()) << "the date went with the old selection";
  ASSERT_TRUE(waitUntil([&] { return !list->logic()->state().lastTradeDate.isEmpty(); }, 15000));
  const QString own = list->logic()->state().lastTradeDate;
  EXPECT_NE(own, QStringLiteral("2099-12-31"));
  EXPECT_EQ(list->barButton(0)->text(), QStringLiteral("签署协议"));
  EXPECT_TRUE(list->barButton(0)->isEnabled());
  EXPECT_FALSE(list->barButton(2)->isEnabled()) << "its last trading day has passed";

  // The late reply for the contract in force arrives and is dropped.
  EXPECT_FALSE(waitUntil([&] { return list->logic()->state().lastTradeDate != own; }, 3000));
  EXPECT_FALSE(list->barButton(2)->isEnabled());
  EXPECT_TRUE(list->logic()->state().modelList[1].selected);
  EXPECT_FALSE(list->logic()->state().modelList[0].selected);
}

}  // namespace
