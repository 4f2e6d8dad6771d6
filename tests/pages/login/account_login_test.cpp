// Step 2 of the login screen against the sandbox: the trading-account login,
// its completion, the authorisation of automatic login and the refusals.
#include "login_test_support.h"

namespace {

using login_testing::kAccountLogin;
using login_testing::kDemoAccount;
using login_testing::kDemoTradePassword;
using login_testing::kGrantLogin;
using login_testing::LoginScreenTest;

class AccountLoginTest : public LoginScreenTest {};

TEST_F(AccountLoginTest, TheButtonWithTheBoxTickedLogsInConnectsAndAuthorises) {
  signInByPassword();
  loginTradingAccount(/*authorize=*/true);

  const auto sent = lastRequest(kAccountLogin);
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ((*sent)["type"], 3);
  EXPECT_EQ((*sent)["account"], kDemoAccount.toStdString());
  EXPECT_EQ((*sent)["pwd"], TdUtils::stringMD5(kDemoTradePassword).toStdString());

  EXPECT_EQ(connects_, 1) << "both sockets are asked to connect once";
  const auto account = DBManager::getInstance().getTradeAccount(3);
  ASSERT_TRUE(account.has_value());
  EXPECT_EQ(account->status, 1);
  EXPECT_EQ(account->statusStr, QStringLiteral("已登录"));
  EXPECT_TRUE(DBManager::getInstance().isStockLogin());

  // The authorisation outlives the screen and carries the same digest.
  ASSERT_TRUE(testing_support::waitUntil([&] {
    const auto user = DBManager::getInstance().getUser();
    return user && user->grantLoginState == 1;
  }, 30000));
  const auto grant = lastRequest(kGrantLogin);
  ASSERT_TRUE(grant.has_value());
  EXPECT_EQ((*grant)["pwd"], TdUtils::stringMD5(kDemoTradePassword).toStdString());
}

TEST_F(AccountLoginTest, EnterLogsInButNeverAuthorises) {
  signInByPassword();
  type(accountStep()->passwordField(), kDemoTradePassword);
  type(accountStep()->imageCaptchaField(), state().accountImageCaptcha());
  click(accountStep()->authorizeBox());
  EXPECT_TRUE(accountStep()->isAuthorized());
  QTest::keyClick(accountStep()->passwordField()->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(waitForRoute(TdRouter::main));
  ASSERT_TRUE(answered());
  testing_support::spin(200);
  EXPECT_FALSE(lastRequest(kGrantLogin).has_value());
  EXPECT_EQ(connects_, 1);
}

TEST_F(AccountLoginTest, ARefusedLoginDrawsANewCodeAndKeepsThePassword) {
  signInByPassword();
  type(accountStep()->passwordField(), QStringLiteral("654321"));
  const QString code = state().accountImageCaptcha();
  type(accountStep()->imageCaptchaField(), code);
  click(accountStep()->loginButton());
  ASSERT_TRUE(answered());
  settle();
  EXPECT_EQ(toast(), QStringLiteral("交易账号或密码错误"));
  ASSERT_NE(accountStep(), nullptr);
  EXPECT_EQ(accountStep()->imageCaptchaBox()->code(), state().accountImageCaptcha());
  EXPECT_EQ(accountStep()->passwordField()->lineEdit()->text(), QStringLiteral("654321"));
  EXPECT_EQ(connects_, 0);
  EXPECT_FALSE(DBManager::getInstance().isStockLogin());
}

TEST_F(AccountLoginTest, AWrongImageCodeSendsNothingAndTheAccountCannotBeEdited) {
  signInByPassword();
  QTest::keyClicks(accountStep()->accountField()->lineEdit(), QStringLiteral("9"));
  EXPECT_EQ(accountStep()->accountField()->lineEdit()->text(), kDemoAccount);
  // Nor can it take the focus: a click leaves it with the field that had it.
  accountStep()->passwordField()->lineEdit()->setFocus();
  click(accountStep()->accountField()->lineEdit());
  EXPECT_FALSE(accountStep()->accountField()->lineEdit()->hasFocus());
  EXPECT_TRUE(accountStep()->passwordField()->lineEdit()->hasFocus());
  type(accountStep()->passwordField(), QStringLiteral("12 34"));
  EXPECT_EQ(accountStep()->passwordField()->lineEdit()->text(), QStringLiteral("1234"));
  const QString code = state().accountImageCaptcha();
  type(accountStep()->imageCaptchaField(), code == QStringLiteral("zzzz") ? QStringLiteral("yyyy") : QStringLiteral("zzzz"));
  click(accountStep()->loginButton());
  settle();
  EXPECT_EQ(toast(), QStringLiteral("图形验证码错误"));
  EXPECT_EQ(state().accountImageCaptcha(), code);
  EXPECT_FALSE(lastRequest(kAccountLogin).has_value());
}

TEST_F(AccountLoginTest, AGrantedClientSkipsTheStepWithTheAuthorisedLogin) {
  signInByPassword();
  loginTradingAccount(/*authorize=*/true);
  ASSERT_TRUE(testing_support::waitUntil([&] {
    const auto user = DBManager::getInstance().getUser();
    return user && user->grantLoginState == 1;
  }, 30000));

  // Next sign-in: automatic login is granted, so the screen goes to "/main"
  // without step 2.
  SharedPrefs::set(PrefKeys::emailLogin, false);
  connects_ = 0;
  openLogin();
  ASSERT_NE(emailStep(), nullptr);
  type(emailStep()->emailField(), login_testing::kDemoEmail);
  type(emailStep()->secondField(), login_testing::kDemoPassword);
  type(emailStep()->imageCaptchaField(), state().imageCaptcha());
  click(emailStep()->loginButton());
  ASSERT_TRUE(waitForRoute(TdRouter::main)) << toast().toStdString();
  ASSERT_TRUE(answered());
  EXPECT_EQ(connects_, 1);
  EXPECT_TRUE(lastRequest(QStringLiteral("FinanceAppAPI/user/grantLoginAccount")).has_value());
}

// Every text of the step shows whole in both languages: the fields' hints
// beside their eye or image-code box, the title and the authorisation row's
// text and link.
TEST_F(AccountLoginTest, EveryTextOfTheStepShowsWholeInBothLanguages) {
  openLogin();
  // The first step is chosen (its image code drawn) before step 2 is shown.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !state().imageCaptcha().isEmpty(); }));
  for (const QString& locale : {QStringLiteral("zh_CN"), QStringLiteral("en_US")}) {
    SCOPED_TRACE(locale.toStdString());
    platform::Translations::instance().setLocale(locale);
    // Step 2 built afresh in this language.
    state().loginStep = LoginState::kEmailStep;
    settle();
    state().loginStep = LoginState::kAccountStep;
    settle();
    TdAccountLoginPage* step = accountStep();
    ASSERT_TRUE(step);
    for (TdLoginTextField* field : {step->accountField(), step->passwordField(), step->imageCaptchaField()}) {
      const QLineEdit* edit = field->lineEdit();
      // A line edit keeps 2 px on either side of its text; a longer hint ends in "…".
      EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->placeholderText()) + 4, edit->contentsRect().width())
          << edit->placeholderText().toStdString();
    }
    for (const QLabel* label : step->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      const QSize needed =
          label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width())) : label->sizeHint();
      EXPECT_LE(needed.width(), label->width()) << label->text().toStdString();
      EXPECT_LE(needed.height(), label->height()) << label->text().toStdString();
    }
  }
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
}

}  // namespace
