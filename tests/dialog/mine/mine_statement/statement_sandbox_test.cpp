// The statement dialog end to end: the demo user signs in through the real
// login screen, opens "结单" from the "me" page's button, lists and mails a
// statement with real clicks against the sandbox; and the statement
// request's token never reaches the HTTP log in the clear.
#include <QAbstractButton>
#include <QPushButton>

#include "dialog/mine/mine_statement/mine_statement_page.h"
#include "dialog/mine/mine_statement/statement_list_page.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/shell_session_fixture.h"
#include "pages/mine/account/my_account/my_account_page.h"
#include "pages/mine/account/my_account/widget/my_operation_page.h"
#include "pages/mine/mine_page.h"
#include "platform/get.h"
#include "support/timed_presses.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/session/session.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

const QString kList = QStringLiteral("FinanceAppAPI/trade/querysettlement");

TEST(StatementLog, TheStatementRequestsTokenIsMaskedInTheLog) {
  ReqStatement request;
  request.token = QStringLiteral("tok-statement-secret");
  request.startDate = QStringLiteral("2026-11-16");
  request.endDate = QStringLiteral("2026-12-15");
  const QString text = HttpLogInterceptor::requestText(
      {"http://h:1/", "FinanceAppAPI/trade/querysettlement", "POST", {}, request.toJson(), std::nullopt, {}});
  EXPECT_FALSE(text.contains("tok-statement-secret")) << text.toStdString();
  EXPECT_TRUE(text.contains("\"token\" : \"******\"")) << text.toStdString();
  EXPECT_TRUE(text.contains("2026-11-16"));
}

TEST(StatementRecords, RecordsWriteTheServersKeysInOrder) {
  ReqStatement request{QStringLiteral("t"), QStringLiteral("2026-01-01"), QStringLiteral("2026-01-29")};
  EXPECT_EQ(request.toJson().dump(), R"({"token":"t","startDate":"2026-01-01","endDate":"2026-01-29"})");
  EXPECT_EQ(ReqSendBill{}.toJson().dump(), R"({"date":null})");
  auto statement = RespStatement::fromJson(Json::parse(R"({"name":"日结单","date":"2026-01-05"})"));
  ASSERT_TRUE(statement);
  EXPECT_EQ(statement->toJson().dump(), R"({"date":"2026-01-05","name":"日结单"})");
  auto bare = RespStatement::fromJson(Json::object());
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->date.has_value());
}

class StatementSandboxTest : public main_testing::ShellSessionTest {
 protected:
  MineStatementPage* openStatements() { return openFromOverview<MineStatementPage>(openMine(), "statementButton"); }
};

TEST_F(StatementSandboxTest, StatementsAreListedAndOneIsMailed) {
  MineStatementPage* page = openStatements();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->size(), QSize(360, 480));
  const QDate today = QDate::currentDate();
  EXPECT_EQ(page->dateBox()->text(),
            today.addDays(-29).toString("yyyy-MM-dd") + " - " + today.toString("yyyy-MM-dd"));
  ASSERT_TRUE(waitUntil([&] { return page->list()->rowCount() > 2; }, 20000));
  const Json request = sandboxRequest(kList);
  EXPECT_EQ(request["count"], 1);
  EXPECT_EQ(request["json"]["startDate"], today.addDays(-29).toString("yyyy-MM-dd").toStdString());
  EXPECT_EQ(request["json"]["endDate"], today.toString("yyyy-MM-dd").toStdString());
  EXPECT_EQ(request["json"]["token"], Session::current().token().toStdString());
  EXPECT_FALSE(Session::current().token().isEmpty());
  EXPECT_TRUE(page->list()->separator()->isVisible());

  // "发送" of the second row mails that row's statement, once.
  const QString second = page->logic()->state().modelList[1].date.value_or(QString());
  QTest::mouseClick(page->list()->sendButton(1), Qt::LeftButton);
  QTest::mouseClick(page->list()->sendButton(1), Qt::LeftButton);
  EXPECT_TRUE(toasted("结单已发送至您的邮箱"));
  EXPECT_EQ(sandboxRequest(QStringLiteral("FinanceAppAPI/trade/sendBill"))["json"]["date"], second.toStdString());
  EXPECT_EQ(requestCount(QStringLiteral("FinanceAppAPI/trade/sendBill")), 1);
  const Json mailed = control("statements/mailed");
  ASSERT_EQ(mailed["mailed"].size(), 1u) << mailed.dump();
  EXPECT_EQ(mailed["mailed"][0]["date"], second.toStdString());

  // A tap beside the dialog leaves it open; the close icon closes it and
  // takes its controller.
  QTest::mouseClick(overlay_, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(overlay_->topDialog(), page);
  EXPECT_TRUE(platform::Get::isRegistered<MineStatementLogic>());
}

TEST_F(StatementSandboxTest, ADoubleClickOnSendMailsOnceHoweverFastTheServerAnswers) {
  MineStatementPage* page = openStatements();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitUntil([&] { return page->list()->rowCount() > 0; }, 20000));
  // The rows' buttons are laid out a turn after the rows arrive, and whatever
  // else the sign-in still loads holds the loading barrier over the window:
  // either would take the first press.
  ASSERT_TRUE(waitUntil(
      [&] {
        QWidget* send = page->list()->sendButton(0);
        return send && send->isVisible() && window_.childAt(testing_support::centreIn(send)) == send &&
               !overlay_->isLoadingShown();
      },
      20000));
  const QString kSend = QStringLiteral("FinanceAppAPI/trade/sendBill");

  // The first mailing is answered before the second press of the double
  // click comes, 120 ms after the first.
  const QPoint spot = testing_support::centreIn(page->list()->sendButton(0));
  const int first = testing_support::clickAt(&window_, spot);
  ASSERT_TRUE(toasted("结单已发送至您的邮箱"));
  ASSERT_TRUE(waitUntil([&] { return page->list()->sendButton(0)->isEnabled(); }, 10000));
  testing_support::clickAfter(&window_, spot, first, 120);
  EXPECT_FALSE(page->logic()->state().sending) << "the second press of a double click mailed again";

  // A press of its own, later, mails again.
  toasts_.clear();
  testing_support::clickAfter(&window_, spot, first, 1500);
  ASSERT_TRUE(toasted("结单已发送至您的邮箱"));
  EXPECT_EQ(requestCount(kSend), 2);
  EXPECT_EQ(control("statements/mailed")["mailed"].size(), 2u);
}

TEST_F(StatementSandboxTest, TwentyNineDaysReloadAndThirtyAreRefused) {
  MineStatementPage* page = openStatements();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitUntil([&] { return requestCount(kList) == 1 && page->list()->rowCount() > 0; }, 20000));
  const QString before = page->dateBox()->text();
  const QDate end = QDate::currentDate().addDays(-1);
  page->logic()->updateTime({end.addDays(-30), end});
  EXPECT_TRUE(toasted("时间跨度不能超过30天"));
  EXPECT_EQ(page->dateBox()->text(), before);
  QTest::qWait(300);
  EXPECT_EQ(requestCount(kList), 1) << "a refused range sends nothing";

  page->logic()->updateTime({end.addDays(-29), end});
  ASSERT_TRUE(waitUntil([&] { return requestCount(kList) == 2; }, 10000));
  EXPECT_EQ(sandboxRequest(kList)["json"]["startDate"], end.addDays(-29).toString("yyyy-MM-dd").toStdString());
  EXPECT_EQ(page->dateBox()->text(), end.addDays(-29).toString("yyyy-MM-dd") + " - " + end.toString("yyyy-MM-dd"));
}

TEST_F(StatementSandboxTest, ANullListEmptiesTheRowsAndAStaleReplyIsDropped) {
  MineStatementPage* page = openStatements();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitUntil([&] { return page->list()->rowCount() > 0; }, 20000));

  ASSERT_TRUE(sandbox_test::setFault(http_, sandbox_.businessUrl(),
                                     Json{{"path", kList.toStdString()}, {"code", "0"}, {"msg", "ok"}, {"data", nullptr}}));
  page->logic()->getStatementList();
  ASSERT_TRUE(waitUntil([&] { return page->list()->rowCount() == 0; }, 10000));
  EXPECT_FALSE(page->list()->separator()->isVisible());

  // A slow reply of an earlier range (every statement) comes after the
  // reply of a later one (the last two days) and is dropped.
  ASSERT_TRUE(sandbox_test::setFault(http_, sandbox_.businessUrl(),
                                     Json{{"path", kList.toStdString()}, {"delayMs", 2000}}));
  page->logic()->getStatementList();
  const QDate today = QDate::currentDate();
  page->logic()->updateTime({today.addDays(-1), today});
  ASSERT_TRUE(waitUntil([&] { return requestCount(kList) == 4; }, 10000));
  QTest::qWait(2800);
  for (const RespStatement& s : page->logic()->state().modelList)
    EXPECT_GE(QDate::fromString(s.date.value_or(QString()), "yyyy-MM-dd"), today.addDays(-1));
  EXPECT_LE(page->list()->rowCount(), 1);
}

}  // namespace
