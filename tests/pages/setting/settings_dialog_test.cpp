// The settings dialog over the real main window and the sandbox: the shell
// and its tabs, the basic-info tab with its logout and the two contact
// changes, the account-safety tab with its switches, the authorisation, the
// password changes and the close request, the display language and the
// version check. Everything is driven by clicks and keys.
#include <QListWidget>

#include "common/tool/td_utils.h"
#include "pages/login/login_offers.h"
#include "pages/setting/setting_account_safety/account_placeholder_page.h"
#include "pages/setting/setting_account_safety/account_safety/account_safety_view.h"
#include "pages/setting/setting_account_safety/authorize_trade_account.h"
#include "pages/setting/setting_account_safety/modify_pwd_dialog.h"
#include "pages/setting/setting_basic/basic_info/basic_info_view.h"
#include "pages/setting/setting_basic/contact_change.h"
#include "pages/setting/setting_basic/modify_email/modify_email_dialog.h"
#include "pages/setting/setting_basic/modify_phone/modify_phone_dialog.h"
#include "pages/setting/setting_display/setting_display/setting_display_view.h"
#include "pages/setting/setting_display/widget/select_language_page.h"
#include "pages/setting/setting_fields.h"
#include "pages/setting/setting_version/version_info/version_info_view.h"
#include "setting_test_support.h"
#include "support/recording_host.h"
#include "support/sandbox_api_fixture.h"
#include "widgets/common_dialog.h"
#include "pages/main/widget/side_navigation_item.h"
#include "utils/common/console_capture.h"
#include "widgets/radio_list_tile_super.h"

namespace {

using setting_testing::Json;
using setting_testing::kDemoEmail;
using setting_testing::kDemoPassword;
using setting_testing::kDemoTradePassword;
using setting_testing::SettingsTest;

// The same path sets the fault and looks up the recorded request, so both sides of the logout test
// have to read it from here.
const QString kLogout = QStringLiteral("FinanceAppAPI/user/loginOut");

// What a password change or a close request leaves behind: the login
// screen, both sockets closed, the session flag and token gone.
#define EXPECT_SIGNED_OUT()                                                         \
  do {                                                                              \
    EXPECT_TRUE(waitForRoute(TdRouter::login));                                     \
    EXPECT_EQ(overlay_->dialogCount(), 0);                                          \
    EXPECT_EQ(sockets_->tradeCloses, 1);                                            \
    EXPECT_EQ(sockets_->marketDisconnects, 1);                                      \
    EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin, true));                 \
    EXPECT_TRUE(SharedPrefs::getString(PrefKeys::token).isEmpty());                 \
  } while (0)

// Writes the signed-in user's row as a test needs it before the dialog reads it.
void editUserRow(const std::function<void(DBUser&)>& edit) {
  DBManager& db = DBManager::getInstance();
  std::optional<DBUser> user = db.getUser();
  // A fatal assertion leaves this helper alone, not the test that called it; without a stored user
  // the edit is skipped and the caller runs on with the row as it was. Call it after signIn(),
  // which has to have stored the row.
  ASSERT_TRUE(user.has_value());
  edit(*user);
  // The edit works on the copy that getUser() returned, so the change counts once it is saved
  // back. A dialog opened earlier would have to read the row again to see it.
  db.saveUserByDBUser(*user);
}

// Walks through tabs 0, 2 and 3 so that several controllers are registered, then closes the dialog
// and checks that they are gone. The order matters: the closing checks say something just for the
// tabs that were opened before.
TEST_F(SettingsTest, ShellOpensOnTheFirstTabSwitchesTabsAndGoesWithItsControllers) {
  signIn();
  SettingDialog* dialog = openSettings();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->size(), QSize(SettingDialog::kWidth, SettingDialog::kHeight));
  EXPECT_EQ(dialog->title(), QStringLiteral("设置"));
  ButtonSegmentPage* bar = dialog->headline()->bar();
  EXPECT_EQ(bar->titles(), (QStringList{"基本信息", "账户设置", "显示设置", "版本信息"}));
  EXPECT_EQ(bar->selectedIndex(), 0);
  EXPECT_NE(tab<BasicInfoPage>(dialog), nullptr);

  tapTab(dialog, 2);
  EXPECT_EQ(bar->selectedIndex(), 2);
  // Kept as a plain pointer for comparison. After the second tap it must not be dereferenced,
  // because the tab is expected to hold a new page by then.
  QWidget* display = tab<SettingDisplayPage>(dialog);
  ASSERT_NE(display, nullptr);
  tapTab(dialog, 2);
  EXPECT_NE(tab<SettingDisplayPage>(dialog), display) << "the selected tab is built anew";
  tapTab(dialog, 3);
  EXPECT_NE(tab<VersionInfoPage>(dialog), nullptr);

  // A click beside closes it with every controller it registered.
  QWidget* beside = window_.childAt(5, 5);
  // childAt() gives the widget that lies at (5, 5) of the window. QTest sends the click to that
  // widget in its own coordinates, hence the mapping from the window's (5, 5) in the next step.
  ASSERT_NE(beside, nullptr);
  QTest::mouseClick(beside, Qt::LeftButton, {}, beside->mapFrom(&window_, QPoint(5, 5)));
  settle();
  EXPECT_EQ(overlay_->dialogCount(), 0);
  // The four controllers belong to the headline and to the three tabs visited above. One left
  // registered would hand its old state to the next opening.
  EXPECT_FALSE(platform::Get::isRegistered<SettingHeadlineLogic>());
  EXPECT_FALSE(platform::Get::isRegistered<BasicInfoLogic>());
  EXPECT_FALSE(platform::Get::isRegistered<SettingDisplayLogic>());
  EXPECT_FALSE(platform::Get::isRegistered<VersionInfoLogic>());
  // The earlier pointer belongs to the closed dialog, so it is replaced here. The last tab chosen
  // was 3, which makes index 0 proof that the selection was not carried over.
  dialog = openSettings();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->headline()->bar()->selectedIndex(), 0) << "each opening starts on the first tab";
}

TEST_F(SettingsTest, BasicInfoShowsTheUserAndAFrozenAccountOpensNoChange) {
  signIn();
  // The frozen state must be in the row before openSettings(), since the page shows and checks the
  // user it finds there.
  editUserRow([](DBUser& user) { user.state = DBUser::kFrozenState; });
  SettingDialog* dialog = openSettings();
  ASSERT_NE(dialog, nullptr);
  BasicInfoPage* page = tab<BasicInfoPage>(dialog);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->nameLabel()->text(), QStringLiteral("演示用户"));
  EXPECT_EQ(page->genderImage(), QStringLiteral("my_icon_man"));
  // The label holds more than one value, the user's id and the trading account, so each is looked
  // for inside the text and the wording around them stays free.
  EXPECT_TRUE(page->idLabel()->text().contains(QString::number(testing_support::kDemoUserId)));
  EXPECT_TRUE(page->idLabel()->text().contains(login_testing::kDemoAccount));
  EXPECT_EQ(page->phoneBox()->text(), QStringLiteral("139****1234"));
  EXPECT_FALSE(page->emailBox()->text().isEmpty());

  // Both contact changes go through the same state check. Comparing the top dialog with the
  // settings dialog shows that the toast came instead of a change dialog and not on top of one.
  for (QAbstractButton* change : {page->phoneButton(), page->emailButton()}) {
    click(change);
    settle();
    EXPECT_EQ(toast(), translate(QStringLiteral("当前状态不能操作此功能！")));
    EXPECT_EQ(overlay_->topDialog(), dialog) << "nothing opens";
  }
}

// The user must be able to leave even when the server refuses or can't be reached, so all three
// cases end in the same signed-out state. They differ in the toast alone.
TEST_F(SettingsTest, LogoutEndsTheLocalSessionWhateverTheServerAnswers) {
  struct Case {
    const char* name;
    std::optional<Json> fault;
    QString toast;
  };
  // No fault means the sandbox answers normally and no toast is expected. A fault with an empty
  // toast, as in the 503 case, means that some message must appear but its words are not fixed; a
  // server message such as "服务繁忙" must be shown as it is.
  const std::vector<Case> cases = {
      {"accepted", std::nullopt, QString()},
      {"refused", Json{{"code", "1"}, {"msg", "服务繁忙"}}, QStringLiteral("服务繁忙")},
      {"unreachable", Json{{"httpStatus", 503}}, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    signIn();
    SettingDialog* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    // Set after the dialog is open, so that it meets the logout call made by the click below and
    // nothing about the sign-in changes.
    if (c.fault) fault(kLogout, *c.fault);
    // From a maximised window the logout restores it first.
    testing_support::RecordingHost host;
    // Just the accepted case starts maximised and expects one toggle; the other two expect none.
    // The recording host is created inside the loop, so its count starts anew in each round.
    const bool maximised = !c.fault;
    if (maximised) window_.showMaximized();
    click(tab<BasicInfoPage>(dialog)->logoutButton());
    // The logout call is asynchronous. Its answer has to be in, and the work that follows it done,
    // before the route, the sockets and the toast can be checked.
    ASSERT_TRUE(answered());
    settle();
    EXPECT_EQ(host.toggles, maximised ? 1 : 0);
    // Runs in every round, so the next case starts from a normal window whatever the host did with
    // the toggle.
    window_.showNormal();
    // The macro expects exactly one close of each socket, not one more than before. The counts
    // therefore have to be back at zero when a new round signs in.
    EXPECT_SIGNED_OUT();
    // A failed call is said, and only a failed one.
    if (!c.fault) {
      EXPECT_TRUE(toast().isEmpty()) << toast().toStdString();
    } else if (c.toast.isEmpty()) {
      EXPECT_FALSE(toast().isEmpty());
    } else {
      EXPECT_EQ(toast(), c.toast);
    }
    // Even where the call failed, a request must have gone out: ending the local session does not
    // replace telling the server.
    EXPECT_TRUE(lastRequest(kLogout).has_value());
  }
}

// Follows one change from the refused address to the stored result. Confirm checks the address
// before the code, so the test gives a bad address first, then a good one without a code, then
// both.
TEST_F(SettingsTest, EmailChangeMailsTheNewAddressCountsDownAfterTheServerAndStoresTheChange) {
  signIn();
  SettingDialog* settings = openSettings();
  ASSERT_NE(settings, nullptr);
  BasicInfoPage* basic = tab<BasicInfoPage>(settings);
  click(basic->emailButton());
  settle();
  auto* dialog = topDialog<ContactChangeDialog>();
  ASSERT_NE(dialog, nullptr);
  auto* page = qobject_cast<ModifyEmailPage*>(dialog->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->oldEmailBox()->text(), basic->emailBox()->text());

  // An address without a dot after "@" is refused by both buttons.
  typeInto(page->emailField(), QStringLiteral("new@harbor"));
  click(page->captchaButton());
  settle();
  EXPECT_EQ(toast(), translate(QStringLiteral("请输入正确的邮箱格式")));
  click(page->confirmButton());
  EXPECT_EQ(toast(), translate(QStringLiteral("请输入正确的邮箱格式")));
  // Checked after both buttons were pressed, so neither of them passed the bad address on to the
  // server.
  EXPECT_FALSE(lastRequest(login_testing::kSendMessage).has_value());

  const QString address = QStringLiteral("fresh.mail@harbor-crest.test");
  // Emptied first so that the field holds the new address alone and not the refused one with more
  // text behind it.
  page->emailField()->clear();
  typeInto(page->emailField(), address);
  click(page->confirmButton());
  EXPECT_EQ(toast(), translate(QStringLiteral("请输入验证码")));
  click(page->captchaButton());
  EXPECT_EQ(page->captchaButton()->captchaText(), translate(QStringLiteral("获取验证码")))
      << "no countdown before the server's answer";
  EXPECT_FALSE(page->captchaButton()->isEnabled()) << "a code request is on its way";
  // The button goes through three states here: disabled while the request runs, still disabled
  // with its idle text after the answer, then counting. Waiting for the answer separates the first
  // from the second.
  ASSERT_TRUE(answered());
  settle();
  EXPECT_EQ(toast(), translate(QStringLiteral("验证码已发送至您的邮箱")));
  EXPECT_EQ((*lastRequest(login_testing::kSendMessage))["email"], address.toStdString());
  // The first second still reads "获取验证码", but a code was just mailed: a
  // second press mails nothing.
  EXPECT_EQ(page->captchaButton()->captchaText(), translate(QStringLiteral("获取验证码")));
  EXPECT_FALSE(page->captchaButton()->isEnabled());
  click(page->captchaButton());
  // The loading overlay stands for a request in flight. Looking at it right after the click
  // catches a second request at once, without waiting for an answer that should not come.
  EXPECT_FALSE(overlay_->isLoadingShown()) << "a second code request went out";
  // Waits up to three seconds for the first tick. At 59 the text changes from the idle words to
  // "59S", and the button must stay disabled through that change.
  ASSERT_TRUE(testing_support::waitUntil([&] { return page->captchaButton()->seconds() == 59; }, 3000));
  EXPECT_EQ(page->captchaButton()->captchaText(), QStringLiteral("59S"));
  EXPECT_FALSE(page->captchaButton()->isEnabled());

  // The code is read from the sandbox's mail for this address, so this can't move above the wait
  // for the mail request's answer.
  typeInto(page->captchaField(), mailedCode(address));
  click(page->confirmButton());
  ASSERT_TRUE(answered());
  settle();
  EXPECT_EQ(toast(), translate(QStringLiteral("邮箱修改成功")));
  const auto body = lastRequest(QStringLiteral("FinanceAppAPI/users/modifyMail"));
  ASSERT_TRUE(body.has_value());
  // Compares the names and kinds of the fields, not their values, because the code differs from
  // run to run. An extra or a missing field in the request fails here.
  EXPECT_EQ(api_testing::shapeOf(*body), api_testing::withEnvelope("mail:text code:text"));
  EXPECT_EQ(topDialog<SettingDialog>(), settings) << "the change dialog closed";

  // Shown, kept in the main window and stored alike.
  const QString masked = QStringLiteral("f****l@harbor-crest.test");
  settle();
  // The mask keeps the first and last character of the part before "@" and puts four stars between
  // them: "fresh.mail" becomes "f****l", and the domain stays whole.
  EXPECT_EQ(basic->emailBox()->text(), masked);
  const auto row = DBManager::getInstance().getUser();
  ASSERT_TRUE(row.has_value());
  // The row keeps the full address and the masked one in separate columns, and the preferences
  // keep the full one. All have to change together, or a later reader would still find the old
  // address.
  EXPECT_EQ(row->mail, address);
  EXPECT_EQ(row->mailNo, masked);
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::email), address);
  // These text fields are shared through one instance that outlives the dialog. Left filled, they
  // would show the used address and code at the next opening.
  EXPECT_TRUE(SettingFields::instance().email.text().isEmpty());
  EXPECT_TRUE(SettingFields::instance().emailCaptcha.text().isEmpty());
}

// Closing by the icon must clear the shared fields and drop the running countdown. Each round
// types, starts a countdown, closes, and then opens the same dialog again to look for leftovers.
TEST_F(SettingsTest, ContactChangesClosedByTheirIconForgetWhatWasTypedAndTheirCountdown) {
  signIn();
  SettingDialog* settings = openSettings();
  ASSERT_NE(settings, nullptr);
  BasicInfoPage* basic = tab<BasicInfoPage>(settings);
  for (QAbstractButton* change : {basic->emailButton(), basic->phoneButton()}) {
    click(change);
    settle();
    auto* dialog = topDialog<ContactChangeDialog>();
    ASSERT_NE(dialog, nullptr);
    // Found by type, because the email and the phone page both hold such a button and the loop
    // treats the two alike.
    auto* captcha = dialog->page()->findChild<ModifyCaptchaButton*>();
    ASSERT_NE(captcha, nullptr);
    // Null in the phone round. The pointer then serves as the switch: an address is typed for the
    // email page alone, and the code goes into the field of whichever page is open.
    auto* email = qobject_cast<ModifyEmailPage*>(dialog->page());
    if (email) typeInto(email->emailField(), kDemoEmail);
    // Both dialogs mail the demo address: the second asks after the house's
    // resend minute, which expiring the earlier code ends.
    http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/mail/expire"), Json{{"email", kDemoEmail.toStdString()}});
    click(captcha);
    ASSERT_TRUE(answered());
    // The countdown has to be running before the dialog is closed, or the idle button at the next
    // opening would prove nothing.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !captcha->isEnabled(); }, 3000));
    typeInto(email ? email->captchaField() : qobject_cast<ModifyPhonePage*>(dialog->page())->captchaField(),
             QStringLiteral("1234"));
    click(dialog->closeButton());
    settle();
    EXPECT_EQ(topDialog<SettingDialog>(), settings);
    // All four fields are checked in both rounds, so a close that clears the other dialog's fields
    // and not its own is noticed too.
    for (const platform::TextController* field :
         {&SettingFields::instance().email, &SettingFields::instance().emailCaptcha, &SettingFields::instance().phone,
          &SettingFields::instance().phoneCaptcha})
      EXPECT_TRUE(field->text().isEmpty());

    // The next opening's code button is idle.
    click(change);
    settle();
    // Looked up anew, because the dialog and button from before the close are gone.
    auto* again = topDialog<ContactChangeDialog>()->page()->findChild<ModifyCaptchaButton*>();
    EXPECT_TRUE(again->isEnabled());
    EXPECT_EQ(again->captchaText(), translate(QStringLiteral("获取验证码")));
    click(topDialog<ContactChangeDialog>()->closeButton());
    settle();
  }
}

TEST_F(SettingsTest, ContactMasks) {
  const struct {
    QString value;
    QString email;
    QString phone;
  } cases[] = {
      {QStringLiteral("ab@x.io"), QStringLiteral("a****b@x.io"), {}},
      {QStringLiteral("a@x.io"), QStringLiteral("a****a@x.io"), {}},
      {QStringLiteral("13912345678"), {}, QStringLiteral("139****5678")},
      {QStringLiteral("91234567"), {}, QStringLiteral("9****7")},
      {QStringLiteral("5"), {}, QStringLiteral("5****5")},
  };
  for (const auto& c : cases) {
    if (!c.email.isEmpty()) {
      EXPECT_EQ(ContactMasks::email(c.value), c.email);
    }
    if (!c.phone.isEmpty()) {
      // Longer numbers keep more: the 11 digits of 13912345678 keep the first three and last four,
      // "139****5678", while the 8 digits of 91234567 keep one at each end, "9****7".
      EXPECT_EQ(ContactMasks::phone(c.value), c.phone);
    }
  }
}

TEST_F(SettingsTest, PhoneChangeTakesTheChosenAreaCodeAndStoresTheWholeRecord) {
  signIn();
  LoadInitConfig lists;
  // Ten entries with the codes 850 to 859 make the results easy to work out: the entry at index 2
  // has code 852 and the name "国家2", and the list needs 10 × 20 = 200 px.
  for (int i = 0; i < 10; ++i) {
    LoadCountryType country;
    country.country_code = QString::number(850 + i);
    country.name = QStringLiteral("国家%1").arg(i);
    lists.countrytype.append(country);
  }
  // Put in place before the dialog opens, so that the country list finds these entries and not
  // those of an earlier start.
  splash_->state().loadInitConfig = lists;
  SettingDialog* settings = openSettings();
  ASSERT_NE(settings, nullptr);
  BasicInfoPage* basic = tab<BasicInfoPage>(settings);
  click(basic->phoneButton());
  settle();
  auto* page = qobject_cast<ModifyPhonePage*>(topDialog<ContactChangeDialog>()->page());
  ASSERT_NE(page, nullptr);
  // The code 86 is not among the ten entries above, so the box's first text can't come from that
  // list.
  EXPECT_EQ(page->areaText(), QStringLiteral("(+86) 中国"));

  // The country list opens under the box, 20 px a row.
  click(page->areaBox());
  settle();
  ASSERT_NE(page->countryList(), nullptr);
  EXPECT_EQ(page->countryList()->height(), 200);
  // The list's position is compared in screen coordinates, since it is placed as a window of its
  // own and not inside the dialog. It starts 26 px below the top of the box.
  EXPECT_EQ(page->countryList()->geometry().topLeft(), page->areaBox()->mapToGlobal(QPoint(0, 26)));
  QListWidget* list = page->countryList();
  // A list view takes its mouse events on the viewport, and visualItemRect() gives the row in
  // viewport coordinates, so both have to be used together.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
  settle();
  EXPECT_EQ(page->areaText(), QStringLiteral("(+852) 国家2"));
  // Sixteen rows of 20 px would need 320, but the height stops at 300; longer lists have to
  // scroll.
  EXPECT_EQ(MyPopCountryPage::heightFor(16), 300);

  // Letters never reach the number; the code is asked for first.
  typeInto(page->phoneField(), QStringLiteral("9a1b2c3d4e5f6g7h8"));
  // The eight letters between the digits are dropped one by one as they are typed, which leaves
  // the nine digits in their order.
  EXPECT_EQ(page->phoneField()->text(), QStringLiteral("912345678"));
  page->phoneField()->clear();
  click(page->confirmButton());
  EXPECT_EQ(toast(), translate(QStringLiteral("请输入验证码")));

  // The code goes to the user's own address.
  click(page->captchaButton());
  ASSERT_TRUE(answered());
  settle();
  EXPECT_EQ((*lastRequest(login_testing::kSendMessage))["email"], kDemoEmail.toStdString());
  typeInto(page->captchaField(), mailedCode(kDemoEmail));
  click(page->confirmButton());
  // With the number empty in both presses, the missing code was named first and the number is
  // named now. That fixes the order of the two checks.
  EXPECT_EQ(toast(), translate(QStringLiteral("请输入新手机号")));
  typeInto(page->phoneField(), QStringLiteral("85291234567"));
  click(page->confirmButton());
  ASSERT_TRUE(answered());
  settle();
  EXPECT_EQ(toast(), translate(QStringLiteral("手机号修改成功")));
  const auto body = lastRequest(QStringLiteral("FinanceAppAPI/users/modifyMobile"));
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(api_testing::shapeOf(*body), api_testing::withEnvelope("mobile:text mobileType:text code:text"));
  // The area code travels in a field of its own and is the one picked from the list, 852, not the
  // 86 shown at first.
  EXPECT_EQ((*body)["mobileType"], "852");
  settle();
  EXPECT_EQ(basic->phoneBox()->text(), QStringLiteral("852****4567"));
  const auto row = DBManager::getInstance().getUser();
  ASSERT_TRUE(row.has_value());
  // The number is stored as it was typed. The chosen area code is not put in front of it again,
  // and the mask above works on the same 11 digits.
  EXPECT_EQ(row->mobile, QStringLiteral("85291234567"));
  EXPECT_EQ(row->mobileType, QStringLiteral("852"));
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::mobile), QStringLiteral("85291234567"));
  EXPECT_EQ(topDialog<SettingDialog>(), settings);
}

TEST_F(SettingsTest, AccountSafetySwitchesChangeOnlyOnTheServersSuccess) {
  signIn();
  editUserRow([](DBUser& user) {
    // The row holds no algorithm state at all here, which has to show as off, just like a state
    // that is not on.
    user.algorithmState.reset();
    user.organUserType = 1;
  });
  SettingDialog* settings = openSettings();
  ASSERT_NE(settings, nullptr);
  tapTab(settings, 1);
  AccountSafetyPage* page = tab<AccountSafetyPage>(settings);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->algorithmSwitch(), nullptr);
  EXPECT_FALSE(page->closeAccountSection()->isVisible()) << "an institution's user closes no account here";
  EXPECT_FALSE(page->algorithmSwitch()->isOn());
  EXPECT_FALSE(page->authorizeSwitch()->isOn());

  int switched = 0;
  Subscription heard = eventbus().on<EventAlgorithmSwitch>(&window_, [&](const EventAlgorithmSwitch&) { ++switched; });
  click(page->algorithmSwitch());
  EXPECT_FALSE(page->algorithmSwitch()->isOn()) << "not before the server's answer";
  ASSERT_TRUE(answered());
  settle();
  EXPECT_EQ(toast(), translate(QStringLiteral("算法交易已开启！")));
  // Turning the switch on sends status 1. The stored state and the switch follow the answer, and
  // the event is sent once so that others can react.
  EXPECT_EQ((*lastRequest(QStringLiteral("FinanceAppAPI/user/openAlgorithmState")))["status"], 1);
  EXPECT_TRUE(page->algorithmSwitch()->isOn());
  EXPECT_EQ(DBManager::getInstance().getUser()->algorithmState, 1);
  EXPECT_EQ(switched, 1);

  // A refusal changes nothing.
  fault(QStringLiteral("FinanceAppAPI/user/openAlgorithmState"), Json{{"code", "1"}, {"msg", "暂无权限"}});
  click(page->algorithmSwitch());
  ASSERT_TRUE(answered());
  settle();
  // The toast is the dialog's own text and not the server's "暂无权限". The press asked to turn the
  // switch off, so switch and row must both still say on.
  EXPECT_EQ(toast(), translate(QStringLiteral("算法交易设置失败！")));
  EXPECT_TRUE(page->algorithmSwitch()->isOn());
  EXPECT_EQ(DBManager::getInstance().getUser()->algorithmState, 1);
}

TEST_F(SettingsTest, AccountSafetyReadsTheRowOncePerOpeningAndPlaceholdersStandInForNoLogin) {
  signIn();
  editUserRow([](DBUser& user) {
    // State 3 means disabled: a press shows a toast and sends no request. It differs from off,
    // where the same press asks the server.
    user.algorithmState = 3;
    user.organUserType = 0;
    user.grantLoginState = 1;
  });
  SettingDialog* settings = openSettings();
  tapTab(settings, 1);
  AccountSafetyPage* page = tab<AccountSafetyPage>(settings);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->closeAccountSection()->isVisible());
  EXPECT_EQ(page->closeAccountInfo()->toolTip(), AccountSafetyPage::closeAccountNotes());
  EXPECT_TRUE(page->authorizeSwitch()->isOn());
  click(page->algorithmSwitch());
  settle();
  EXPECT_EQ(toast(), translate(QStringLiteral("算法交易已禁用！")));
  EXPECT_FALSE(lastRequest(QStringLiteral("FinanceAppAPI/user/openAlgorithmState")).has_value());

  // Without a logged-in trading account, a placeholder.
  MainState& main = platform::Get::find<MainLogic>().state();
  for (const auto& [loginType, message] : {std::pair{MainState::kStockAccountOpened, "登录交易账户后查看详情"},
                                           std::pair{MainState::kNoStockAccount, "你当前未开通交易账户"}}) {
    // The login type changes while the dialog is open, and the tab is tapped again because its
    // content is chosen when it is built. The page is then fetched anew for the same reason.
    main.loginType = loginType;
    tapTab(settings, 1);
    auto* placeholder = qobject_cast<AccountPlaceholderPage*>(tab<AccountSafetyPage>(settings)->content());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->message(), QString::fromUtf8(message));
  }
}

TEST_F(SettingsTest, AuthorisationSendsTheDigestAndKeepsThePasswordOnlyAfterAFailure) {
  signIn();
  SettingDialog* settings = openSettings();
  tapTab(settings, 1);
  AccountSafetyPage* page = tab<AccountSafetyPage>(settings);
  ASSERT_NE(page, nullptr);
  click(page->authorizeSwitch());
  settle();
  auto* dialog = topDialog<AuthorizeTradePage>();
  ASSERT_NE(dialog, nullptr);
  click(dialog->confirmButton());
  EXPECT_EQ(toast(), translate(QStringLiteral("请输入交易密码")));

  typeInto(dialog->passwordField(), QStringLiteral("99 9999"));
  // The space is dropped on typing, so the field holds six digits and the request below fails for
  // the wrong password, not for its form.
  EXPECT_EQ(dialog->passwordField()->text(), QStringLiteral("999999"));
  click(dialog->confirmButton());
  ASSERT_TRUE(answered());
  settle();
  EXPECT_FALSE(toast().isEmpty());
  EXPECT_EQ(topDialog<AuthorizeTradePage>(), dialog);
  // After a failure both the dialog and the text stay, so the user can correct the entry. Closing
  // by the icon is what empties it, which the next opening checks.
  EXPECT_EQ(dialog->passwordField()->text(), QStringLiteral("999999")) << "kept after a failure";
  // The close icon clears it for the next opening.
  click(dialog->closeButton());
  settle();
  click(page->authorizeSwitch());
  settle();
  dialog = topDialog<AuthorizeTradePage>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->passwordField()->text().isEmpty());

  typeInto(dialog->passwordField(), kDemoTradePassword);
  click(dialog->confirmButton());
  ASSERT_TRUE(answered());
  settle();
  EXPECT_EQ(toast(), translate(QStringLiteral("设置授权成功")));
  const auto body = lastRequest(QStringLiteral("FinanceAppAPI/user/setGrantLogin"));
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(api_testing::shapeOf(*body), api_testing::withEnvelope("pwd:text"));
  // The authorisation sends the MD5 digest of the trading password, unlike the password changes,
  // which send the text as typed.
  EXPECT_EQ((*body)["pwd"], TdUtils::stringMD5(kDemoTradePassword).toStdString());
  EXPECT_EQ(DBManager::getInstance().getUser()->grantLoginState, 1);
  EXPECT_TRUE(page->authorizeSwitch()->isOn());
  EXPECT_EQ(topDialog<SettingDialog>(), settings);

  // The same dialog revokes.
  click(page->authorizeSwitch());
  settle();
  typeInto(topDialog<AuthorizeTradePage>()->passwordField(), kDemoTradePassword);
  click(topDialog<AuthorizeTradePage>()->confirmButton());
  ASSERT_TRUE(answered());
  settle();
  EXPECT_EQ(toast(), translate(QStringLiteral("解除授权成功")));
  EXPECT_TRUE(lastRequest(QStringLiteral("FinanceAppAPI/user/cancelGrantLogin")).has_value());
  // A granted authorisation is stored as 1 and a revoked one as 2, not as 0 or an empty value. The
  // switch reads as on for 1 and off for 2.
  EXPECT_EQ(DBManager::getInstance().getUser()->grantLoginState, 2);
  EXPECT_FALSE(page->authorizeSwitch()->isOn());
}

TEST_F(SettingsTest, PasswordChangesCheckInOrderSendAsTypedAndEndTheSession) {
  struct Case {
    ModifyPwdPage::Kind kind;
    const char* path;
    QString oldPassword;
    QString newPassword;
    std::string shape;
  };
  // Both kinds share one dialog class and one order of checks. They differ in path and stored
  // fields, and the trading one also sends the account number.
  const std::vector<Case> cases = {
      {ModifyPwdPage::Kind::Login, "FinanceAppAPI/users/modifyPwd", kDemoPassword, QStringLiteral("Harbor99"),
       "oldPwd:text newPwd:text repeatNewPwd:text"},
      {ModifyPwdPage::Kind::Trade, "FinanceAppAPI/users/modifyPwdByAccount", kDemoTradePassword,
       QStringLiteral("654321"), "oldPwd:text newPwd:text repeatNewPwd:text accountNo:text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    signIn();
    SettingDialog* settings = openSettings();
    tapTab(settings, 1);
    AccountSafetyPage* page = tab<AccountSafetyPage>(settings);
    ASSERT_NE(page, nullptr);
    click(c.kind == ModifyPwdPage::Kind::Login ? page->loginPasswordButton() : page->tradePasswordButton());
    settle();
    auto* dialog = topDialog<ModifyPwdPage>();
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::pair<QLineEdit*, const char*>> order = {
        {dialog->oldPasswordField(), "请输入旧密码"},
        {dialog->newPasswordField(), "请输入新密码"},
        {dialog->repeatPasswordField(), "请再次输入新密码"}};
    typeInto(dialog->oldPasswordField(), QStringLiteral("wrong0"));
    // Typing and clearing leaves the field empty after a change, so the first check below has to
    // look at the current text.
    dialog->oldPasswordField()->clear();
    // Each round presses confirm with one more field filled: nothing filled asks for the old
    // password, the old one alone asks for the new, and both ask for the repeat. Just the first
    // gap is named each time.
    for (const auto& [field, toastKey] : order) {
      click(dialog->confirmButton());
      EXPECT_EQ(toast(), translate(QString::fromUtf8(toastKey)));
      typeInto(field, field == dialog->oldPasswordField() ? QStringLiteral("wrong0") : c.newPassword);
    }
    dialog->repeatPasswordField()->clear();
    // One character more makes the repeat differ, as "Harbor99x" does from "Harbor99". The
    // comparison happens before any request, which the missing body confirms.
    typeInto(dialog->repeatPasswordField(), c.newPassword + QLatin1Char('x'));
    click(dialog->confirmButton());
    EXPECT_EQ(toast(), translate(QStringLiteral("两次输入的密码不一致")));
    EXPECT_FALSE(lastRequest(QString::fromLatin1(c.path)).has_value());

    // A wrong old password: the server's message, the texts stay.
    dialog->repeatPasswordField()->clear();
    typeInto(dialog->repeatPasswordField(), c.newPassword);
    click(dialog->confirmButton());
    ASSERT_TRUE(answered());
    settle();
    EXPECT_FALSE(toast().isEmpty());
    EXPECT_EQ(dialog->oldPasswordField()->text(), QStringLiteral("wrong0"));
    const auto body = lastRequest(QString::fromLatin1(c.path));
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(api_testing::shapeOf(*body), api_testing::withEnvelope(c.shape));
    EXPECT_EQ((*body)["newPwd"], c.newPassword.toStdString()) << "as typed";
    if (c.kind == ModifyPwdPage::Kind::Trade) {
      EXPECT_EQ((*body)["accountNo"], login_testing::kDemoAccount.toStdString());
    }

    // Just the old password is replaced. The new one and its repeat come from the refused attempt,
    // so the success below also shows that they were kept.
    dialog->oldPasswordField()->clear();
    typeInto(dialog->oldPasswordField(), c.oldPassword);
    click(dialog->confirmButton());
    ASSERT_TRUE(answered());
    settle();
    EXPECT_EQ(toast(), translate(c.kind == ModifyPwdPage::Kind::Login ? QStringLiteral("登录密码修改成功")
                                                                        : QStringLiteral("交易密码修改成功")));
    EXPECT_SIGNED_OUT();
    // Login and trading passwords have separate shared fields. The set that belongs to this case
    // is the one that must be empty once the session has ended.
    const SettingFields::PasswordChange& fields = c.kind == ModifyPwdPage::Kind::Login
                                                      ? SettingFields::instance().loginPassword
                                                      : SettingFields::instance().tradePassword;
    EXPECT_TRUE(fields.oldPassword.text().isEmpty());
    EXPECT_TRUE(fields.newPassword.text().isEmpty());
    // The next case signs in with the seeded passwords again.
    ASSERT_EQ(http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/reset"), Json::object()).status, 200);
  }
}

TEST_F(SettingsTest, ClosingTheAccountAsksFirstAndEndsTheSession) {
  setUser(Json{{"organUserType", 0}});
  signIn();
  SettingDialog* settings = openSettings();
  tapTab(settings, 1);
  AccountSafetyPage* page = tab<AccountSafetyPage>(settings);
  ASSERT_NE(page, nullptr);
  // With 0 the section is offered, while an institution's user with 1 does not see it. This is
  // fatal because a hidden button could not be pressed in the next step.
  ASSERT_TRUE(page->closeAccountSection()->isVisible());
  click(page->closeAccountButton());
  settle();
  auto* confirm = topDialog<CommonDialog>();
  ASSERT_NE(confirm, nullptr);
  // The button is found by its object name, so renaming "dialogConfirm" in the common dialog
  // breaks this test. The close request goes out after this press.
  auto* ok = confirm->findChild<QAbstractButton*>(QStringLiteral("dialogConfirm"));
  ASSERT_NE(ok, nullptr);
  click(ok);
  ASSERT_TRUE(answered());
  settle();
  EXPECT_EQ(toast(), translate(QStringLiteral("销户申请已提交!")));
  EXPECT_SIGNED_OUT();
}

TEST_F(SettingsTest, NoTypedPasswordOrCodeOutlivesTheSessionNorReachesTheLog) {
  // Created before signIn(), so the log from the sign-in to the end of the session is searched.
  testing_support::ConsoleCapture console;
  signIn();
  SettingDialog* settings = openSettings();
  tapTab(settings, 1);
  click(tab<AccountSafetyPage>(settings)->loginPasswordButton());
  settle();
  auto* dialog = topDialog<ModifyPwdPage>();
  ASSERT_NE(dialog, nullptr);
  // One string serves as old, new and repeated password. It passes the local checks, is refused as
  // the old password, and leaves a single text to look for in the log.
  const QString typed = QStringLiteral("Secret42x");
  typeInto(dialog->oldPasswordField(), typed);
  typeInto(dialog->newPasswordField(), typed);
  typeInto(dialog->repeatPasswordField(), typed);
  click(dialog->confirmButton());
  ASSERT_TRUE(answered());
  settle();
  // The fields have to be filled at this point; otherwise finding them empty after the session's
  // end would say nothing.
  EXPECT_EQ(SettingFields::instance().loginPassword.oldPassword.text(), typed) << "kept after the refusal";

  // The server ends the session: nothing typed stays behind.
  platform::Get::find<Session>().end(Session::EndReason::ServerExpired);
  settle();
  EXPECT_TRUE(waitForRoute(TdRouter::login));
  EXPECT_TRUE(SettingFields::instance().loginPassword.oldPassword.text().isEmpty());
  EXPECT_TRUE(SettingFields::instance().loginPassword.newPassword.text().isEmpty());
  const QString log = console.take().join(QLatin1Char('\n'));
  // Guards the check below: a log that never mentioned the request would hold no password either,
  // and the test would pass for the wrong reason.
  EXPECT_TRUE(log.contains(QStringLiteral("FinanceAppAPI/users/modifyPwd"))) << "the request was logged";
  EXPECT_FALSE(log.contains(typed));
}

TEST_F(SettingsTest, LanguageSwitchRedrawsTheOpenWindowsAndIsAppliedAtTheNextStart) {
  signIn();
  SettingDialog* settings = openSettings();
  tapTab(settings, 2);
  auto* display = tab<SettingDisplayPage>(settings);
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(display->choice()->chineseTile()->isChosen()) << "nothing stored: Chinese";
  EXPECT_EQ(display->choice()->englishTile()->title(), QStringLiteral("English"));

  int announced = 0;
  Subscription heard = eventbus().on<EventLanguage>(&window_, [&](const EventLanguage&) { ++announced; });
  QTest::mouseClick(display->choice()->englishTile(), Qt::LeftButton);
  settle();
  EXPECT_EQ(platform::Translations::instance().localeName(), QStringLiteral("en_US"));
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::language, 0), 1);
  EXPECT_EQ(announced, 1);
  // The open dialog and the main window read English.
  EXPECT_EQ(settings->title(), QStringLiteral("Set"));
  EXPECT_EQ(settings->headline()->bar()->titles(),
            (QStringList{"Basic info", "Account setting", "Display setting", "Version info"}));
  EXPECT_EQ(settings->headline()->bar()->selectedIndex(), 2) << "the dialog stays on the display tab";
  // Fetched again because the switch of language rebuilds the tab, so the pointer from before must
  // not be used.
  display = tab<SettingDisplayPage>(settings);
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(display->choice()->englishTile()->isChosen());
  auto* navigation = router_->currentPage()->findChild<SideNavigation*>();
  ASSERT_NE(navigation, nullptr);
  EXPECT_EQ(navigation->items().first()->title(), translate(QStringLiteral("行情")));
  // The check above would also hold if the text had no translation, as both sides would be the
  // Chinese key. This one makes sure that the title really changed.
  EXPECT_NE(navigation->items().first()->title(), QStringLiteral("行情"));

  // Choosing the chosen entry changes nothing.
  QTest::mouseClick(display->choice()->englishTile(), Qt::LeftButton);
  settle();
  EXPECT_EQ(announced, 1);

  // A new start reads the stored choice.
  testing_support::waitUntil([] { return !SharedPrefs::secretStore().isWriting(); }, 20000);
  SharedPrefs::reopenForTests(service_);
  // The locale is set back to Chinese first, so the English found afterwards can come from nothing
  // but the stored choice.
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
  SplashLogic::applySavedLanguage();
  EXPECT_EQ(platform::Translations::instance().localeName(), QStringLiteral("en_US"));
  // The translations are one instance for the whole process, and other tests expect Chinese texts,
  // so the locale is put back at the end.
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
}

TEST_F(SettingsTest, VersionTabShowsTheBuildAndAsksTheServerOnlyWhenPressed) {
  struct Offers : LoginOffers {
    int offered = 0;
    bool force = false;
    void offerUpdate(bool f, const QString&, const QString&) override {
      ++offered;
      force = f;
    }
  };
  // The registry takes over ownership, and the plain pointer is kept to read the counts. It must
  // not be deleted here, and it is valid as long as the entry stays registered.
  auto* offers = new Offers;
  platform::Get::put<LoginOffers>(std::unique_ptr<LoginOffers>(offers));
  signIn();
  SettingDialog* settings = openSettings();
  tapTab(settings, 3);
  auto* page = tab<VersionInfoPage>(settings);
  ASSERT_NE(page, nullptr);
  // The expected text holds the build's version number, so it has to be changed along with it.
  EXPECT_EQ(page->versionLabel()->text(), QStringLiteral("版本：1.0.2"));

  const QString path = QStringLiteral("FinanceAppAPI/version/queryAppVersion");
  click(page->checkButton());
  ASSERT_TRUE(answered());
  settle();
  EXPECT_EQ(toast(), translate(QStringLiteral("已是最新版本")));

  fault(path, Json{{"code", "0"},
                   {"msg", "ok"},
                   {"data", {{"hasNewVersion", "1"}, {"versionName", "2.0.0"}, {"forceUpdate", "1"}, {"url", "u"}}}});
  click(page->checkButton());
  ASSERT_TRUE(answered());
  settle();
  // The answer's flags are strings: "1" for hasNewVersion leads to one offer, and "1" for
  // forceUpdate reaches it as true. The first check, which found nothing new, added no offer.
  EXPECT_EQ(offers->offered, 1);
  EXPECT_TRUE(offers->force);

  fault(path, Json{{"code", "1"}, {"msg", "维护中"}});
  click(page->checkButton());
  ASSERT_TRUE(answered());
  settle();
  // A refused check offers nothing, so the count stays at one. The server's own message must not
  // be the toast either.
  EXPECT_EQ(offers->offered, 1);
  EXPECT_NE(toast(), QStringLiteral("维护中"));
}

}  // namespace
