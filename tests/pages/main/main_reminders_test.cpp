// The main shell's two start-up reminders: when each shows (from the local
// rows), what each says in both languages, and what its buttons do, against
// the sandbox where a button asks the server.
#include <QAbstractButton>
#include <QLabel>

#include "pages/main/reminders_test_support.h"
#include "widgets/base_dialog_title_bar.h"

namespace reminders_testing {
namespace {

// ---- When the reminders show ------------------------------------------------

enum class Review { None, Due, Rejected };

// One row of the table: what is stored locally, and which reminders must follow from it. The name
// becomes the suffix of the generated test.
struct Case {
  const char* name;
  Rows rows;
  bool expiry;
  Review review;
};

// Adds only the parameter to the plain reminder fixture, so each case gets a fresh fixture and no
// rows carry over from the case before.
class RemindersWhen : public RemindersTest, public ::testing::WithParamInterface<Case> {};

TEST_P(RemindersWhen, ShowsWhatTheRowsAskFor) {
  store(GetParam().rows);
  showReminders();
  EXPECT_EQ(shownCount<FinanceRemindDialogPage>(), GetParam().expiry ? 1 : 0);
  EXPECT_EQ(shownCount<PeriodicReviewDialog>(), GetParam().review == Review::Due ? 1 : 0);
  EXPECT_EQ(shownCount<PeriodicReviewDialog2>(), GetParam().review == Review::Rejected ? 1 : 0);
  // The total is checked as well as the single types, so a dialog of some other kind would fail
  // the case. Expiry with a review due gives 1 + 1 = 2.
  EXPECT_EQ(overlay_->dialogCount(), (GetParam().expiry ? 1 : 0) + (GetParam().review != Review::None ? 1 : 0));
}

// The Chinese text expected further down spells this date out, so a change here has to be made
// there too.
const QString kDate = QStringLiteral("2027-01-15");

// Fields left out of a case keep the defaults of Rows. The expiry reminder needs expireRemind to
// be exactly 1, a non-empty date and a contract id, and it shows even with status 2, the
// not-logged-in state. The review needs the login: annualState 1 gives the due dialog, 2 the
// rejected one with or without a reason, and 0, 3 or an absent value gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, RemindersWhen,
    ::testing::Values(
        // The expiry reminder.
        Case{"NoStockAccountRow", {.stockAccount = false, .annualState = 1}, false, Review::None},
        Case{"ExpireRemindOne",
             {.status = 2, .expireRemind = 1, .expireDate = kDate, .applyId = 7002},
             true,
             Review::None},
        Case{"ExpireRemindZero", {.expireRemind = 0, .expireDate = kDate, .applyId = 7002}, false, Review::None},
        Case{"ExpireRemindAbsent", {.expireDate = kDate, .applyId = 7002}, false, Review::None},
        Case{"ExpireRemindTwo", {.expireRemind = 2, .expireDate = kDate, .applyId = 7002}, false, Review::None},
        Case{"ExpiryWithoutDate", {.expireRemind = 1, .applyId = 7002}, false, Review::None},
        Case{"ExpiryWithEmptyDate", {.expireRemind = 1, .expireDate = QString(), .applyId = 7002}, false, Review::None},
        Case{"ExpiryWithoutContract", {.expireRemind = 1, .expireDate = kDate}, false, Review::None},
        // The annual review: only with the stock account logged in.
        Case{"NotLoggedInReviewDue", {.status = 2, .annualState = 1}, false, Review::None},
        Case{"NotLoggedInRejected",
             {.status = 2, .annualState = 2, .annualMark = QStringLiteral("证件过期")},
             false,
             Review::None},
        Case{"AnnualStateAbsent", {}, false, Review::None},
        Case{"AnnualStateZero", {.annualState = 0}, false, Review::None},
        Case{"AnnualStateThree", {.annualState = 3}, false, Review::None},
        Case{"ReviewDue", {.annualState = 1}, false, Review::Due},
        Case{"Rejected", {.annualState = 2, .annualMark = QStringLiteral("证件过期")}, false, Review::Rejected},
        Case{"RejectedWithoutReason", {.annualState = 2}, false, Review::Rejected},
        // Both at once.
        Case{"ExpiryAndReviewDue",
             {.expireRemind = 1, .expireDate = kDate, .applyId = 7002, .annualState = 1},
             true,
             Review::Due},
        Case{"ExpiryAndRejected",
             {.expireRemind = 1, .expireDate = kDate, .applyId = 7002, .annualState = 2, .annualMark = QString()},
             true,
             Review::Rejected}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemindersTest, WithBothTheReviewIsOnTopAndTheExpiryBeneathIt) {
  store({.expireRemind = 1, .expireDate = kDate, .applyId = 7002, .annualState = 1});
  showReminders();
  auto* review = shown<PeriodicReviewDialog>();
  ASSERT_NE(review, nullptr);
  // Both dialogs are open at once, and the order matters to the user: the review has to be
  // answered before the expiry reminder can be reached.
  EXPECT_EQ(overlay_->topDialog(), review);
  click(review->laterButton());
  // Looked up again after the click: Later must close the review alone and bring the expiry
  // reminder to the top.
  EXPECT_EQ(overlay_->topDialog(), shown<FinanceRemindDialogPage>());
  // Had both dialogs closed, the comparison above would match null with null, so the reminder's
  // presence is checked separately.
  EXPECT_NE(shown<FinanceRemindDialogPage>(), nullptr);
}

// ---- The expiry reminder ----------------------------------------------------

TEST_F(RemindersTest, ExpiryReminderSaysWhenTheContractExpiresInBothLanguages) {
  // Status 2 means the stock account is not logged in; the expiry reminder does not depend on that
  // login.
  store({.status = 2, .expireRemind = 1, .expireDate = kDate, .applyId = 7002});
  showReminders();
  auto* dialog = shown<FinanceRemindDialogPage>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->size(), QSize(350, 186));
  EXPECT_EQ(dialog->message(),
            QStringLiteral(
                "您申请的融资合同将于2027-01-15到期，请您选择到期方式。如未进行操作，到期后合同将自动顺延3个月。"));
  EXPECT_EQ(dialog->noRemindButton()->text(), QStringLiteral("不再提醒"));
  EXPECT_EQ(dialog->gotItButton()->text(), QStringLiteral("知道了"));

  // The first dialog has to be gone before the second round, otherwise the lookup by type could
  // return the Chinese one.
  overlay_->closeTop();
  settle();
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  showReminders();
  dialog = shown<FinanceRemindDialogPage>();
  ASSERT_NE(dialog, nullptr);
  // The date stands apart from the words around it, and a full stop ends its sentence.
  EXPECT_EQ(dialog->message(), QStringLiteral("The financing contract you applied for will expire on the ") + kDate +
                                   QStringLiteral(". Please select the expiration method. If no action is taken, the "
                                                  "contract will be automatically extended for 3 months after the "
                                                  "expiration."));
  EXPECT_EQ(dialog->noRemindButton()->text(), QStringLiteral("Never notify"));
  EXPECT_EQ(dialog->gotItButton()->text(), QStringLiteral("Got it"));
  // The longer English text makes the panel taller, never cut off.
  EXPECT_EQ(dialog->width(), 350);
  // 186 is the height the Chinese text needs; the panel may grow downwards while its width stays
  // at 350.
  EXPECT_GT(dialog->height(), 186);
  const QLabel* message = dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"));
  ASSERT_NE(message, nullptr);
  // heightForWidth is the height the wrapped text needs at the label's present width, so a smaller
  // label would lose its last lines.
  EXPECT_GE(message->height(), message->heightForWidth(message->width()));
}

TEST_F(RemindersTest, ExpiryReminderStaysOnAClickBesideAndClosesByItsButtons) {
  store({.expireRemind = 1, .expireDate = kDate, .applyId = 7002});
  // Calls the expiry step directly instead of the whole start-up sequence, so no review dialog can
  // get in the way of the click beside the panel.
  logic_->showExpiryReminder();
  settle();
  ASSERT_NE(shown<FinanceRemindDialogPage>(), nullptr);
  EXPECT_TRUE(platform::Get::isRegistered<FinanceRemindDialogLogic>());
  // Unlike the review dialogs, this reminder must be answered: a press outside the panel leaves it
  // open.
  clickBeside();
  ASSERT_NE(shown<FinanceRemindDialogPage>(), nullptr);

  click(shown<FinanceRemindDialogPage>()->gotItButton());
  EXPECT_EQ(shown<FinanceRemindDialogPage>(), nullptr);
  EXPECT_EQ(overlay_->dialogCount(), 0);
  // The controller goes with its reminder.
  EXPECT_FALSE(platform::Get::isRegistered<FinanceRemindDialogLogic>());

  // Opens a second time to try the other way out, the title bar's close button. It also shows that
  // a new controller can be registered once the first has been dropped.
  logic_->showExpiryReminder();
  settle();
  ASSERT_NE(shown<FinanceRemindDialogPage>(), nullptr);
  click(shown<FinanceRemindDialogPage>()->closeButton());
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_FALSE(platform::Get::isRegistered<FinanceRemindDialogLogic>());
}

// ---- The review dialogs -----------------------------------------------------

TEST_F(RemindersTest, ReviewDueSaysSoInBothLanguages) {
  store({.annualState = 1});
  showReminders();
  auto* dialog = shown<PeriodicReviewDialog>();
  ASSERT_NE(dialog, nullptr);
  // Only the width is pinned; the height depends on the text and differs between the languages.
  EXPECT_EQ(dialog->width(), 350);
  EXPECT_EQ(dialog->message(), QStringLiteral("根据监管规定，您的资料已到达更新时间，请在30天内完成信息确认!"));
  EXPECT_EQ(dialog->laterButton()->text(), QStringLiteral("稍后处理"));
  EXPECT_EQ(dialog->viewButton()->text(), QStringLiteral("查看更新"));
  EXPECT_EQ(dialog->updateButton()->text(), QStringLiteral("一键更新"));

  // Here the dialog is closed before the switch and built anew in English. The rejected dialog's
  // test covers the switch while it is open.
  overlay_->closeTop();
  settle();
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  showReminders();
  dialog = shown<PeriodicReviewDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->message(), QStringLiteral("According to regulatory requirements, your information has reached the "
                                              "update time, please complete the information confirmation within 30 "
                                              "days!"));
  EXPECT_EQ(dialog->laterButton()->text(), QStringLiteral("Later"));
  EXPECT_EQ(dialog->viewButton()->text(), QStringLiteral("View updates"));
  EXPECT_EQ(dialog->updateButton()->text(), QStringLiteral("One-click update"));
  // The three buttons stay inside the panel.
  for (QAbstractButton* button : {dialog->laterButton(), dialog->viewButton(), dialog->updateButton()}) {
    EXPECT_GE(button->geometry().left(), 0);
    // QRect::right() is the last column inside the rectangle, so in a panel 350 wide the limit is
    // 349.
    EXPECT_LE(button->geometry().right(), dialog->width() - 1);
    // Staying inside the panel is not enough: a button squeezed to fit would cut its label, so
    // each must be at least as wide as its text.
    EXPECT_GE(button->width(), QFontMetrics(button->font()).horizontalAdvance(button->text()));
  }
}

TEST_F(RemindersTest, RejectedReviewGivesTheReasonInBothLanguages) {
  store({.annualState = 2, .annualMark = QStringLiteral("地址证明已过期")});
  showReminders();
  auto* dialog = shown<PeriodicReviewDialog2>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->width(), 350);
  EXPECT_EQ(dialog->message(), QStringLiteral("您更新的资料未通过审核，原因：地址证明已过期"));
  EXPECT_EQ(dialog->laterButton()->text(), QStringLiteral("稍后处理"));
  EXPECT_EQ(dialog->renewButton()->text(), QStringLiteral("重新更新"));

  // A language switch while it is open changes its texts.
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  settle();
  // Only the sentence around the reason is translated. The reason itself is stored data and
  // appears as it was written.
  EXPECT_EQ(dialog->message(),
            QStringLiteral("Your updated profile has not been approved for the following reasons: 地址证明已过期"));
  EXPECT_EQ(dialog->laterButton()->text(), QStringLiteral("Later"));
  EXPECT_EQ(dialog->renewButton()->text(), QStringLiteral("Renew"));
}

TEST_F(RemindersTest, ReviewDialogsCloseOnAClickBesideAndByLater) {
  // State 1 opens the due dialog and state 2 the rejected one; both must close in the same three
  // ways, so each round reopens the dialog after every close.
  for (qint64 annualState : {1, 2}) {
    // Adds the state to a failure message, since both rounds fail on the same lines.
    SCOPED_TRACE(annualState);
    store({.annualState = annualState});
    logic_->checkAnnualState();
    settle();
    ASSERT_EQ(overlay_->dialogCount(), 1);
    clickBeside();
    EXPECT_EQ(overlay_->dialogCount(), 0);

    logic_->checkAnnualState();
    settle();
    ASSERT_EQ(overlay_->dialogCount(), 1);
    QWidget* top = overlay_->topDialog();
    // The two dialogs are different classes, but both give their Later button this object name, so
    // one lookup serves both rounds.
    auto* later = top->findChild<QAbstractButton*>(QStringLiteral("reviewLater"));
    click(later);
    EXPECT_EQ(overlay_->dialogCount(), 0);

    logic_->checkAnnualState();
    settle();
    ASSERT_EQ(overlay_->dialogCount(), 1);
    auto* head = overlay_->topDialog()->findChild<BaseDialogTitleBar*>();
    ASSERT_NE(head, nullptr);
    click(head->closeButton());
    EXPECT_EQ(overlay_->dialogCount(), 0);
    // Dismissing a review, by whichever of the three ways, must not send the user to the review
    // page.
    EXPECT_TRUE(opened_.isEmpty());
  }
}

// The button is given by its object name, which lets one test body work for both dialog classes.
struct PageCase {
  const char* name;
  qint64 annualState;
  const char* button;
};

class ReviewPageButtons : public RemindersTest, public ::testing::WithParamInterface<PageCase> {
 protected:
  // Stores the row, opens the dialog that fits the state and presses the case's button. The reason
  // is stored for both states, though only the rejected dialog shows it. A failed ASSERT leaves
  // this helper but not the test that called it.
  void press() {
    store({.annualState = GetParam().annualState, .annualMark = QStringLiteral("资料不全")});
    logic_->checkAnnualState();
    settle();
    ASSERT_EQ(overlay_->dialogCount(), 1);
    click(overlay_->topDialog()->findChild<QAbstractButton*>(QString::fromLatin1(GetParam().button)));
  }
};

TEST_P(ReviewPageButtons, CloseTheDialogAndOpenTheReviewPage) {
  press();
  // The dialog closes in the same click that opens the page, so the user does not come back from
  // the browser to a stale reminder.
  EXPECT_EQ(overlay_->dialogCount(), 0);
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_EQ(opened_.first(), QUrl(kReviewPage));
}

TEST_P(ReviewPageButtons, OpenNothingWithoutAConfiguredPage) {
  // Has to come before press(), which clicks at once. With no page set the button still closes the
  // dialog, but the launcher is never called.
  setReviewPage({});
  press();
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_TRUE(opened_.isEmpty());
}

// The reminder is gone by then, so the failure is told by a toast.
TEST_P(ReviewPageButtons, TellTheUserWhenNoBrowserOpens) {
  launcherWorks_ = false;
  press();
  EXPECT_EQ(overlay_->dialogCount(), 0);
  // The launcher records the address even when it reports failure, so one entry proves that
  // opening was tried once and not repeated.
  EXPECT_EQ(opened_.size(), 1);
  EXPECT_EQ(toast(), QStringLiteral("无法打开浏览器"));
}

// Each button exists in one dialog only, so the state must match it: 1 opens the dialog with
// reviewView, 2 the one with reviewRenew.
INSTANTIATE_TEST_SUITE_P(Buttons, ReviewPageButtons,
                         ::testing::Values(PageCase{"ViewUpdates", 1, "reviewView"},
                                           PageCase{"Renew", 2, "reviewRenew"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemindersTest, TheReviewPageIsTheDeploymentSetting) {
  EXPECT_EQ(MainLogic::annualReviewUrl(), kReviewPage);
  setReviewPage({});
  // The setting is read on each call and not kept from the first one, so clearing it changes the
  // next answer.
  EXPECT_EQ(MainLogic::annualReviewUrl(), QString());
}

// ---- Against the sandbox ----------------------------------------------------

TEST_F(RemindersSandboxTest, NeverNotifyAsksTheServerForTheContractAndCloses) {
  const std::vector<qint64> ids = contracts();
  // back() on an empty vector is undefined, so the test stops here if the sandbox has no contract.
  ASSERT_FALSE(ids.empty());
  const qint64 contract = ids.back();
  // Set before the sign-in, because the login replies carry these values into the local rows that
  // the reminders read.
  setReminders({{"expireRemind", 1}, {"expireDate", "2027-03-31"}, {"applyId", contract}});
  signIn();
  showReminders();
  auto* dialog = shown<FinanceRemindDialogPage>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->message().contains(QStringLiteral("2027-03-31")));

  click(dialog->noRemindButton());
  // The dialog closes only once the server has replied, so the answer must be awaited before
  // looking for it.
  ASSERT_TRUE(answered());
  EXPECT_EQ(shown<FinanceRemindDialogPage>(), nullptr);
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_FALSE(platform::Get::isRegistered<FinanceRemindDialogLogic>());
  const auto sent = lastRequest(kNoRemind);
  ASSERT_TRUE(sent.has_value());
  // The request must name the contract stored as applyId, or the server would silence the reminder
  // for another one.
  EXPECT_EQ((*sent)["id"], Json(contract));

  // The server reminds no more: the next trading-account login says so.
  const auto envelope = sandbox_test::signInDemo(http_, sandbox_);
  // A separate login made directly over HTTP, so the answer comes from the server's own state and
  // not from rows the application may have changed locally.
  const auto login = sandbox_test::loginDemoTradeAccount(http_, base(), envelope);
  EXPECT_EQ(login.json["data"]["expireRemind"], Json(0)) << login.body.toStdString();
}

TEST_F(RemindersSandboxTest, NeverNotifyFailureKeepsTheReminderOpenWithTheServersMessage) {
  const qint64 contract = contracts().back();
  setReminders({{"expireRemind", 1}, {"expireDate", "2027-03-31"}, {"applyId", contract}});
  signIn();
  logic_->showExpiryReminder();
  settle();
  ASSERT_NE(shown<FinanceRemindDialogPage>(), nullptr);
  // Armed after the sign-in and for this one path, so the login itself is not disturbed.
  fault(kNoRemind, {{"code", "1"}, {"msg", "系统繁忙，请稍后再试"}});
  click(shown<FinanceRemindDialogPage>()->noRemindButton());
  ASSERT_TRUE(answered());
  EXPECT_EQ(toast(), QStringLiteral("系统繁忙，请稍后再试"));
  // Closing on failure would lose the user's choice: the reminder and its controller have to stay
  // so that the button can be pressed again.
  ASSERT_NE(shown<FinanceRemindDialogPage>(), nullptr);
  EXPECT_TRUE(platform::Get::isRegistered<FinanceRemindDialogLogic>());

  // Another try goes through.
  click(shown<FinanceRemindDialogPage>()->noRemindButton());
  ASSERT_TRUE(answered());
  // Nothing cleared the fault in between, so it applied to one request only and the second click
  // got the normal reply.
  EXPECT_EQ(overlay_->dialogCount(), 0);
}

TEST_F(RemindersSandboxTest, TheReviewStateComesFromTheLoginReplies) {
  // The other review tests write the local row themselves. Here the values travel the full way
  // from the server's reply through the stored row to the dialog's text.
  setReminders({{"annualState", 2}, {"annualMark", "住址证明不清晰"}});
  signIn();
  logic_->checkAnnualState();
  settle();
  auto* dialog = shown<PeriodicReviewDialog2>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->message(), QStringLiteral("您更新的资料未通过审核，原因：住址证明不清晰"));
}

TEST_F(RemindersSandboxTest, OneClickUpdateClosesTheDialogWithATip) {
  setReminders({{"annualState", 1}});
  signIn();
  logic_->checkAnnualState();
  settle();
  ASSERT_NE(shown<PeriodicReviewDialog>(), nullptr);
  // Compared as a difference, so requests the sandbox has already counted for this path do not
  // matter.
  const int before = requestsTo(kOneClickUpdate);
  click(shown<PeriodicReviewDialog>()->updateButton());
  ASSERT_TRUE(answered());
  EXPECT_EQ(requestsTo(kOneClickUpdate), before + 1);
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_EQ(toast(), QStringLiteral("提交更新成功"));
  // One-click update is handled by the server alone; unlike the view button it must not open the
  // review page.
  EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(RemindersSandboxTest, OneClickUpdateFailureKeepsTheDialogWithTheServersMessage) {
  setReminders({{"annualState", 1}});
  signIn();
  logic_->checkAnnualState();
  settle();
  ASSERT_NE(shown<PeriodicReviewDialog>(), nullptr);
  fault(kOneClickUpdate, {{"code", "1"}, {"msg", "资料更新失败"}});
  // Taken after the sign-in and just before the click, so that reloads belonging to the login are
  // already in the number.
  const int userInfoBefore = requestsTo(kUserInfo);
  click(shown<PeriodicReviewDialog>()->updateButton());
  ASSERT_TRUE(answered());
  EXPECT_EQ(toast(), QStringLiteral("资料更新失败"));
  EXPECT_NE(shown<PeriodicReviewDialog>(), nullptr);
  EXPECT_EQ(overlay_->dialogCount(), 1);
  // A request that should not happen cannot be waited for, so the test gives an unwanted reload
  // 200 ms to appear before comparing the counts.
  testing_support::spin(200);
  EXPECT_EQ(requestsTo(kUserInfo), userInfoBefore);
}

TEST_F(RemindersSandboxTest, OneClickUpdateReloadsTheUser) {
  setReminders({{"annualState", 1}});
  signIn();
  // The login stored the review state; a reload keeps it while it is due.
  const int probe = requestsTo(kUserInfo);
  logic_->getUserInfo();
  // The reload is asynchronous: first wait until the request has reached the server, then look at
  // the stored row.
  ASSERT_TRUE(testing_support::waitUntil([&] { return requestsTo(kUserInfo) > probe; }, 10000));
  ASSERT_TRUE(testing_support::waitUntil(
      [] {
        // The user may be missing, so the result is tested before its annualState is read.
        const auto user = DBManager::getInstance().getUser();
        return user && user->annualState == 1;
      },
      10000));

  logic_->checkAnnualState();
  settle();
  ASSERT_NE(shown<PeriodicReviewDialog>(), nullptr);
  // Counted anew, because the reload above has already raised the number and would otherwise pass
  // for the one the button must cause.
  const int before = requestsTo(kUserInfo);
  click(shown<PeriodicReviewDialog>()->updateButton());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(testing_support::waitUntil([&] { return requestsTo(kUserInfo) > before; }, 10000));
  // The server has closed the review: the reloaded row says so, and the
  // next start shows no review.
  ASSERT_TRUE(testing_support::waitUntil(
      [] {
        // The request being counted does not mean its reply is stored yet, so the row is polled
        // until the state has gone from 1 to 0.
        const auto user = DBManager::getInstance().getUser();
        return user && user->annualState == 0;
      },
      10000));
  // Must follow the wait above: checkAnnualState decides from the stored row, and a row still at 1
  // would open the dialog again.
  logic_->checkAnnualState();
  settle();
  EXPECT_EQ(overlay_->dialogCount(), 0);
}

}  // namespace
}  // namespace reminders_testing
