// The forgotten login and trading password dialogs over the real login
// screen and the sandbox: opened by their buttons, their checks in order, the
// reset bodies (passwords as typed), the mailed-code button and the reset
// taking effect.
#include "login_test_support.h"
#include "support/sandbox_api_fixture.h"
#include "pages/login/login_logic.h"
#include "pages/login/widget/forget_login_pwd/forget_login_pwd_view.h"
#include "pages/login/widget/forget_trade_pwd/forget_trade_pwd_view.h"

namespace {

using login_testing::Json;
using login_testing::kDemoAccount;
using login_testing::kDemoEmail;
using login_testing::kDemoPassword;
using login_testing::kDemoTradePassword;
using login_testing::kSendMessage;
using login_testing::kUserLogin;

const QString kResetLogin = QStringLiteral("FinanceAppAPI/users/resetLoginPasswd");
const QString kResetTrade = QStringLiteral("FinanceAppAPI/users/resetTradePasswd");

class ForgetPasswordTest : public login_testing::LoginScreenTest {
 protected:
  // Opens the forgotten-login-password dialog with the sign-in step's button.
  ForgetLoginPwdPage* openForgetLogin() {
    openLogin();
    for (auto* button : emailStep()->findChildren<TdClickImageTopTitleBtn*>()) {
      if (button->title() == translate(QStringLiteral("忘记密码"))) click(button);
    }
    settle();
    return qobject_cast<ForgetLoginPwdPage*>(overlay_->topDialog());
  }

  static void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    QTest::keyClicks(field, text);
  }

  // Submits and answers the toast it showed.
  QString submit(QAbstractButton* button) {
    click(button);
    answered();
    settle();
    return toast();
  }
};

TEST_F(ForgetPasswordTest, LoginResetOpensWithTheRememberedAddressAndClosesOnlyByItsIcon) {
  SharedPrefs::set(PrefKeys::loginEmail, kDemoEmail);
  ForgetLoginPwdPage* dialog = openForgetLogin();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->size(), QSize(360, 300));
  EXPECT_EQ(dialog->emailField()->text(), kDemoEmail);
  EXPECT_TRUE(platform::Get::isRegistered<ForgetLoginPwdLogic>());

  // A click beside it does not close it; white space is refused.
  QWidget* beside = window_.childAt(5, 5);
  ASSERT_NE(beside, nullptr);
  QTest::mouseClick(beside, Qt::LeftButton, {}, beside->mapFrom(&window_, QPoint(5, 5)));
  settle();
  EXPECT_EQ(overlay_->topDialog(), dialog);
  typeInto(dialog->newPasswordField(), QStringLiteral("ab c"));
  EXPECT_EQ(dialog->logic()->newPwdController.text(), QStringLiteral("abc"));
  EXPECT_EQ(dialog->newPasswordField()->echoMode(), QLineEdit::Password);

  click(dialog->closeButton());
  settle();
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_FALSE(platform::Get::isRegistered<ForgetLoginPwdLogic>());
  EXPECT_NE(emailStep(), nullptr) << "the login screen stays on its step";

  // A new opening starts afresh.
  ForgetLoginPwdPage* again = openForgetLogin();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->newPasswordField()->text().isEmpty());
}

TEST_F(ForgetPasswordTest, LoginResetChecksInOrderAndSendsThePasswordsAsTyped) {
  ForgetLoginPwdPage* dialog = openForgetLogin();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->emailField()->text().isEmpty()) << "no remembered address";
  struct Step {
    QLineEdit* field;
    QString text;
    const char* toastBefore;
  };
  // Each field in the form's order: while it is empty its toast shows.
  const std::vector<Step> steps = {{dialog->emailField(), QStringLiteral("not-an-address"), "请输入电子邮箱"},
                                   {dialog->captchaField(), QStringLiteral("123456"), "请输入验证码"},
                                   {dialog->newPasswordField(), QStringLiteral("Abc1234"), "请输入新密码"},
                                   {dialog->confirmPasswordField(), QStringLiteral("Abc1235"), "请再次输入新密码"}};
  for (const Step& step : steps) {
    EXPECT_EQ(submit(dialog->confirmButton()), translate(QString::fromUtf8(step.toastBefore)));
    typeInto(step.field, step.text);
  }
  EXPECT_EQ(submit(dialog->confirmButton()), translate(QStringLiteral("两次输入的密码不一致")));
  EXPECT_FALSE(lastRequest(kResetLogin).has_value()) << "nothing is sent before every check passes";

  // The address is not checked on submit, nor the length of the password:
  // the server decides, and its refusal keeps every field.
  dialog->confirmPasswordField()->clear();
  typeInto(dialog->confirmPasswordField(), QStringLiteral("Abc1234"));
  const QString refusal = submit(dialog->confirmButton());
  EXPECT_FALSE(refusal.isEmpty());
  const auto body = lastRequest(kResetLogin);
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(api_testing::shapeOf(*body), api_testing::withEnvelope("email:text code:text passwd:text retPasswd:text"));
  EXPECT_EQ((*body)["email"], "not-an-address");
  EXPECT_EQ((*body)["passwd"], "Abc1234") << "the password travels as typed";
  EXPECT_EQ((*body)["retPasswd"], "Abc1234");
  EXPECT_EQ(overlay_->topDialog(), dialog);
  EXPECT_EQ(dialog->captchaField()->text(), QStringLiteral("123456"));
}

TEST_F(ForgetPasswordTest, LoginResetWithTheMailedCodeTakesEffect) {
  ForgetLoginPwdPage* dialog = openForgetLogin();
  ASSERT_NE(dialog, nullptr);
  // The code button tests the address first and starts nothing on a bad one.
  typeInto(dialog->emailField(), QStringLiteral("demo@harbor"));
  click(dialog->captchaButton());
  settle();
  EXPECT_EQ(toast(), translate(QStringLiteral("请输入正确的邮箱格式")));
  EXPECT_TRUE(dialog->captchaButton()->canSend());
  dialog->emailField()->clear();
  typeInto(dialog->emailField(), kDemoEmail);
  click(dialog->captchaButton());
  EXPECT_EQ(dialog->captchaButton()->label(), QStringLiteral("60s"));
  ASSERT_TRUE(answered());
  settle();
  EXPECT_EQ(toast(), translate(QStringLiteral("验证码已发送至您的邮箱")));

  typeInto(dialog->captchaField(), mailedCode(kDemoEmail));
  typeInto(dialog->newPasswordField(), QStringLiteral("Crest777"));
  typeInto(dialog->confirmPasswordField(), QStringLiteral("Crest777"));
  EXPECT_EQ(submit(dialog->confirmButton()), translate(QStringLiteral("密码设置成功")));
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_FALSE(platform::Get::isRegistered<ForgetLoginPwdLogic>());

  // The new password signs in.
  const Json login = http_.post(sandbox_.businessUrl(), kUserLogin,
                                Json{{"email", kDemoEmail.toStdString()},
                                     {"login_type", 2},
                                     {"captcha", TdUtils::stringMD5(QStringLiteral("Crest777")).toStdString()},
                                     {"entry_point", nullptr}})
                         .json;
  EXPECT_EQ(login.value("code", ""), "0");
}

TEST_F(ForgetPasswordTest, TradeResetMailsTheStoredAddressAndNamesTheStoredAccount) {
  signInByPassword();
  ASSERT_NE(accountStep(), nullptr);
  click(accountStep()->findChild<QLabel*>(QStringLiteral("forgetTradePassword")));
  // The link is a rich-text anchor: activate it as a click on it would.
  if (!overlay_->topDialog()) {
    emit accountStep()->findChild<QLabel*>(QStringLiteral("forgetTradePassword"))->linkActivated(QStringLiteral("#"));
  }
  settle();
  auto* dialog = qobject_cast<ForgetTradePwdPage*>(overlay_->topDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->size(), QSize(360, 330));
  const auto user = DBManager::getInstance().getUser();
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(dialog->emailBox()->text(), user->mailNo.value_or(QString()));
  EXPECT_NE(dialog->emailBox()->text(), kDemoEmail) << "the address shows masked";
  EXPECT_EQ(dialog->accountBox()->text(), kDemoAccount);

  // The code button needs no typed address: the stored one is used.
  click(dialog->captchaButton());
  ASSERT_TRUE(answered());
  const auto sent = lastRequest(kSendMessage);
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ((*sent)["email"], kDemoEmail.toStdString());

  // The code comes first: there is no address check before it.
  EXPECT_EQ(submit(dialog->confirmButton()), translate(QStringLiteral("请输入验证码")));
  typeInto(dialog->captchaField(), mailedCode(kDemoEmail));
  typeInto(dialog->newPasswordField(), QStringLiteral("24680"));
  EXPECT_EQ(submit(dialog->confirmButton()), translate(QStringLiteral("请再次输入新密码")));
  typeInto(dialog->confirmPasswordField(), QStringLiteral("246801"));
  EXPECT_EQ(submit(dialog->confirmButton()), translate(QStringLiteral("两次输入的密码不一致")));
  dialog->newPasswordField()->clear();
  typeInto(dialog->newPasswordField(), QStringLiteral("246801"));
  EXPECT_EQ(submit(dialog->confirmButton()), translate(QStringLiteral("密码设置成功")));
  const auto body = lastRequest(kResetTrade);
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(api_testing::shapeOf(*body),
            api_testing::withEnvelope("mail:text code:text account:text passwd:text retPasswd:text"));
  EXPECT_EQ((*body)["mail"], kDemoEmail.toStdString());
  EXPECT_EQ((*body)["account"], kDemoAccount.toStdString());
  EXPECT_EQ((*body)["passwd"], "246801");
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_NE(accountStep(), nullptr) << "the trading-account step stays";

  // The new trading password logs the account in.
  type(accountStep()->passwordField(), QStringLiteral("246801"));
  type(accountStep()->imageCaptchaField(), state().accountImageCaptcha());
  click(accountStep()->loginButton());
  EXPECT_TRUE(waitForRoute(TdRouter::main)) << toast().toStdString();
}

}  // namespace
