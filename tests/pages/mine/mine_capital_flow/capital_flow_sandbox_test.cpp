// The capital-flow tab end to end: the demo user (an institution user)
// signs in through the real login screen, opens the "me" page, and queries
// every kind with real clicks against the sandbox.
#include <QPushButton>

#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/shell_session_fixture.h"
#include "pages/mine/mine_capital_flow/capital_flow_page.h"
#include "pages/mine/mine_capital_flow/flow_list_page.h"
#include "pages/mine/mine_capital_flow/flow_option_page.h"
#include "pages/mine/mine_page.h"
#include "platform/get.h"
#include "widgets/pop_toast_manager.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

// Drives the capital-flow tab in a signed-in session and compares what the sandbox received with
// what the page then shows. A test opens the tab, waits for the opening query to bring listVersion
// to 1, picks a kind by its drop-down index and clicks the query button. Picking changes
// typeIndex, while the label, layout and records follow an accepted reply. The tests therefore
// wait on listVersion, the layout or a toast before checking results, and plant a fault before the
// click that should meet it.
class CapitalFlowSandboxTest : public main_testing::ShellSessionTest {
 protected:
  // Returns null when the "me" page does not open or holds no such tab, so callers assert the
  // result before using it.
  CapitalFlowPage* openTab() {
    MinePage* mine = openMine();
    return mine ? mine->findChild<CapitalFlowPage*>() : nullptr;
  }

  // Chooses the kind at `index` through the drop-down.
  void choose(CapitalFlowPage* page, int index) {
    QTest::mouseClick(page->kindButton(), Qt::LeftButton);
    ASSERT_TRUE(PopToastManager::instance().isShown());
    auto* options = PopToastManager::instance().layer()->findChild<FlowOptionPage*>();
    ASSERT_NE(options, nullptr);
    // A row low in the list can lie outside the visible part, so it is scrolled in before the
    // click, with one row height as vertical margin.
    options->ensureVisible(0, options->rowRect(index).center().y(), 0, FlowOptionPage::kRowHeight);
    const QPoint at = options->rowRect(index).center();
    QTest::mouseClick(options->rows(), Qt::LeftButton, {}, at);
    // Waits until the choice has reached the logic; a query clicked earlier would still go out for
    // the previous kind.
    ASSERT_TRUE(waitUntil([&] { return page->logic()->state().typeIndex == index; }, 5000));
  }
};

TEST_F(CapitalFlowSandboxTest, EveryKindSendsItsQueryWithItsBodyAndShowsItsLayout) {
  CapitalFlowPage* page = openTab();
  ASSERT_NE(page, nullptr);
  const QString today = QDate::currentDate().toString("yyyy-MM-dd");
  const QString weekAgo = QDate::currentDate().addDays(-7).toString("yyyy-MM-dd");

  // The first query: deposits of the last seven days.
  ASSERT_TRUE(waitUntil([&] { return page->logic()->state().listVersion == 1; }, 20000));
  Json first = sandboxRequest("FinanceAppAPI/charge/queryUserCashFlow");
  EXPECT_EQ(first["json"]["startDate"], weekAgo.toStdString());
  EXPECT_EQ(first["json"]["endDate"], today.toStdString());
  EXPECT_EQ(first["json"]["type"], 3);
  EXPECT_EQ(page->list()->kind(), flow_kinds::Kind::Deposit);

  // A 30-day range, so that every kind has records.
  page->logic()->updateTime({QDate::currentDate().addDays(-30), QDate::currentDate()});
  const QString start = QDate::currentDate().addDays(-30).toString("yyyy-MM-dd");

  // The rows stand in drop-down order, since the loop passes a row's index to choose(). A row
  // without a type does not ask for that key, and dateStartEnd marks the one kind whose body names
  // its dates dateStart and dateEnd.
  const struct {
    const char* path;
    std::optional<int> type;
    bool dateStartEnd;
    flow_kinds::Kind kind;
  } kinds[] = {
      {"FinanceAppAPI/charge/queryUserCashFlow", 3, false, flow_kinds::Kind::Deposit},
      {"FinanceAppAPI/charge/queryUserCashFlow", 4, false, flow_kinds::Kind::Withdrawal},
      {"FinanceAppAPI/trade/queryTradeSxf", std::nullopt, false, flow_kinds::Kind::Fee},
      {"FinanceAppAPI/trade/queryTradeYk", std::nullopt, false, flow_kinds::Kind::ProfitLoss},
      {"FinanceAppAPI/charge/queryUserTransfer", std::nullopt, false, flow_kinds::Kind::FundTransfer},
      {"FinanceAppAPI/charge/queryCashFlowEquity", std::nullopt, true, flow_kinds::Kind::DividendTax},
      {"FinanceAppAPI/charge/queryUserCashFlow", 9, false, flow_kinds::Kind::Interest},
      {"FinanceAppAPI/charge/queryUserCashFlow", 26, false, flow_kinds::Kind::OptionPremium},
      {"FinanceAppAPI/charge/queryUserCashFlow", 25, false, flow_kinds::Kind::OptionIncome},
      {"FinanceAppAPI/charge/queryUserTransfer", 27, false, flow_kinds::Kind::InternalTransfer},
      {"FinanceAppAPI/charge/queryUserTransfer", 28, false, flow_kinds::Kind::Exchange},
  };
  for (int i = 0; i < int(std::size(kinds)); ++i) {
    const auto& k = kinds[i];
    SCOPED_TRACE(k.path + std::string(" #") + std::to_string(i));
    choose(page, i);
    // Several kinds share a path, and the opening query has already used the first one, so the
    // count is compared with its value just before the click.
    const int before = requestCount(k.path);
    const int version = page->logic()->state().listVersion;
    QTest::mouseClick(page->queryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->logic()->state().listVersion > version; }, 20000));
    const Json request = sandboxRequest(k.path);
    EXPECT_EQ(request["count"], before + 1);
    const Json& body = request["json"];
    std::string keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys += it.key() + ' ';
    const std::string dates = k.dateStartEnd ? "dateStart dateEnd " : "startDate endDate ";
    // Compares the leading keys in the order the body yields them and leaves later ones open.
    // "startDate endDate " has 18 characters and "type " adds 5, so 23 are compared with a type
    // and 18 without.
    EXPECT_EQ(keys.substr(0, dates.size() + (k.type ? 5 : 0)), dates + (k.type ? "type " : ""));
    EXPECT_EQ(body[k.dateStartEnd ? "dateStart" : "startDate"], start.toStdString());
    EXPECT_EQ(body[k.dateStartEnd ? "dateEnd" : "endDate"], today.toStdString());
    if (k.type) {
      EXPECT_EQ(body["type"], *k.type);
    }
    EXPECT_EQ(page->list()->kind(), k.kind);
    EXPECT_EQ(page->list()->table()->listModel().rowCount(), page->logic()->state().modelList.size());
  }
}

// Two queries overlap: the fees are asked for first but answered last, and the reply to the newer
// query must stay on show.
TEST_F(CapitalFlowSandboxTest, ASlowReplyOfAnEarlierKindDoesNotReplaceALaterKindsRecords) {
  CapitalFlowPage* page = openTab();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitUntil([&] { return page->logic()->state().listVersion == 1; }, 20000));
  page->logic()->updateTime({QDate::currentDate().addDays(-30), QDate::currentDate()});

  // The fees answer 2.5 s late; the exchanges at once.
  ASSERT_TRUE(sandbox_test::setFault(http_, sandbox_.businessUrl(),
                                     Json{{"path", "FinanceAppAPI/trade/queryTradeSxf"}, {"delayMs", 2500}}));
  choose(page, 2);
  QTest::mouseClick(page->queryButton(), Qt::LeftButton);
  choose(page, 10);
  QTest::mouseClick(page->queryButton(), Qt::LeftButton);
  // The exchange layout appears while the fee reply is still held back, so the size read next is
  // that of the exchanges.
  ASSERT_TRUE(waitUntil([&] { return page->list()->kind() == flow_kinds::Kind::Exchange; }, 20000));
  const qsizetype exchanges = page->logic()->state().modelList.size();
  // The fees of the range are not nothing: dropping their reply shows.
  ASSERT_GT(requestCount("FinanceAppAPI/charge/queryUserTransfer"), 0);
  // The fees' reply arrives and is dropped.
  ASSERT_TRUE(waitUntil([&] { return requestCount("FinanceAppAPI/trade/queryTradeSxf") == 1; }, 10000));
  // Nothing visible marks a dropped reply, so the test outwaits it: 3000 ms is longer than the
  // 2500 ms delay, and qWait keeps the event loop running so that the reply can come in.
  QTest::qWait(3000);
  EXPECT_EQ(page->list()->kind(), flow_kinds::Kind::Exchange);
  EXPECT_EQ(page->logic()->state().listLabel, "换汇记录");
  EXPECT_EQ(page->logic()->state().modelList.size(), exchanges);
  for (const FundDetailsInfo& r : page->logic()->state().modelList) EXPECT_EQ(r.type, 28);
}

// A reply with code "1" must leave the page as the opening deposit query filled it, although the
// drop-down already stands on another kind.
TEST_F(CapitalFlowSandboxTest, ARefusedQueryKeepsTheRecordsAndTheirLayout) {
  CapitalFlowPage* page = openTab();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitUntil([&] { return page->logic()->state().listVersion == 1; }, 20000));
  const auto records = page->logic()->state().modelList;
  ASSERT_TRUE(sandbox_test::setFault(
      http_, sandbox_.businessUrl(),
      Json{{"path", "FinanceAppAPI/trade/queryTradeYk"}, {"code", "1"}, {"msg", "查询失败"}}));
  choose(page, 3);
  QTest::mouseClick(page->queryButton(), Qt::LeftButton);
  // The toast carries the fault's own message; once it is there, the reply has been handled and
  // the checks below are not too early.
  ASSERT_TRUE(waitUntil([&] { return toasts_.contains("查询失败"); }, 10000));
  EXPECT_EQ(page->logic()->state().listLabel, "入金记录");
  EXPECT_EQ(page->list()->kind(), flow_kinds::Kind::Deposit);
  EXPECT_EQ(page->logic()->state().modelList.size(), records.size());
}

TEST_F(CapitalFlowSandboxTest, AnEmptyReplyEmptiesTheListWithItsToast) {
  CapitalFlowPage* page = openTab();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitUntil([&] { return page->logic()->state().listVersion == 1; }, 20000));
  page->logic()->updateTime({QDate::currentDate().addDays(-30), QDate::currentDate()});
  choose(page, 4);  // fund transfers: one in the last 30 days
  QTest::mouseClick(page->queryButton(), Qt::LeftButton);
  // The opening query made version 1 and this click makes 2; neither the new range nor the choice
  // counts.
  ASSERT_TRUE(waitUntil([&] { return page->logic()->state().listVersion == 2; }, 20000));
  ASSERT_FALSE(page->logic()->state().modelList.isEmpty());
  // A successful reply without a list.
  ASSERT_TRUE(sandbox_test::setFault(
      http_, sandbox_.businessUrl(),
      Json{{"path", "FinanceAppAPI/charge/queryUserTransfer"}, {"code", "0"}, {"msg", "success"}, {"data", nullptr}}));
  QTest::mouseClick(page->queryButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return page->logic()->state().listVersion == 3; }, 20000));
  // Unlike a refusal, code "0" with null data counts as a result: the version rises and the old
  // records go.
  EXPECT_TRUE(page->logic()->state().modelList.isEmpty());
  EXPECT_EQ(page->list()->table()->listModel().rowCount(), 0);
  EXPECT_TRUE(waitUntil([&] { return toasts_.contains("暂无数据"); }, 5000));
}

}  // namespace
