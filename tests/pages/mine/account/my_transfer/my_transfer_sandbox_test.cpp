// The internal transfer end to end: an institution user signs in against the
// sandbox through the real login screen, opens "机构内转" from the "me"
// page's overview and moves money between two of the institution's accounts
// with real clicks, through the penalty confirmation and directly; a double
// press moves the money once; another user's account is refused by the
// sandbox and the dialog shows the refusal.
#include <QAbstractButton>
#include <QInputMethodEvent>
#include <QStackedWidget>

#include <QUrlQuery>

#include "common/tool/app_tool.h"
#include "pages/main/main_page.h"
#include "pages/main/shell_session_fixture.h"
#include "pages/mine/account/my_account/my_account_page.h"
#include "pages/mine/account/my_account/widget/my_operation_page.h"
#include "pages/mine/account/my_transfer/transfer_view_fixture.h"
#include "pages/mine/mine_page.h"
#include "services/api/account_transfer_api.h"
#include "services/api/trade_submit_api.h"
#include "widgets/fx_penalty_confirm.h"

namespace {

using namespace transfer_testing;
using sandbox_test::Json;

class TransferSandboxTest : public main_testing::ShellSessionTest {
 protected:
  void SetUp() override {
    ShellSessionTest::SetUp();
    if (HasFatalFailure()) return;
    // An institution user: the overview offers "机构内转" and the sandbox
    // keeps three accounts of the institution for the user.
    ASSERT_TRUE(control("account/user", Json{{"organUserType", -1}})["ok"].get<bool>());
  }

  // Signs in, opens the "me" page and the transfer dialog from the overview,
  // and waits for the institution's accounts.
  void openTransfer() {
    page_ = openFromOverview<MyTransferPage>(openMine(), "transferButton");
    ASSERT_NE(page_, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page_->logic()->state().transferList.size() == 3; }, 10000));
  }

  MyTransferState& state() { return page_->logic()->state(); }
  QString reference() const { return page_->referenceAmount()->text(); }

  // What the sandbox holds now for an account in a currency, as the
  // transfer's own query reads it.
  std::optional<double> balance(const QString& id, const char* currency) {
    std::optional<double> cash;
    bool done = false;
    TradeSubmitApi::queryCanCashMoney(
        &window_, Json{{"userid", id.toStdString()}, {"currency", currency}},
        [&](const FxCashModel& r) {
          cash = r.currentCash;
          done = true;
        },
        [&](const BaseResponse& r) {
          ADD_FAILURE() << r.msg.toStdString();
          done = true;
        });
    EXPECT_TRUE(waitUntil([&] { return done; }, 10000));
    return cash;
  }

  Json ownedOrganAccounts(qint64 userId) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("userId"), QString::number(userId));
    return http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/accountcentre/owned"), query)
        .json["organAccounts"];
  }

  QPointer<MyTransferPage> page_;
};

TEST_F(TransferSandboxTest, ATransferWithAPenaltyGoesThroughTheConfirmationAndADoublePressMovesTheMoneyOnce) {
  ASSERT_NO_FATAL_FAILURE(openTransfer());
  EXPECT_EQ(page_->accountField()->valueLabel()->text(), QStringLiteral("证券 88000001"));
  // A tap beside the dialog leaves it open.
  QTest::mouseClick(window_.childAt(5, 5), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(overlay_->dialogCount(), 1);

  ASSERT_NO_FATAL_FAILURE(pick(page_, true, 0));
  ASSERT_NO_FATAL_FAILURE(pick(page_, false, 1));
  const QString source = state().sourceId;
  const QString target = state().targetId;
  const std::optional<double> before = balance(source, "HKD");
  const std::optional<double> targetBefore = balance(target, "HKD");
  ASSERT_TRUE(before && targetBefore);
  ASSERT_GE(*before, 1000);
  chooseCurrency(page_, MyTransferState::kHkd);
  ASSERT_TRUE(waitUntil([&] { return reference() == AppTool::formatMoney(*before, 2); }, 10000)) << reference().toStdString();
  ASSERT_TRUE(state().fxCashModel.has_value());
  const double rate = state().fxCashModel->interest;
  ASSERT_NE(rate, 0) << "every sandbox account runs a financing";
  typeAmount(page_, QStringLiteral("1000"));
  // Chinese comes in through the input method, as a committed string.
  QLineEdit* remark = page_->remarkField()->input();
  QTest::mouseClick(remark, Qt::LeftButton);
  QInputMethodEvent composed;
  composed.setCommitString(QStringLiteral("月度调拨"));
  QCoreApplication::sendEvent(remark, &composed);
  EXPECT_EQ(state().remark, QStringLiteral("月度调拨"));

  QTest::mouseClick(page_->submitButton(), Qt::LeftButton);
  ASSERT_EQ(overlay_->dialogCount(), 2);
  auto* confirm = qobject_cast<FxPenaltyConfirm*>(overlay_->topDialog());
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->width(), 360);
  EXPECT_EQ(confirm->figure(0)->text(), AppTool::formatMoney(*before, 2) + QStringLiteral("  HKD"));
  EXPECT_EQ(confirm->figure(1)->text(), QStringLiteral("1,000.00  HKD"));
  EXPECT_EQ(confirm->figure(2)->text(), AppTool::formatMoney(rate * 1000, 2) + QStringLiteral("  HKD"));
  EXPECT_EQ(confirm->figure(3)->text(), AppTool::formatMoney(1000 - 1000 * rate, 2) + QStringLiteral("  HKD"));
  EXPECT_EQ(confirm->figure(4)->text(), AppTool::formatMoney(*before - 1000, 2) + QStringLiteral("  HKD"));
  EXPECT_EQ(confirm->figureLabel(0)->text(), QStringLiteral("当前可转金额："));

  // "取消" goes back to the filled form.
  QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
  ASSERT_EQ(overlay_->dialogCount(), 1);
  EXPECT_EQ(page_->amountField()->input()->text(), QStringLiteral("1,000"));

  QTest::mouseClick(page_->submitButton(), Qt::LeftButton);
  confirm = qobject_cast<FxPenaltyConfirm*>(overlay_->topDialog());
  ASSERT_NE(confirm, nullptr);
  // The sandbox holds its answer back a little: the second press comes
  // while the first request is on its way.
  ASSERT_NO_FATAL_FAILURE(fault(kTransferPath, Json{{"delayMs", 600}}));
  const int sent = requestCount(kTransferPath);
  QTest::mouseClick(confirm->submitButton(), Qt::LeftButton);
  EXPECT_FALSE(confirm->submitButton()->isEnabled());
  QTest::mouseClick(confirm->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("提交成功")));
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }));
  EXPECT_EQ(platform::Get::tryFind<MyTransferLogic>(), nullptr);
  EXPECT_EQ(requestCount(kTransferPath), sent + 1) << "one press, one request";

  const std::optional<Json> body = lastRequest(kTransferPath);
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(api_testing::shapeOf(*body),
            api_testing::withEnvelope("sourceid:text targetid:text money:real mark:text currency:text"));
  EXPECT_EQ((*body)["sourceid"], source.toStdString());
  EXPECT_EQ((*body)["targetid"], target.toStdString());
  EXPECT_EQ((*body)["money"].get<double>(), 1000);
  EXPECT_EQ((*body)["mark"], "月度调拨");
  EXPECT_EQ((*body)["currency"], "HKD");
  // Moved once, not twice; the penalty the confirmation showed came out of
  // the amount.
  EXPECT_EQ(balance(source, "HKD"), *before - 1000);
  ASSERT_TRUE(balance(target, "HKD").has_value());
  EXPECT_NEAR(*balance(target, "HKD"), *targetBefore + 1000 - rate * 1000, 0.001);
}

TEST_F(TransferSandboxTest, ATransferWithoutPenaltyGoesAtOnceAndADoublePressMovesTheMoneyOnce) {
  ASSERT_NO_FATAL_FAILURE(openTransfer());
  ASSERT_NO_FATAL_FAILURE(pick(page_, true, 0));
  ASSERT_NO_FATAL_FAILURE(pick(page_, false, 2));
  const QString source = state().sourceId;
  const QString target = state().targetId;
  const std::optional<double> before = balance(source, "CNH");
  const std::optional<double> targetBefore = balance(target, "CNH");
  ASSERT_TRUE(before && targetBefore);
  ASSERT_GE(*before, 2000);
  // Without a financing contract the transfer costs no penalty.
  ASSERT_TRUE(control("funds/financing", Json{{"level", 0}})["ok"].get<bool>());
  chooseCurrency(page_, MyTransferState::kCnh);
  ASSERT_TRUE(waitUntil([&] { return reference() == AppTool::formatMoney(*before, 2); }, 10000));
  ASSERT_TRUE(state().fxCashModel.has_value());
  EXPECT_EQ(state().fxCashModel->interest, 0);
  typeAmount(page_, QStringLiteral("1500.5"));

  ASSERT_NO_FATAL_FAILURE(fault(kTransferPath, Json{{"delayMs", 600}}));
  const int sent = requestCount(kTransferPath);
  QTest::mouseClick(page_->submitButton(), Qt::LeftButton);
  EXPECT_EQ(overlay_->dialogCount(), 1) << "no confirmation at rate 0";
  EXPECT_FALSE(page_->submitButton()->isEnabled());
  QTest::mouseClick(page_->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("提交成功")));
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }));
  EXPECT_EQ(requestCount(kTransferPath), sent + 1) << "one press, one request";

  const std::optional<Json> body = lastRequest(kTransferPath);
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(api_testing::shapeOf(*body),
            api_testing::withEnvelope("sourceid:text targetid:text money:real mark:text currency:text"));
  EXPECT_EQ((*body)["money"].get<double>(), 1500.5);
  EXPECT_EQ((*body)["mark"], "");
  EXPECT_EQ((*body)["currency"], "CNH");
  EXPECT_EQ(balance(source, "CNH"), *before - 1500.5);
  EXPECT_EQ(balance(target, "CNH"), *targetBefore + 1500.5);
}

TEST_F(TransferSandboxTest, AnotherUsersAccountIsRefusedAndTheDialogShowsTheRefusal) {
  const Json foreign = ownedOrganAccounts(10002);
  const Json own = ownedOrganAccounts(10001);
  ASSERT_TRUE(foreign.is_array() && !foreign.empty()) << foreign.dump();
  ASSERT_TRUE(own.is_array() && own.size() >= 2) << own.dump();
  // A list that names an account of another user among the user's own.
  const Json list = Json::array({{{"id", own[0]}, {"organCode", "OWN-A"}, {"name", "Own A"}, {"money", 0}},
                                 {{"id", own[1]}, {"organCode", "OWN-B"}, {"name", "Own B"}, {"money", 0}},
                                 {{"id", foreign[0]}, {"organCode", "FOREIGN"}, {"name", "Other"}, {"money", 0}}});
  ASSERT_NO_FATAL_FAILURE(fault(kListPath, ok(list)));
  ASSERT_NO_FATAL_FAILURE(openTransfer());

  // Its figures are refused.
  toasts_.clear();
  chooseCurrency(page_, MyTransferState::kHkd);
  ASSERT_NO_FATAL_FAILURE(pick(page_, true, 2));
  ASSERT_TRUE(toasted(QStringLiteral("账户不存在")));
  EXPECT_EQ(reference(), QStringLiteral("--"));
  EXPECT_FALSE(state().fxCashModel.has_value());

  // A transfer to it is refused, and the dialogs keep what was entered.
  ASSERT_NO_FATAL_FAILURE(pick(page_, true, 0));
  ASSERT_TRUE(waitUntil([&] { return reference() != QStringLiteral("--"); }, 10000));
  ASSERT_NO_FATAL_FAILURE(pick(page_, false, 2));
  typeAmount(page_, QStringLiteral("10"));
  QTest::mouseClick(page_->submitButton(), Qt::LeftButton);
  auto* confirm = qobject_cast<FxPenaltyConfirm*>(overlay_->topDialog());
  ASSERT_NE(confirm, nullptr);
  toasts_.clear();
  QTest::mouseClick(confirm->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !toasts_.isEmpty(); }, 10000));
  EXPECT_NE(toasts_.last(), QStringLiteral("提交成功"));
  EXPECT_EQ(toasts_.last().toStdString(), "账户不存在");
  EXPECT_EQ(overlay_->dialogCount(), 2);
  EXPECT_TRUE(confirm->submitButton()->isEnabled()) << "a refusal lets the client try again";
  const std::optional<Json> body = lastRequest(kTransferPath);
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ((*body)["targetid"], foreign[0].is_string() ? foreign[0].get<std::string>() : foreign[0].dump());
  QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
  EXPECT_EQ(overlay_->dialogCount(), 1);
  EXPECT_EQ(page_->amountField()->input()->text(), QStringLiteral("10"));
}

}  // namespace
