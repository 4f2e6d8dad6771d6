// The withdrawal dialog and its penalty confirmation offscreen, against the
// sandbox, driven by clicks and keys: the checks in their order, the amount
// field's formatting, "全部", the card pop-up's height, the confirmation's
// figures and width, and the safe forms: a currency change clears the old
// currency's figures and drops its late reply, one press sends one request,
// and an empty card list empties the pop-up.
#include <QAbstractButton>
#include <QScrollBar>

#include "dialog/trade/trade_withdrop/with_drop_driver.h"
#include "platform/translations.h"
#include "support/sandbox_api_fixture.h"
#include "utils/translation/messages.h"
#include "widgets/td_dialog_layer.h"

namespace {

using api_testing::SignedInSandboxTest;
using sandbox_test::Json;
using namespace with_drop_testing;

const QString kInterestPath = QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest");
const QString kCardsPath = QStringLiteral("FinanceAppAPI/user/queryUsersBank");
const QString kWithdrawalPath = QStringLiteral("FinanceAppAPI/charge/withdrawal");

Json card(int id, const char* bank, const char* number) {
  return Json{{"id", id}, {"bankName", bank}, {"cardNo", number}, {"cardNoEdit", number}};
}

Json interest(double currentCash, double rate) {
  return Json{{"currentCash", currentCash}, {"interest", rate}, {"withDrawcash", 0},
              {"remainderCash", currentCash}, {"levleRecordId", 3001}};
}

class WithDropViewTest : public SignedInSandboxTest {
 protected:
  void SetUp() override {
    SignedInSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    platform::Get::put<platform::Toaster>(std::unique_ptr<platform::Toaster>(new RecordingToaster(&toasts_)));
    window_.resize(1000, 760);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  void TearDown() override {
    PopToastManager::instance().dissmiss();
    while (overlay_->dialogCount() > 0) TdDialogLayer::close(overlay_->topDialog());
    waitUntil([] { return !platform::Get::isRegistered<TradeWithDropLogic>(); }, 2000);
    platform::Get::remove<platform::Toaster>();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    SignedInSandboxTest::TearDown();
  }

  // Opens the dialog as the overview does and waits for its cards.
  TradeWithDropPage* open(bool waitForCards = true) {
    const bool opened = TdDialogLayer::open(new TradeWithDropPage, false);
    EXPECT_TRUE(opened);
    auto* dialog = qobject_cast<TradeWithDropPage*>(overlay_->topDialog());
    EXPECT_NE(dialog, nullptr);
    if (dialog && waitForCards) {
      EXPECT_TRUE(waitUntil([&] { return !dialog->logic()->state().cardList.isEmpty(); }, 10000));
    }
    return dialog;
  }

  // The toasts shown by a press of "提交申请".
  QStringList submit(TradeWithDropPage* dialog) {
    toasts_.clear();
    press(dialog->submitButton());
    return toasts_;
  }

  QStringList toasts_;
};

TEST_F(WithDropViewTest, TheChecksRunInTheirOrderAndAllThenSubmitPasses) {
  TradeWithDropPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->withdrawable()->text(), QStringLiteral("0.00"));
  EXPECT_EQ(dialog->bankName()->text(), QStringLiteral("--"));
  EXPECT_EQ(dialog->cardSelector()->valueLabel()->text(), QStringLiteral("请选择"));

  // An amount but no currency: the currency comes first.
  typeAmount(dialog, QStringLiteral("100"));
  EXPECT_EQ(submit(dialog), QStringList{QStringLiteral("请选择提现币种!")});

  ASSERT_NO_FATAL_FAILURE(chooseCurrencyAndWait(dialog, TradeWithDropState::kHkd));
  clearAmount(dialog);
  EXPECT_EQ(submit(dialog), QStringList{QStringLiteral("请输入提现金额")});
  for (const char* zero : {"0", "0.0", "0.00", "0."}) {
    typeAmount(dialog, QString::fromLatin1(zero));
    EXPECT_EQ(dialog->amountField()->text(), QString::fromLatin1(zero));
    EXPECT_EQ(submit(dialog), QStringList{QStringLiteral("提现金额需大于0!")}) << zero;
  }

  // One cent more than may be withdrawn.
  const QString all = dialog->withdrawable()->text();
  const double available = QString(all).remove(QLatin1Char(',')).toDouble();
  ASSERT_GT(available, 1000);
  typeAmount(dialog, QString::number(available + 0.01, 'f', 2));
  EXPECT_EQ(submit(dialog), QStringList{QStringLiteral("需小于当前可提现金额!")});

  // "全部" puts the amount as shown, groups and all; an equal amount passes
  // the amount checks and meets the card check.
  press(dialog->allButton());
  EXPECT_EQ(dialog->amountField()->text(), all);
  EXPECT_TRUE(all.contains(QLatin1Char(','))) << all.toStdString();
  EXPECT_EQ(submit(dialog), QStringList{QStringLiteral("请选择银行卡")});

  ASSERT_NO_FATAL_FAILURE(pickCard(dialog, 0));
  EXPECT_FALSE(dialog->bankName()->text().isEmpty());
  EXPECT_NE(dialog->bankName()->text(), QStringLiteral("--"));
  EXPECT_EQ(submit(dialog), QStringList{}) << "the demo account runs financing: the confirmation opens";
  FxPenaltyConfirm* confirm = confirmation();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->figure(1)->text(), all + QStringLiteral("  HKD"));
  EXPECT_EQ(confirm->figure(4)->text(), QStringLiteral("0.00  HKD"));

  // "取消" there returns to the form as it was.
  press(confirm->cancelButton());
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 1; }));
  EXPECT_EQ(overlay_->topDialog(), dialog);
  EXPECT_EQ(dialog->amountField()->text(), all);
  EXPECT_EQ(dialog->withdrawable()->text(), all);
  EXPECT_TRUE(dialog->submitButton()->isEnabled());
}

// "全部" never asks for half a cent that is not there: the withdrawable
// amount is cut to cents, not rounded up, and a cent more is refused.
TEST_F(WithDropViewTest, AllTakesTheWithdrawableAmountCutToCentsNeverRoundedUp) {
  TradeWithDropPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  const struct {
    int currency;
    double currentCash;
    const char* all;
    const char* aCentMore;
  } cases[] = {
      {TradeWithDropState::kHkd, 12345.125, "12,345.12", "12345.13"},  // exact in binary: rounding gave .13
      {TradeWithDropState::kCnh, 100.995, "100.99", "101"},            // just above .995 in binary
  };
  for (const auto& c : cases) {
    ASSERT_NO_FATAL_FAILURE(
        fault(kInterestPath, Json{{"code", "0"}, {"msg", "ok"}, {"data", interest(c.currentCash, 0)}}));
    ASSERT_NO_FATAL_FAILURE(chooseCurrencyAndWait(dialog, c.currency));
    EXPECT_EQ(dialog->withdrawable()->text(), QString::fromLatin1(c.all)) << c.currentCash;
    press(dialog->allButton());
    EXPECT_EQ(dialog->amountField()->text(), QString::fromLatin1(c.all)) << c.currentCash;
    EXPECT_EQ(submit(dialog), QStringList{QStringLiteral("请选择银行卡")}) << "all of it passes the amount checks";
    typeAmount(dialog, QString::fromLatin1(c.aCentMore));
    EXPECT_EQ(submit(dialog), QStringList{QStringLiteral("需小于当前可提现金额!")}) << c.currentCash;
  }
}

// The penalty confirmation takes the withdrawable amount as the form cut it:
// all of it leaves nothing, not the half cent rounding would invent.
TEST_F(WithDropViewTest, ThePenaltyConfirmationShowsTheWithdrawableAmountAsTheFormCutIt) {
  TradeWithDropPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(
      fault(kInterestPath, Json{{"code", "0"}, {"msg", "ok"}, {"data", interest(1234.567, 0.003)}}));
  ASSERT_NO_FATAL_FAILURE(chooseCurrencyAndWait(dialog, TradeWithDropState::kHkd));
  EXPECT_EQ(dialog->withdrawable()->text(), QStringLiteral("1,234.56"));
  press(dialog->allButton());
  ASSERT_NO_FATAL_FAILURE(pickCard(dialog, 0));
  EXPECT_EQ(submit(dialog), QStringList{});
  FxPenaltyConfirm* confirm = confirmation();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->figure(0)->text(), QStringLiteral("1,234.56  HKD"));
  EXPECT_EQ(confirm->figure(1)->text(), QStringLiteral("1,234.56  HKD"));
  EXPECT_EQ(confirm->figure(4)->text(), QStringLiteral("0.00  HKD"));
}

TEST_F(WithDropViewTest, TheAmountFieldKeepsANumberAndGroupsItsIntegerPart) {
  TradeWithDropPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  QLineEdit* field = dialog->amountField();
  struct Case {
    const char* keys;
    const char* shown;
  };
  const Case typed[] = {
      {"12.345", "12.34"},       // the third decimal is refused
      {".", "0."},
      {"1a2b", "12"},
      {"1234.5", "1,234.5"},
      {"1234567", "1,234,567"},
      {"1.5.", "1.5"},
      {"-8", "8"},
  };
  for (const Case& c : typed) {
    typeAmount(dialog, QString::fromLatin1(c.keys));
    EXPECT_EQ(field->text(), QString::fromLatin1(c.shown)) << c.keys;
    EXPECT_EQ(field->cursorPosition(), field->text().size()) << c.keys;
    EXPECT_EQ(dialog->logic()->state().controller.text(), field->text()) << c.keys;
  }
  pasteAmount(dialog, QStringLiteral("1a2b"));
  EXPECT_EQ(field->text(), QStringLiteral("12"));
  pasteAmount(dialog, QStringLiteral("98,765.4"));
  EXPECT_EQ(field->text(), QStringLiteral("98,765.4"));
  // Deleting a digit regroups what is left.
  field->end(false);
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(field->text(), QStringLiteral("9,876"));
}

TEST_F(WithDropViewTest, ThePopUpIsARowPerCardSixAtMostAndShowsEachCardsTail) {
  struct Case {
    int cards;
    int height;
  };
  for (const Case c : {Case{0, 0}, Case{3, 90}, Case{7, 180}}) {
    SCOPED_TRACE(c.cards);
    Json list = Json::array();
    for (int i = 0; i < c.cards; ++i) list.push_back(card(100 + i, "港岛银行", i == 0 ? "6217" : "62170000111122223333"));
    ASSERT_NO_FATAL_FAILURE(fault(kCardsPath, Json{{"code", "0"}, {"msg", "ok"}, {"data", list}}));
    TradeWithDropPage* dialog = open(false);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitUntil([&] { return lastRequest(kCardsPath).contains("json"); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return dialog->logic()->state().cardList.size() == c.cards; }, 10000));
    testing_support::spin(200);
    MyTradeWithDropCard* popup = openCardPopup(dialog);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->height(), c.height);
    EXPECT_EQ(popup->width(), TradeWithDropLogic::kPopWidth);
    EXPECT_EQ(popup->count(), c.cards);
    // Just under the selector, at its left edge.
    const QPoint selector = dialog->cardSelector()->box()->mapTo(&window_, QPoint(0, 0));
    EXPECT_EQ(popup->mapTo(&window_, QPoint(0, 0)), selector + QPoint(0, 26));
    if (c.cards > 0) {
      EXPECT_EQ(popup->item(0)->text(), QStringLiteral("港岛银行  尾号")) << "4 characters give no tail";
      EXPECT_EQ(popup->item(c.cards - 1)->text(), QStringLiteral("港岛银行  尾号3333"));
      EXPECT_EQ(popup->visualItemRect(popup->item(0)).height(), 30);
    }
    EXPECT_EQ(popup->verticalScrollBar()->maximum() > 0, c.cards > 6);
    if (c.cards == 7) {
      ASSERT_NO_FATAL_FAILURE(pickCard(dialog, 6));
      EXPECT_EQ(dialog->cardSelector()->valueLabel()->text(), QStringLiteral("港岛银行  尾号3333"));
      EXPECT_EQ(dialog->bankName()->text(), QStringLiteral("港岛银行"));
    }
    if (PopToastManager::instance().isShown()) {
      // A tap beside the list closes it without a choice.
      QWidget* layer = PopToastManager::instance().layer();
      QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));
      EXPECT_FALSE(PopToastManager::instance().isShown());
    }
    press(dialog->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }));
  }
}

TEST_F(WithDropViewTest, AnEmptyCardListEmptiesThePicker) {
  TradeWithDropPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(fault(kCardsPath, Json{{"code", "0"}, {"msg", "ok"}, {"data", Json::array()}}));
  dialog->logic()->getQueryUserBank();
  ASSERT_TRUE(waitUntil([&] { return dialog->logic()->state().cardList.isEmpty(); }, 10000))
      << "a card the server no longer lists must not stay pickable";
  MyTradeWithDropCard* popup = openCardPopup(dialog);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->count(), 0);
  EXPECT_EQ(popup->height(), 0);

  // A failed list says why.
  ASSERT_NO_FATAL_FAILURE(fault(kCardsPath, Json{{"code", "1"}, {"msg", "银行卡查询失败"}}));
  toasts_.clear();
  dialog->logic()->getQueryUserBank();
  EXPECT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("银行卡查询失败")); }, 10000));
}

TEST_F(WithDropViewTest, ACurrencyChangeClearsTheOldFiguresAtOnceAndDropsTheOldCurrencysLateReply) {
  TradeWithDropPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(chooseCurrencyAndWait(dialog, TradeWithDropState::kCnh));
  const QString cnh = dialog->withdrawable()->text();
  typeAmount(dialog, QStringLiteral("100"));

  // HKD's answer comes late and distinct from CNH's.
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, Json{{"code", "0"}, {"msg", "ok"}, {"data", interest(77777.77, 0.003)},
                                                    {"delayMs", 1500}}));
  ASSERT_NO_FATAL_FAILURE(chooseCurrency(dialog, TradeWithDropState::kHkd));
  EXPECT_EQ(dialog->withdrawable()->text(), QStringLiteral("0.00")) << "CNH's amount must not stand beside HKD";
  EXPECT_EQ(dialog->amountField()->text(), QString());
  EXPECT_FALSE(dialog->logic()->state().fxCashModel.has_value());
  // Submitting now refuses: nothing is known of HKD yet.
  typeAmount(dialog, QStringLiteral("1"));
  EXPECT_EQ(submit(dialog), QStringList{QStringLiteral("需小于当前可提现金额!")});

  // Back to CNH before HKD answers: HKD's late reply is dropped.
  ASSERT_NO_FATAL_FAILURE(chooseCurrencyAndWait(dialog, TradeWithDropState::kCnh));
  EXPECT_EQ(dialog->withdrawable()->text(), cnh);
  testing_support::spin(2000);
  EXPECT_EQ(dialog->withdrawable()->text(), cnh);
  ASSERT_TRUE(dialog->logic()->state().fxCashModel.has_value());
  EXPECT_NE(dialog->logic()->state().fxCashModel->currentCash, 77777.77);

  // A failed query of the chosen currency says why and keeps nothing old.
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, Json{{"code", "1"}, {"msg", "查询失败"}}));
  toasts_.clear();
  ASSERT_NO_FATAL_FAILURE(chooseCurrency(dialog, TradeWithDropState::kHkd));
  EXPECT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("查询失败")); }, 10000));
  EXPECT_EQ(dialog->withdrawable()->text(), QStringLiteral("0.00"));

  // A reply missing a figure gives no record, and says that it could not be
  // read.
  ASSERT_NO_FATAL_FAILURE(chooseCurrencyAndWait(dialog, TradeWithDropState::kCnh));
  Json partial = interest(500, 0);
  partial.erase("levleRecordId");
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, Json{{"code", "0"}, {"msg", "ok"}, {"data", partial}}));
  toasts_.clear();
  ASSERT_NO_FATAL_FAILURE(chooseCurrency(dialog, TradeWithDropState::kHkd));
  EXPECT_TRUE(waitUntil([&] { return toasts_.contains(translate(QStringLiteral("服务器返回的数据无法读取"))); }, 10000));
  EXPECT_EQ(dialog->withdrawable()->text(), QStringLiteral("0.00"));
  EXPECT_FALSE(dialog->logic()->state().fxCashModel.has_value());
}

TEST_F(WithDropViewTest, WithoutPenaltyOnePressSendsOneRequestAndAFailureTakesPressesAgain) {
  TradeWithDropPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(pickCard(dialog, 0));
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, Json{{"code", "0"}, {"msg", "ok"}, {"data", interest(5000, 0)}}));
  ASSERT_NO_FATAL_FAILURE(chooseCurrencyAndWait(dialog, TradeWithDropState::kHkd));
  typeAmount(dialog, QStringLiteral("1234."));

  // The sandbox refuses it late: the signed-in test user has no trading
  // account row here.
  ASSERT_NO_FATAL_FAILURE(fault(kWithdrawalPath, Json{{"code", "1"}, {"msg", "提现被拒绝"}, {"delayMs", 600}}));
  toasts_.clear();
  press(dialog->submitButton());
  EXPECT_FALSE(dialog->submitButton()->isEnabled());
  press(dialog->submitButton());
  QTest::mouseDClick(dialog->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("提现被拒绝")); }, 10000));
  testing_support::spin(300);
  EXPECT_EQ(toasts_.count(QStringLiteral("提现被拒绝")), 1) << "one press, one request";
  EXPECT_EQ(lastRequest(kWithdrawalPath).value("count", 0), 1);
  EXPECT_EQ(overlay_->topDialog(), dialog) << "a refusal keeps the dialog and its entries";
  EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("1,234."));
  EXPECT_TRUE(dialog->submitButton()->isEnabled());
  const Json sent = lastRequest(kWithdrawalPath)["json"];
  EXPECT_EQ(sent["money"], "1234.") << sent.dump();
  // A failure takes presses again: the next press is a second request.
  press(dialog->submitButton());
  EXPECT_TRUE(waitUntil([&] { return lastRequest(kWithdrawalPath).value("count", 0) == 2; }, 10000));
}

TEST_F(WithDropViewTest, TheConfirmationShowsItsFiguresWithTheCurrencyAndFitsTheLanguage) {
  auto* cnh = new FxPenaltyConfirm(FxPenaltyConfirm::Kind::Withdrawal, {12345.6, 1000, 0.003, QStringLiteral("CNH")}, {});
  ASSERT_TRUE(TdDialogLayer::open(cnh, false));
  const char* shown[] = {"12,345.60  CNH", "1,000.00  CNH", "3.00  CNH", "997.00  CNH", "11,345.60  CNH"};
  const char* labels[] = {"当前可提金额: ", "申请可提金额: ", "罚息: ", "实际提现金额: ", "剩余本金: "};
  for (int row = 0; row < FxPenaltyConfirm::kRows; ++row) {
    EXPECT_EQ(cnh->figure(row)->text(), QString::fromUtf8(shown[row])) << row;
    EXPECT_EQ(cnh->figureLabel(row)->text(), QString::fromUtf8(labels[row])) << row;
    // The label and its figure share a line.
    EXPECT_EQ(cnh->figure(row)->geometry().center().y(), cnh->figureLabel(row)->geometry().center().y()) << row;
  }
  EXPECT_EQ(cnh->width(), 360);
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  EXPECT_TRUE(waitUntil([&] { return cnh->width() == 420; })) << cnh->width();
  EXPECT_EQ(cnh->figureLabel(2)->text(), QStringLiteral("Penalty Amount: "));
  EXPECT_EQ(cnh->submitButton()->text(), QStringLiteral("Apply"));
  // A tap beside it does not close it; its close icon closes it alone.
  QTest::mouseClick(&window_, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(overlay_->topDialog(), cnh);
  press(cnh->cancelButton());
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }));

  // A negative rate gives a negative penalty; HKD's figures end in HKD.
  auto* hkd = new FxPenaltyConfirm(FxPenaltyConfirm::Kind::Withdrawal, {1000, 1000, -0.01, QStringLiteral("HKD")}, {});
  ASSERT_TRUE(TdDialogLayer::open(hkd, false));
  EXPECT_EQ(hkd->width(), 420);
  EXPECT_EQ(hkd->figure(2)->text(), QStringLiteral("-10.00  HKD"));
  EXPECT_EQ(hkd->figure(3)->text(), QStringLiteral("1,010.00  HKD"));
  EXPECT_EQ(hkd->figure(4)->text(), QStringLiteral("0.00  HKD"));
}

TEST_F(WithDropViewTest, TheConfirmationSendsOnceAndStaysOpenOnARefusal) {
  // The form filled by hand as the controller would hold it, so that its
  // "提交申请" opens the confirmation.
  TradeWithDropPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  TradeWithDropState& state = dialog->logic()->state();
  DBUserTradeAccount account;
  account.accountNo = QStringLiteral("00000000");
  state.tradeAccount = account;
  FxCashModel model;
  model.currentCash = 5000;
  model.interest = 0.003;
  state.cashIndex = TradeWithDropState::kHkd;
  state.fxCashModel = model;
  state.canWithDropMoney = QStringLiteral("5,000.00");
  BankCardListModel card;
  card.id = 7;
  state.selectedCard = std::make_shared<const BankCardListModel>(card);
  state.controller.setText(QStringLiteral("1,234.5"));
  dialog->logic()->update({TradeWithDropLogic::kForm});
  EXPECT_EQ(submit(dialog), QStringList{});
  FxPenaltyConfirm* confirm = confirmation();
  ASSERT_NE(confirm, nullptr);
  ASSERT_NO_FATAL_FAILURE(fault(kWithdrawalPath, Json{{"code", "1"}, {"msg", "提现被拒绝"}, {"delayMs", 600}}));
  press(confirm->submitButton());
  EXPECT_FALSE(confirm->submitButton()->isEnabled());
  QTest::mouseDClick(confirm->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("提现被拒绝")); }, 10000));
  testing_support::spin(300);
  EXPECT_EQ(toasts_.count(QStringLiteral("提现被拒绝")), 1);
  EXPECT_EQ(lastRequest(kWithdrawalPath).value("count", 0), 1) << "one press, one request";
  EXPECT_EQ(overlay_->topDialog(), confirm);
  EXPECT_TRUE(confirm->submitButton()->isEnabled());
  // Nothing of a success ran: the withdrawal dialog and its controller stay.
  EXPECT_EQ(overlay_->dialogCount(), 2);
  EXPECT_TRUE(platform::Get::isRegistered<TradeWithDropLogic>());
  const Json sent = lastRequest(kWithdrawalPath)["json"];
  EXPECT_TRUE(sent["money"].is_number()) << sent.dump();
  EXPECT_EQ(sent["money"].get<double>(), 1234.5);
  EXPECT_EQ(sent["accountNo"], "00000000");
  EXPECT_EQ(sent["bankId"], 7);
  EXPECT_EQ(sent["currency"], "HKD");
}

}  // namespace
