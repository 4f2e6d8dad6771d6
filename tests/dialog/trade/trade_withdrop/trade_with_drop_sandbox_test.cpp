// The withdrawal end to end: the demo user signs in through the real login
// screen, opens the dialog from the "me" page's "提现" (past the frozen-
// account guard) and withdraws with real clicks and keys. Without penalty
// interest the dialog sends the amount as typed text; with it the
// confirmation sends it as a number; either way one press holds the money
// once, and a card that is not the user's is refused by the server, shown as
// a toast, and the dialog stays open.
#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QUrlQuery>

#include "dialog/trade/trade_withdrop/with_drop_driver.h"
#include "pages/main/main_page.h"
#include "pages/main/shell_session_fixture.h"
#include "pages/mine/account/my_account/my_account_page.h"
#include "pages/mine/account/my_account/widget/my_operation_page.h"
#include "pages/mine/account/my_account/widget/my_refresh_page.h"
#include "pages/mine/mine_page.h"
#include "utils/database/db_manager.h"
#include "widgets/td_icon_button.h"
#include "services/api/trade_submit_api.h"
#include "support/timed_presses.h"

namespace {

using sandbox_test::Json;
using namespace with_drop_testing;

const QString kInterestPath = QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest");
const QString kCardsPath = QStringLiteral("FinanceAppAPI/user/queryUsersBank");
const QString kWithdrawalPath = QStringLiteral("FinanceAppAPI/charge/withdrawal");

// The keys of a request body in the order they went over the wire.
std::vector<std::string> keysOf(const Json& body) {
  std::vector<std::string> keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  return keys;
}

class WithDropSandboxTest : public main_testing::ShellSessionTest {
 protected:
  void TearDown() override {
    PopToastManager::instance().dissmiss();
    ShellSessionTest::TearDown();
  }

  // Signs in as a personal client (who may withdraw), opens the "me" page,
  // runs `beforePress` and presses "提现".
  TradeWithDropPage* openWithdrawal(const std::function<void()>& beforePress = {}) {
    MinePage* mine = openMine(0);
    if (!mine) return nullptr;
    MyAccountPage* account = mine->accountPage();
    const auto button = [&]() -> QAbstractButton* {
      return account->actions() ? account->actions()->button("withdrawButton") : nullptr;
    };
    EXPECT_TRUE(waitUntil([&] {
      const std::optional<DBUser> user = DBManager::getInstance().getUser();
      return user && user->organUserType == 0 && button() && button()->isEnabled();
    }, 20000));
    if (beforePress) beforePress();
    // What ran before may have let the row be built once more.
    QAbstractButton* withdraw = button();
    if (!withdraw) return nullptr;
    QTest::mouseClick(withdraw, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 1; }, 10000));
    auto* dialog = qobject_cast<TradeWithDropPage*>(overlay_->topDialog());
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return nullptr;
    EXPECT_TRUE(waitUntil([&] { return !dialog->logic()->state().cardList.isEmpty(); }, 10000));
    EXPECT_TRUE(waitUntil([&] { return dialog->accountBox()->text().endsWith(QStringLiteral("88000001")); }, 10000))
        << dialog->accountBox()->text().toStdString();
    // The barrier does not close it.
    QTest::mouseClick(window_.childAt(3, 3), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(overlay_->dialogCount(), 1);
    return dialog;
  }

  // What the server holds back for pending withdrawals in `currency`.
  double held(const char* currency) {
    std::optional<FxCashModel> record;
    TradeSubmitApi::queryCanCashMoney(&window_, Json{{"currency", currency}},
                                      [&](const FxCashModel& r) { record = r; },
                                      [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
    EXPECT_TRUE(waitUntil([&] { return record.has_value(); }, 10000));
    return record ? record->withDrawcash : -1;
  }

  bool closedAfterSuccess() {
    return waitUntil([&] { return toasts_.contains(QStringLiteral("提交成功")) && overlay_->dialogCount() == 0; },
                     15000) &&
           !platform::Get::isRegistered<TradeWithDropLogic>();
  }

  // The demo user's financing contract ends: withdrawals cost no penalty.
  void noFinancing() {
    ASSERT_TRUE(control("funds/financing", Json{{"level", 0}}).value("ok", false));
  }

  // Opens the withdrawal and fills it in: CNH (the demo user's contract is
  // in force, so it carries a penalty), 1,000 and the first card.
  void openPenaltyWithdrawal(TradeWithDropPage*& dialog) {
    dialog = openWithdrawal();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseCurrencyAndWait(dialog, TradeWithDropState::kCnh));
    typeAmount(dialog, QStringLiteral("1000"));
    ASSERT_NO_FATAL_FAILURE(pickCard(dialog, 0));
  }

  Json sentWithdrawal() {
    std::optional<Json> last = lastRequest(kWithdrawalPath);
    return last ? *last : Json();
  }
};

TEST_F(WithDropSandboxTest, WithoutPenaltyTheDialogSendsTheTypedTextOnceAndCloses) {
  // No financing contract: the server answers a rate of 0.
  ASSERT_NO_FATAL_FAILURE(noFinancing());
  TradeWithDropPage* dialog = openWithdrawal();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(chooseCurrencyAndWait(dialog, TradeWithDropState::kHkd));
  ASSERT_TRUE(dialog->logic()->state().fxCashModel.has_value());
  EXPECT_EQ(dialog->logic()->state().fxCashModel->interest, 0.0);
  typeAmount(dialog, QStringLiteral("1234.5"));
  EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("1,234.5"));
  ASSERT_NO_FATAL_FAILURE(pickCard(dialog, 0));
  const int cardId = dialog->logic()->state().selectedCard->id;
  const double before = held("HKD");

  // The request is slow: the second and third presses find the button off.
  ASSERT_NO_FATAL_FAILURE(fault(kWithdrawalPath, Json{{"delayMs", 800}}));
  press(dialog->submitButton());
  EXPECT_FALSE(dialog->submitButton()->isEnabled());
  QTest::mouseDClick(dialog->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(closedAfterSuccess()) << toasts_.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(confirmation(), nullptr) << "no confirmation without penalty";

  const Json body = sentWithdrawal();
  const std::vector<std::string> keys = keysOf(body);
  ASSERT_GE(keys.size(), 4u) << body.dump();
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
            (std::vector<std::string>{"accountNo", "money", "bankId", "currency"}));
  EXPECT_EQ(body["accountNo"], "88000001");
  EXPECT_EQ(body["money"], "1234.5") << "the typed text, groups removed";
  EXPECT_EQ(body["bankId"], cardId);
  EXPECT_EQ(body["currency"], "HKD");
  EXPECT_EQ(requestCount(kWithdrawalPath), 1) << "one press, one request";
  // Held once, without penalty.
  EXPECT_DOUBLE_EQ(held("HKD") - before, 1234.5);
}

TEST_F(WithDropSandboxTest, WithPenaltyTheConfirmationSendsANumberOnceAndClosesBothDialogs) {
  TradeWithDropPage* dialog = openWithdrawal();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(chooseCurrencyAndWait(dialog, TradeWithDropState::kCnh));
  const QString available = dialog->withdrawable()->text();
  typeAmount(dialog, QStringLiteral("1000"));
  EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("1,000"));
  ASSERT_NO_FATAL_FAILURE(pickCard(dialog, 0));
  const int cardId = dialog->logic()->state().selectedCard->id;
  const double before = held("CNH");

  press(dialog->submitButton());
  FxPenaltyConfirm* confirm = confirmation();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(overlay_->dialogCount(), 2);
  EXPECT_EQ(confirm->figure(0)->text(), available + QStringLiteral("  CNH"));
  EXPECT_EQ(confirm->figure(1)->text(), QStringLiteral("1,000.00  CNH"));
  EXPECT_EQ(confirm->figure(2)->text(), QStringLiteral("3.00  CNH"));
  EXPECT_EQ(confirm->figure(3)->text(), QStringLiteral("997.00  CNH"));
  // Its barrier does not close it either.
  QTest::mouseClick(window_.childAt(3, 3), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(confirmation(), confirm);

  ASSERT_NO_FATAL_FAILURE(fault(kWithdrawalPath, Json{{"delayMs", 800}}));
  press(confirm->submitButton());
  EXPECT_FALSE(confirm->submitButton()->isEnabled());
  QTest::mouseDClick(confirm->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(closedAfterSuccess()) << toasts_.join(QLatin1Char('|')).toStdString();

  const Json body = sentWithdrawal();
  const std::vector<std::string> keys = keysOf(body);
  ASSERT_GE(keys.size(), 4u) << body.dump();
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
            (std::vector<std::string>{"accountNo", "money", "bankId", "currency"}));
  EXPECT_EQ(body["accountNo"], "88000001");
  EXPECT_TRUE(body["money"].is_number()) << body.dump();
  EXPECT_EQ(body["money"].get<double>(), 1000.0);
  EXPECT_EQ(body["bankId"], cardId);
  EXPECT_EQ(body["currency"], "CNH");
  EXPECT_EQ(requestCount(kWithdrawalPath), 1) << "one press, one request";
  EXPECT_DOUBLE_EQ(held("CNH") - before, 1000.0) << "the amount; its 3.00 penalty comes out of the payout";
}

TEST_F(WithDropSandboxTest, AnotherUsersCardIsRefusedAndTheDialogStaysOpen) {
  // A card id of another client of the house, slipped into the list.
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("userId"), QStringLiteral("10002"));
  const Json owned = http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/accountcentre/owned"), query).json;
  ASSERT_TRUE(owned.value("ok", false)) << owned.dump();
  ASSERT_FALSE(owned["cards"].empty());
  const qint64 foreignCard = owned["cards"][0].get<qint64>();
  ASSERT_NO_FATAL_FAILURE(noFinancing());
  TradeWithDropPage* dialog = openWithdrawal([&] {
    fault(kCardsPath, Json{{"code", "0"}, {"msg", "ok"},
                           {"data", Json::array({Json{{"id", foreignCard}, {"bankName", "港岛银行"},
                                                      {"cardNoEdit", "62170000111122223333"}}})}});
  });
  ASSERT_NE(dialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(chooseCurrencyAndWait(dialog, TradeWithDropState::kHkd));
  typeAmount(dialog, QStringLiteral("100"));
  ASSERT_NO_FATAL_FAILURE(pickCard(dialog, 0));
  const double before = held("HKD");

  toasts_.clear();
  QPointer<TradeWithDropPage> open(dialog);
  press(dialog->submitButton());
  ASSERT_TRUE(waitUntil([&] { return !toasts_.isEmpty() && (!open || open->submitButton()->isEnabled()); }, 15000));
  EXPECT_EQ(sentWithdrawal()["bankId"], foreignCard);
  ASSERT_TRUE(open) << "the dialog closed after: " << toasts_.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(toasts_.first(), QStringLiteral("银行卡不存在"));
  EXPECT_EQ(overlay_->dialogCount(), 1);
  EXPECT_EQ(overlay_->topDialog(), dialog);
  EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("100"));
  EXPECT_DOUBLE_EQ(held("HKD"), before) << "nothing was held";
}

TEST_F(WithDropSandboxTest, ADoublePressOnSubmitOpensThePenaltyConfirmationButSendsNothing) {
  TradeWithDropPage* dialog = nullptr;
  ASSERT_NO_FATAL_FAILURE(openPenaltyWithdrawal(dialog));
  const double before = held("CNH");

  // A double click where the client sees "提交申请": the first press opens
  // the confirmation, the second comes 120 ms later on the same point.
  const QPoint spot = testing_support::centreIn(dialog->submitButton());
  const int first = testing_support::clickAt(&window_, spot);
  FxPenaltyConfirm* confirm = confirmation();
  ASSERT_NE(confirm, nullptr);
  // Its own "提交申请" is what lies under the pointer now, or the second
  // press is aimed at it.
  QPoint second = spot;
  if (!confirm->submitButton()->rect().contains(confirm->submitButton()->mapFrom(&window_, spot)))
    second = testing_support::centreIn(confirm->submitButton());
  testing_support::clickAfter(&window_, second, first, 120);

  // Nothing went out: no request runs, and the server, asked after, holds
  // nothing and saw no withdrawal.
  EXPECT_EQ(confirmation(), confirm);
  EXPECT_TRUE(confirm->submitButton()->isEnabled());
  EXPECT_FALSE(overlay_->isLoadingShown());
  EXPECT_DOUBLE_EQ(held("CNH"), before);
  EXPECT_EQ(requestCount(kWithdrawalPath), 0) << "the confirmation took a press it was not shown for";

  // The client reads and confirms: one withdrawal.
  testing_support::clickAfter(&window_, second, first, 1500);
  ASSERT_TRUE(closedAfterSuccess()) << toasts_.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(requestCount(kWithdrawalPath), 1);
  EXPECT_DOUBLE_EQ(held("CNH") - before, 1000.0) << "the amount; its 3.00 penalty comes out of the payout";
}

// A double click on the confirmation's "取消": the first click closes it, the
// second comes 120 ms later on the same point, over the withdrawal form the
// close uncovered, and acts on nothing there. The form stays open with the
// client's entries, and nothing was sent.
TEST_F(WithDropSandboxTest, ADoubleClickOnTheConfirmationsCancelLeavesTheFormOpenWithItsEntries) {
  TradeWithDropPage* dialog = nullptr;
  ASSERT_NO_FATAL_FAILURE(openPenaltyWithdrawal(dialog));
  const QString card = dialog->cardSelector()->valueLabel()->text();

  press(dialog->submitButton());
  FxPenaltyConfirm* confirm = confirmation();
  ASSERT_NE(confirm, nullptr);
  const QPoint spot = testing_support::centreIn(confirm->cancelButton());
  const int first = testing_support::clickAt(&window_, spot);
  ASSERT_EQ(overlay_->topDialog(), dialog) << "the first click closes the confirmation alone";
  QPointer<TradeWithDropPage> form(dialog);
  testing_support::clickAfter(&window_, spot, first, 120);

  EXPECT_EQ(requestCount(kWithdrawalPath), 0);
  ASSERT_EQ(overlay_->dialogCount(), 1) << "the second press closed the form";
  ASSERT_TRUE(form);
  EXPECT_EQ(overlay_->topDialog(), dialog);
  EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("1,000"));
  EXPECT_EQ(dialog->cardSelector()->valueLabel()->text(), card);
}

}  // namespace
