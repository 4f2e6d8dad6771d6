// The e-mail code dialogs: the send-code button counts down after a code was
// sent and offers a new one when done; the masked address is shown while the
// full one is asked for; a card is saved (or removed) only with the mailed
// code, one press sending one request; a wrong code keeps the dialog open; a
// saved or removed card reloads the tab.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "bank_card_fixture.h"
#include "common/tool/app_tool.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/email_code_countdown.h"

namespace {

using namespace bank_card_testing;
using sandbox_test::Json;

TEST(EmailCodeCountdown, CountsFrom59To0AndIsReadyAgainASecondLater) {
  QStringList labels;
  // The callback needs the countdown it belongs to, which does not exist yet when the lambda is
  // written. The pointer is filled in right after construction, before anything can tick.
  EmailCodeCountdown* countdown = nullptr;
  EmailCodeCountdown clock([&] { labels.append(countdown->sendString()); }, nullptr, 5);
  countdown = &clock;
  EXPECT_TRUE(clock.maySend());
  clock.setSending(true);
  // A request on its way blocks sending by itself, before any countdown runs.
  EXPECT_FALSE(clock.maySend()) << "a request on its way blocks a second";
  clock.setSending(false);
  clock.start();
  clock.start();  // a second start runs no second timer
  EXPECT_FALSE(clock.maySend()) << "a code was just mailed: none more while the countdown runs, its first second too";
  EXPECT_FALSE(clock.isCanSend());
  // The labels from 59S down to 0S make 60, and the ready label a tick later is the 61st, so 0S
  // sits at index 59. Ticks of a full second would not fit into this wait, hence the short
  // interval given to the constructor.
  ASSERT_TRUE(testing_support::waitUntil([&] { return labels.size() == 61; }, 10000));
  EXPECT_EQ(labels.first(), QStringLiteral("59S"));
  EXPECT_EQ(labels.at(59), QStringLiteral("0S"));
  EXPECT_EQ(labels.last(), clock.sendString());
  // The remaining time is back at its full value, ready for another start.
  EXPECT_EQ(clock.countdownTime(), EmailCodeCountdown::kSeconds);
  EXPECT_TRUE(clock.isCanSend());
  EXPECT_FALSE(clock.timerRunning());
  EXPECT_TRUE(clock.maySend());
}

class EmailCodeTest : public BankCardTest {
 protected:
  // Opens the code dialog of a new personal card of the other bank.
  MyEmailCodePage* openForNewCard(const QString& number) {
    // The ASSERT forms work only in functions that return void. This one returns the dialog, so
    // failures are recorded without stopping it, and callers must check the result for null.
    EXPECT_NO_FATAL_FAILURE(storeUser());
    EXPECT_NO_FATAL_FAILURE(openTab());
    press(bar()->addButton());
    MyCardPopPage* card = waitForDialog<MyCardPopPage>();
    if (!card) return nullptr;
    type(card->cardNumberField()->input(), number);
    // The row is looked up by bank code, so the test does not rely on the order of the bank list.
    // An unknown code gives -1, which pick reports as a failure.
    EXPECT_NO_FATAL_FAILURE(pick(card->bankDropDown(), bankRow(QStringLiteral("QTYH"))));
    QTest::mouseClick(card->otherDetails()->input()->viewport(), Qt::LeftButton);
    QTest::keyClicks(card->otherDetails()->input(), QStringLiteral("Ann Lee, Fjord Bank, FJRDGB2L"));
    press(card->submitButton());
    dialog_ = waitForDialog<MyEmailCodePage>();
    return dialog_;
  }

  void typeCode(const QString& code) { type(dialog_->codeField()->input(), code); }

  // A QPointer turns null when the dialog is destroyed, so it never dangles after a close.
  QPointer<MyEmailCodePage> dialog_;
};

TEST_F(EmailCodeTest, ANewCardIsSavedWithTheMailedCode) {
  ASSERT_NE(openForNewCard(QStringLiteral("0012345678901234")), nullptr);
  // The stored row's mailNo reads "de***@harbor-crest.test", so the label cannot have been taken
  // from that column.
  EXPECT_EQ(dialog_->emailRow()->valueLabel()->text(), QStringLiteral("d*****o@harbor-crest.test"));
  EXPECT_EQ(dialog_->sendButton()->text(), QStringLiteral("获取验证码"));

  // A blank code is refused here.
  typeCode(QStringLiteral("   "));
  press(dialog_->submitButton());
  EXPECT_TRUE(toasted(QStringLiteral("请输入验证码")));
  EXPECT_EQ(requestCount(kSavePath), 0);

  // This returns once the sandbox has printed the code, which may be before the client has its
  // answer; that is why the answer is awaited separately below.
  const QString code = requestCode(dialog_->sendButton());
  ASSERT_EQ(code.size(), 6);
  // Pressed again as soon as the answer came (the label still reads
  // "获取验证码"): no second code.
  ASSERT_TRUE(answered());
  press(dialog_->sendButton());
  // Checked straight after the press, while a request that had gone out would still be showing its
  // loading layer.
  EXPECT_FALSE(overlay_->isLoadingShown()) << "a second code request went out";
  EXPECT_EQ(shape(lastRequest(kSendPath)["json"]), api_testing::withEnvelope("email:text type:text"));
  EXPECT_EQ(lastRequest(kSendPath)["json"]["email"], testing_support::kDemoEmail) << "the full address";
  EXPECT_EQ(lastRequest(kSendPath)["json"]["type"], "2");
  ASSERT_TRUE(waitUntil([&] { return dialog_->sendButton()->text() == QStringLiteral("59S"); }, 5000));
  EXPECT_FALSE(dialog_->sendButton()->isCanSend());
  // A tap during the countdown sends nothing.
  press(dialog_->sendButton());
  // Three presses have been made by now: the one that mailed the code, one before the first tick
  // and one during the countdown. Only the first may reach the sandbox.
  EXPECT_EQ(requestCount(kSendPath), 1);

  typeCode(code);
  press(dialog_->submitButton());
  ASSERT_TRUE(toasted(QStringLiteral("添加成功")));
  EXPECT_EQ(overlay_->dialogCount(), 0);
  // The dialog's controller must leave the registry together with the dialog.
  EXPECT_FALSE(platform::Get::isRegistered<MyEmailCodeLogic>());
  const Json sent = lastRequest(kSavePath)["json"];
  // The id is null because the card is new. The region fields are null as well, since this bank's
  // details travel as free text in branchName.
  EXPECT_EQ(shape(sent), api_testing::withEnvelope("id:null cardNo:text bankCode:text branchName:text country:null "
                                                   "province:null city:null code:text"));
  // The number has to travel as text; as a JSON number it would lose its two leading zeros.
  EXPECT_EQ(sent["cardNo"], "0012345678901234");
  EXPECT_EQ(sent["code"], code.toStdString());
  // The tab reloads and selects its first card; the new one is listed with
  // its leading zeros.
  ASSERT_TRUE(waitUntil([&] { return state().cardList.size() == 2; }, 10000));
  EXPECT_EQ(state().selectIndex, 0);
  EXPECT_EQ(state().cardList.last()->cardNoEdit, QStringLiteral("0012345678901234"));
}

TEST_F(EmailCodeTest, AWrongCodeKeepsTheDialogAndOnePressSendsOneSave) {
  ASSERT_NE(openForNewCard(QStringLiteral("6225880011112222")), nullptr);
  const QString code = requestCode(dialog_->sendButton());
  // The wrong code must differ from the mailed one, so 111111 steps in should the sandbox ever
  // mail 000000.
  typeCode(QStringLiteral("000000") == code ? QStringLiteral("111111") : QStringLiteral("000000"));
  press(dialog_->submitButton());
  ASSERT_TRUE(toasted(QStringLiteral("验证码错误")));
  EXPECT_EQ(top<MyEmailCodePage>(), dialog_.data());
  EXPECT_TRUE(dialog_->submitButton()->isEnabled()) << "a failure lets the client try again";

  // This fault sets a delay and no reply of its own, so the save still succeeds, only 1500 ms
  // later. That leaves time for a second press while the first request is open.
  ASSERT_NO_FATAL_FAILURE(fault(kSavePath, Json{{"delayMs", 1500}}));
  typeCode(code);
  // The refused try has already been counted, so the check compares with this value instead of a
  // fixed number.
  const int before = requestCount(kSavePath);
  press(dialog_->submitButton());
  EXPECT_FALSE(dialog_->submitButton()->isEnabled());
  press(dialog_->submitButton());
  ASSERT_TRUE(toasted(QStringLiteral("添加成功")));
  EXPECT_EQ(requestCount(kSavePath), before + 1);
}

TEST_F(EmailCodeTest, AFailedCodeRequestStartsNoCountdown) {
  ASSERT_NE(openForNewCard(QStringLiteral("6225880011113333")), nullptr);
  ASSERT_NO_FATAL_FAILURE(fault(kSendPath, Json{{"code", "1"}, {"msg", "发送太频繁"}}));
  press(dialog_->sendButton());
  ASSERT_TRUE(toasted(QStringLiteral("发送太频繁")));
  // The countdown is looked at only after the request has finished, so a late start would not be
  // missed.
  ASSERT_TRUE(answered());
  EXPECT_FALSE(dialog_->logic()->countdown().timerRunning());
  EXPECT_EQ(dialog_->sendButton()->text(), QStringLiteral("获取验证码"));
  EXPECT_TRUE(dialog_->sendButton()->isCanSend());
}

TEST_F(EmailCodeTest, ACodeAskedForAgainWithinTheMinuteShowsTheHousesRefusalAndStartsNoCountdown) {
  ASSERT_NE(openForNewCard(QStringLiteral("6225880011115555")), nullptr);
  // Another window of the user asked for a card code a moment ago.
  bool sent = false;
  ReqSendVefCode ask;
  ask.email = testing_support::demo_text::kDemoEmail;
  // Asking through the API leaves the dialog's own countdown untouched. Its button is therefore
  // still free, and the refusal has to come from the sandbox.
  BankCardApi::sendEmailCode(&context_, ask, [&](const QString&) { sent = true; },
                             [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
  ASSERT_TRUE(waitUntil([&] { return sent; }, 10000));
  const int mails = int(sandbox_.standardOutput().count("HCWT_SANDBOX_MAIL"));

  press(dialog_->sendButton());
  ASSERT_TRUE(toasted(QStringLiteral("验证码发送过于频繁，请稍后再试")));
  ASSERT_TRUE(answered());
  EXPECT_FALSE(dialog_->logic()->countdown().timerRunning());
  EXPECT_TRUE(dialog_->sendButton()->isCanSend());
  EXPECT_EQ(sandbox_.standardOutput().count("HCWT_SANDBOX_MAIL"), mails) << "nothing more was mailed";
}

TEST_F(EmailCodeTest, TheCloseIconDropsTheCardUnsaved) {
  ASSERT_NE(openForNewCard(QStringLiteral("6225880011114444")), nullptr);
  // A code is requested first so that the dialog closes with its countdown under way, not from an
  // idle state.
  press(dialog_->sendButton());
  ASSERT_TRUE(answered());
  press(dialog_->findChild<MyAlertHeadPage*>()->closeButton());
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
  EXPECT_FALSE(platform::Get::isRegistered<MyEmailCodeLogic>());
  EXPECT_EQ(requestCount(kSavePath), 0);
}

class CardRemovalTest : public BankCardTest {
 protected:
  // The demo user's seeded card and one more; the tab with the second one
  // selected and its removal dialog open.
  EmailVefPage* openRemoval() {
    EXPECT_NO_FATAL_FAILURE(storeUser());
    // The card is added before the tab opens, so the first list already holds both cards and no
    // reload is needed.
    added_ = addRealCard(QStringLiteral("0066554433221100"));
    EXPECT_NO_FATAL_FAILURE(openTab());
    EXPECT_EQ(state().cardList.size(), 2);
    clickRow(1);
    // Comparing the id confirms that row 1 really is the added card, so a changed list order
    // cannot get the seeded card removed instead.
    EXPECT_EQ(state().selectCard->id, added_);
    press(bar()->deleteButton());
    dialog_ = waitForDialog<EmailVefPage>();
    return dialog_;
  }

  int added_ = 0;
  QPointer<EmailVefPage> dialog_;
};

TEST_F(CardRemovalTest, TheSelectedCardIsRemovedWithTheMailedCode) {
  ASSERT_NE(openRemoval(), nullptr);
  EXPECT_EQ(dialog_->emailRow()->valueLabel()->text(), AppTool::emailStar(testing_support::demo_text::kDemoEmail));
  press(dialog_->submitButton());
  EXPECT_TRUE(toasted(QStringLiteral("请输入验证码")));
  EXPECT_EQ(requestCount(kRemovePath), 0);

  const QString code = requestCode(dialog_->sendButton());
  EXPECT_EQ(lastRequest(kSendPath)["json"]["email"], testing_support::kDemoEmail);
  // Spaces around the code pass the check and go as typed.
  type(dialog_->codeField()->input(), QStringLiteral(" ") + code + QStringLiteral(" "));
  press(dialog_->submitButton());
  // A successful removal is recognised by the dialog closing, whereas a refusal keeps it open.
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 10000));
  EXPECT_FALSE(platform::Get::isRegistered<EmailVefLogic>());
  const Json sent = lastRequest(kRemovePath)["json"];
  EXPECT_EQ(shape(sent), api_testing::withEnvelope("id:text code:text"));
  // The id is sent as text although the list holds it as a number.
  EXPECT_EQ(sent["id"], std::to_string(added_));
  EXPECT_EQ(sent["code"], (" " + code + " ").toStdString());
  ASSERT_TRUE(waitUntil([&] { return state().cardList.size() == 1; }, 10000));
  EXPECT_NE(state().cardList.first()->id, added_);
}

TEST_F(CardRemovalTest, AnotherUsersCardIsRefusedAndTheDialogStays) {
  ASSERT_NE(openRemoval(), nullptr);
  // This dialog was opened for the user's own card. It is closed so that a new one can be built
  // after the selection has been swapped.
  TdDialogLayer::close(dialog_);
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
  const Json others = http_.get(base(), QStringLiteral("__sandbox/accountcentre/owned"),
                                QUrlQuery(QStringLiteral("userId=%1").arg(kOtherUser))).json["cards"];
  ASSERT_FALSE(others.empty());
  // A selection that names another user's card (a forged or stale id).
  BankCardListModel foreign = *state().selectCard;
  foreign.id = int(others[0].get<qint64>());
  state().selectCard = std::make_shared<const BankCardListModel>(foreign);
  ASSERT_TRUE(TdDialogLayer::open(new EmailVefPage(logic().dialogInput()), false));
  dialog_ = waitForDialog<EmailVefPage>();
  ASSERT_NE(dialog_, nullptr);
  const QString code = requestCode(dialog_->sendButton());
  type(dialog_->codeField()->input(), code);
  press(dialog_->submitButton());
  // The code typed is the one just mailed, so the refusal is about the card and not about the
  // code.
  ASSERT_TRUE(toasted(QStringLiteral("银行卡不存在")));
  EXPECT_EQ(top<EmailVefPage>(), dialog_.data());
  EXPECT_TRUE(dialog_->submitButton()->isEnabled());
  // The other user's cards are read again and must equal the earlier snapshot, which shows that
  // the refusal changed nothing on the server.
  EXPECT_EQ(http_.get(base(), QStringLiteral("__sandbox/accountcentre/owned"),
                      QUrlQuery(QStringLiteral("userId=%1").arg(kOtherUser))).json["cards"],
            others);
}

}  // namespace
