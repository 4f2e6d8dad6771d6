// Step 1 of the login screen against the sandbox: the first start, sign-in
// by mailed code and by password, the checks made before anything is sent,
// the server's refusals, the modes and the fields.
#include <QCheckBox>
#include <QRegularExpression>

#include <QtMath>

#include "login_test_support.h"
#include "widgets/kx_check_code.h"

namespace {

using login_testing::kDemoEmail;
using login_testing::kDemoPassword;
using login_testing::kSendMessage;
using login_testing::kUserLogin;
using login_testing::LoginScreenTest;
using sandbox_test::Json;

// Drives the first login step with synthesized keys and clicks against a running sandbox, then
// checks the result in the widgets, in the LoginState, in the preferences and in the request
// bodies the sandbox recorded. Tests on the screen start through openLogin() or
// signInByPassword(), and settle() lets the page catch up after a change of mode or focus. After a
// click that sends something, answered() waits for the loading indicator to go before the reply is
// judged. The fixture gives each test a new sandbox and preference store, so a missing request or
// preference proves that this test did not cause it. The last test needs no screen and samples the
// image code generator directly.
class EmailLoginTest : public LoginScreenTest {};

TEST_F(EmailLoginTest, FirstStartShowsTheCodeModeWithADrawnImageCode) {
  openLogin();
  ASSERT_NE(emailStep(), nullptr);
  EXPECT_EQ(state().loginType(), LoginState::kByCode);
  EXPECT_EQ(emailStep()->titleLabel()->text(), QStringLiteral("验证码登录"));
  EXPECT_EQ(emailStep()->emailField()->lineEdit()->text(), QString());
  EXPECT_EQ(emailStep()->emailField()->lineEdit()->placeholderText(), QStringLiteral("请输入电子邮箱"));
  EXPECT_EQ(emailStep()->changeLoginButton()->title(), QStringLiteral("密码登录"));
  // The class stops at 8 because the generator draws no 9: "a08z" matches and "a9bz" does not.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-8]{4}$")).match(state().imageCaptcha()).hasMatch());
  EXPECT_EQ(emailStep()->imageCaptchaBox()->code(), state().imageCaptcha());
  EXPECT_FALSE(emailStep()->loginButton()->isEnabled());
  EXPECT_TRUE(emailStep()->tipLabel()->isVisible());
  // In code mode the remember box does not exist at all, so the accessor answers null; callers
  // must be in password mode before they click it.
  EXPECT_EQ(emailStep()->rememberBox(), nullptr);
  EXPECT_EQ(codeLink()->label(), QStringLiteral("获取验证码"));
}

TEST_F(EmailLoginTest, AWideImageCodeRunsPastTheBoxUncutCentredOnIt) {
  openLogin();
  TdLoginImageCaptcha* box = emailStep()->imageCaptchaBox();
  // Wide letters at the largest sizes lay out wider than the box: the code
  // is drawn whole, centred on the box, and lets the pointer through to
  // the field and the box beneath.
  for (int drawing = 0; drawing < 20; ++drawing) {
    box->setCode(QStringLiteral("mwmw"));
    KxCheckCode* code = box->checkCode();
    // The code is a sibling of the box, not its child. The geometry comparisons below depend on
    // this, since geometry() is relative to the parent.
    ASSERT_EQ(code->parentWidget(), box->parentWidget());
    EXPECT_TRUE(code->isVisible());
    // The layout width is fractional, so it is rounded up: a layout of 90.2 needs 91 pixels. The
    // box width is the lower limit for narrow drawings.
    EXPECT_GE(code->width(), qMax(TdLoginImageCaptcha::kWidth, qCeil(code->layoutWidth())));
    // QRect::center() rounds to whole pixels, so widths of different parity can be centred and
    // still differ by one: from x 0, width 4 gives centre 1 and width 5 gives 2.
    EXPECT_LE(std::abs(code->geometry().center().x() - box->geometry().center().x()), 1);
    EXPECT_EQ(code->geometry().top(), box->geometry().top());
  }
  // The click below is delivered straight to the box, so it would succeed even if the code on top
  // swallowed the mouse. This attribute is what lets a real pointer through.
  EXPECT_TRUE(box->checkCode()->testAttribute(Qt::WA_TransparentForMouseEvents));
  const QString before = state().imageCaptcha();
  click(box);
  EXPECT_NE(state().imageCaptcha(), before) << "a tap on the box still draws a new code";
}

TEST_F(EmailLoginTest, SignInByMailedCodeCountsDownAndReachesTheTradingAccountStep) {
  openLogin();
  type(emailStep()->emailField(), kDemoEmail);
  click(codeLink());
  // No events are processed between the click and this line, so the label has to change inside the
  // click handler itself.
  EXPECT_EQ(codeLink()->label(), QStringLiteral("60s")) << "the countdown starts before the server answers";
  ASSERT_TRUE(answered());
  EXPECT_EQ(toast(), QStringLiteral("验证码已发送至您的邮箱"));
  // One real tick is awaited to show that the timer runs on its own; the next test fires the
  // remaining ticks by hand.
  ASSERT_TRUE(testing_support::waitUntil([&] { return codeLink()->label() == QStringLiteral("59s"); }, 3000));

  // A second press during the countdown sends nothing more.
  const auto first = lastRequest(kSendMessage);
  ASSERT_TRUE(first.has_value());
  const QString code = mailedCode(kDemoEmail);
  ASSERT_EQ(code.size(), 6);
  click(codeLink());
  settle();
  // A request would raise the loading indicator and a new mail would replace the code, so both are
  // checked after the second press.
  EXPECT_FALSE(overlay_->isLoadingShown());
  EXPECT_EQ(mailedCode(kDemoEmail), code);

  // The image code is left for last so that it is the one missing input while the button is still
  // disabled.
  type(emailStep()->secondField(), code);
  EXPECT_FALSE(emailStep()->loginButton()->isEnabled()) << "the image code is still empty";
  // Capitals match: the comparison ignores case.
  type(emailStep()->imageCaptchaField(), state().imageCaptcha().toUpper());
  EXPECT_TRUE(emailStep()->loginButton()->isEnabled());
  click(emailStep()->loginButton());
  ASSERT_TRUE(answered());
  settle();

  const auto sent = lastRequest(kUserLogin);
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ((*sent)["email"], kDemoEmail.toStdString());
  EXPECT_EQ((*sent)["login_type"], 1);
  // The captcha key carries the mailed code with login_type 1; with login_type 2 the same key
  // carries the password digest.
  EXPECT_EQ((*sent)["captcha"], code.toStdString());
  // The key must be present with a JSON null, not left out. contains() comes first because
  // indexing a const Json with an absent key is not allowed.
  EXPECT_TRUE((*sent).contains("entry_point") && (*sent)["entry_point"].is_null());

  ASSERT_NE(accountStep(), nullptr) << toast().toStdString();
  EXPECT_EQ(accountStep()->accountField()->lineEdit()->text(), login_testing::kDemoAccount);
  EXPECT_TRUE(accountStep()->accountField()->lineEdit()->isReadOnly());
  EXPECT_EQ(state().accountImageCaptcha().size(), 4);
  EXPECT_FALSE(accountStep()->isAuthorized());
  EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::emailLogin, false));
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::loginType, 0), 1);
  EXPECT_FALSE(SharedPrefs::getString(PrefKeys::loginEmailX).isEmpty());
  // get() answers an optional, which tells a preference that was not stored from one stored as an
  // empty text.
  EXPECT_FALSE(SharedPrefs::get(PrefKeys::loginAccount).has_value()) << "the remember box was not ticked";
  EXPECT_EQ(connects_, 0);
}

TEST_F(EmailLoginTest, TheCountdownEndsWithGetAgainAndThenSendsAgain) {
  openLogin();
  type(emailStep()->emailField(), kDemoEmail);
  click(codeLink());
  ASSERT_TRUE(answered());
  auto* timer = codeLink()->findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 1000);
  // Drive the one-second ticks without waiting a minute.
  QStringList labels{codeLink()->label()};
  // Sixty ticks after the initial label give 61 entries: index 0 is "60s", index i is 60 - i
  // seconds, index 59 is "1s", and index 60 is the text offering another send.
  for (int i = 0; i < 60; ++i) {
    QMetaObject::invokeMethod(timer, "timeout");
    labels << codeLink()->label();
  }
  EXPECT_EQ(labels.first(), QStringLiteral("60s"));
  EXPECT_EQ(labels.at(1), QStringLiteral("59s"));
  EXPECT_EQ(labels.at(59), QStringLiteral("1s"));
  EXPECT_EQ(labels.last(), QStringLiteral("重新获取"));
  EXPECT_FALSE(timer->isActive());
  EXPECT_TRUE(codeLink()->canSend());

  // The minute the ticks stood for has passed for the house too.
  http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/mail/expire"), Json{{"email", kDemoEmail.toStdString()}});
  // The sandbox has its own minute, which the hand-fired ticks do not move. Without the expiry
  // just posted, this click would meet the too-frequent refusal that the next test expects.
  click(codeLink());
  EXPECT_EQ(codeLink()->label(), QStringLiteral("60s"));
  // This has to be read before answered(), which returns once the indicator is gone.
  EXPECT_TRUE(overlay_->isLoadingShown()) << "a second request goes out";
  ASSERT_TRUE(answered());
  EXPECT_EQ(toast(), QStringLiteral("验证码已发送至您的邮箱"));
}

TEST_F(EmailLoginTest, ACodeAskedForAgainWithinTheMinuteShowsTheHousesRefusal) {
  // Another window of the same user asked a moment ago.
  ASSERT_EQ(http_.post(sandbox_.businessUrl(), kSendMessage, Json{{"email", kDemoEmail.toStdString()}}).json.value("code", ""), "0");
  // The first request went straight over HTTP, so the screen opened below has no countdown running
  // and its link is free to send. The refusal therefore comes from the server.
  const QString mailed = mailedCode(kDemoEmail);
  openLogin();
  type(emailStep()->emailField(), kDemoEmail);
  click(codeLink());
  ASSERT_TRUE(answered());
  settle();
  EXPECT_EQ(toast(), QStringLiteral("验证码发送过于频繁，请稍后再试"));
  EXPECT_EQ(mailedCode(kDemoEmail), mailed) << "nothing new was mailed";
}

TEST_F(EmailLoginTest, ACodeForSomethingThatIsNoAddressIsNotRequested) {
  openLogin();
  type(emailStep()->emailField(), QStringLiteral("not-an-address"));
  click(codeLink());
  settle();
  EXPECT_EQ(toast(), QStringLiteral("请输入正确的邮箱格式"));
  // The unchanged label shows that the address is tested before the countdown starts, so the user
  // can correct it and press again at once.
  EXPECT_EQ(codeLink()->label(), QStringLiteral("获取验证码"));
  EXPECT_FALSE(lastRequest(kSendMessage).has_value());
}

TEST_F(EmailLoginTest, SignInByPasswordSendsOnlyTheDigestAndRemembersTheAccount) {
  signInByPassword(/*remember=*/true);
  const auto sent = lastRequest(kUserLogin);
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ((*sent)["login_type"], 2);
  EXPECT_EQ((*sent)["captcha"], TdUtils::stringMD5(kDemoPassword).toStdString());
  // The whole body is searched as text, so the plain password would be found under any key, not
  // just under captcha.
  EXPECT_EQ(sent->dump().find(kDemoPassword.toStdString()), std::string::npos);
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::loginType, 0), 2);
  // This key is written because the box was ticked; the mailed-code test, which leaves the box
  // alone, expects it to be absent.
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::loginAccount), kDemoEmail);
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::loginEmail), kDemoEmail);
  EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::rememberAccount, false));
}

TEST_F(EmailLoginTest, AWrongPasswordShowsTheServersMessageAndANewImageCode) {
  openLogin();
  click(emailStep()->changeLoginButton());
  settle();
  type(emailStep()->emailField(), kDemoEmail);
  type(emailStep()->secondField(), QStringLiteral("Wrong999"));
  const QString before = state().imageCaptcha();
  type(emailStep()->imageCaptchaField(), before);
  click(emailStep()->loginButton());
  ASSERT_TRUE(answered());
  settle();
  EXPECT_EQ(toast(), QStringLiteral("邮箱或密码错误"));
  ASSERT_NE(emailStep(), nullptr);
  EXPECT_NE(state().imageCaptcha(), QString());
  // Typed codes are compared with the one in the state, so the box must show that same code or the
  // user could not copy it correctly.
  EXPECT_EQ(emailStep()->imageCaptchaBox()->code(), state().imageCaptcha());
  EXPECT_EQ(emailStep()->secondField()->lineEdit()->text(), QStringLiteral("Wrong999")) << "typed texts stay";
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin, false));
}

// The house locks the password after five wrong ones in a row; the screen
// shows its message as it shows any refusal, and then even the right
// password is refused with it.
TEST_F(EmailLoginTest, FiveWrongPasswordsLockTheAccountAndTheScreenShowsTheHousesMessage) {
  const QString locked = QStringLiteral("密码错误次数过多，账户已锁定，请15分钟后再试");
  openLogin();
  click(emailStep()->changeLoginButton());
  settle();
  type(emailStep()->emailField(), kDemoEmail);
  // Replaces a field's text the way a user does: select all, type over it.
  const auto retype = [](TdLoginTextField* field, const QString& text) {
    QLineEdit* edit = field->lineEdit();
    edit->setFocus();
    // Refused sign-ins keep the typed texts, and plain typing would append to them: the second
    // attempt would send "Wrong991Wrong992".
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
  };
  // The image code is read from the state on each attempt, because a refused sign-in can replace
  // it. An ASSERT in here leaves just the lambda, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop the test too.
  const auto signIn = [&](const QString& password) {
    retype(emailStep()->secondField(), password);
    retype(emailStep()->imageCaptchaField(), state().imageCaptcha());
    click(emailStep()->loginButton());
    ASSERT_TRUE(answered());
    settle();
  };
  for (int i = 1; i <= 5; ++i) {
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("Wrong99%1").arg(i)));
    ASSERT_NE(emailStep(), nullptr);
    // Attempts 1 to 4 get the ordinary refusal; the fifth is the one that locks, and its own
    // answer already carries the lock message.
    EXPECT_EQ(toast(), i < 5 ? QStringLiteral("邮箱或密码错误") : locked) << "attempt " << i;
  }
  ASSERT_NO_FATAL_FAILURE(signIn(kDemoPassword));
  EXPECT_EQ(toast(), locked);
  ASSERT_NE(emailStep(), nullptr) << "the screen stays on the first step";
  EXPECT_EQ(accountStep(), nullptr);
  EXPECT_EQ(emailStep()->secondField()->lineEdit()->text(), kDemoPassword) << "typed texts stay";
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin, false));
}

TEST_F(EmailLoginTest, AWrongImageCodeOrAddressIsRefusedBeforeAnyRequest) {
  struct Case {
    const char* name;
    int mode;
    QString email;
    // True types the code that was drawn, so the address is the one thing left to refuse.
    bool goodCaptcha;
    QString toast;
  };
  const Case cases[] = {
      {"wrong image code, code mode", LoginState::kByCode, kDemoEmail, false, QStringLiteral("图形验证码错误")},
      {"wrong image code, password mode", LoginState::kByPassword, kDemoEmail, false,
       QStringLiteral("图形验证码错误")},
      {"no address in code mode", LoginState::kByCode, QStringLiteral("demo@harbor"), true,
       QStringLiteral("请输入正确的邮箱格式")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openLogin();
    if (c.mode == LoginState::kByPassword) click(emailStep()->changeLoginButton());
    settle();
    type(emailStep()->emailField(), c.email);
    // One text serves as mailed code or as password, depending on the mode. The field must be
    // filled or the button stays disabled and no check runs.
    type(emailStep()->secondField(), QStringLiteral("123456"));
    const QString code = state().imageCaptcha();
    // "zzzz" can itself be drawn, and then "yyyy" is typed, so the text is wrong whatever the code
    // is.
    const QString wrong = code == QStringLiteral("zzzz") ? QStringLiteral("yyyy") : QStringLiteral("zzzz");
    type(emailStep()->imageCaptchaField(), c.goodCaptcha ? code : wrong);
    click(emailStep()->loginButton());
    settle();
    EXPECT_EQ(toast(), c.toast);
    EXPECT_FALSE(overlay_->isLoadingShown());
    EXPECT_EQ(state().imageCaptcha(), code) << "a refused code is kept";
    // The cases share one sandbox, so this also confirms that the earlier cases sent nothing.
    EXPECT_FALSE(lastRequest(kUserLogin).has_value());
  }
}

TEST_F(EmailLoginTest, EnterWhileTheButtonIsDisabledDoesNothing) {
  openLogin();
  type(emailStep()->emailField(), kDemoEmail);
  type(emailStep()->imageCaptchaField(), state().imageCaptcha());
  // The second field is left empty, which keeps the button disabled; Enter must respect that
  // instead of submitting or showing a toast.
  QTest::keyClick(emailStep()->imageCaptchaField()->lineEdit(), Qt::Key_Return);
  settle();
  EXPECT_EQ(toast(), QString());
  EXPECT_FALSE(lastRequest(kUserLogin).has_value());
}

TEST_F(EmailLoginTest, SwitchingTheModeRestoresEachModesRememberedText) {
  // Both texts are stored before the screen opens, and they differ so that a mix-up between the
  // modes would show.
  SharedPrefs::set(PrefKeys::loginEmail, QStringLiteral("code@harbor-crest.test"));
  SharedPrefs::set(PrefKeys::loginAccount, QStringLiteral("account-7"));
  openLogin();
  EXPECT_EQ(emailStep()->emailField()->lineEdit()->text(), QStringLiteral("code@harbor-crest.test"));
  type(emailStep()->imageCaptchaField(), QStringLiteral("ab"));
  // This edit is appended to the remembered address. Switching away and back must bring back the
  // stored text, not the edited one.
  type(emailStep()->emailField(), QStringLiteral("x"));

  click(emailStep()->changeLoginButton());
  settle();
  EXPECT_EQ(state().loginType(), LoginState::kByPassword);
  EXPECT_EQ(emailStep()->titleLabel()->text(), QStringLiteral("密码登录"));
  EXPECT_EQ(emailStep()->emailField()->lineEdit()->text(), QStringLiteral("account-7"));
  EXPECT_EQ(emailStep()->emailField()->lineEdit()->placeholderText(), translate(QStringLiteral("请输入账号或电子邮箱")));
  EXPECT_EQ(emailStep()->changeLoginButton()->title(), QStringLiteral("验证码登录"));
  EXPECT_NE(emailStep()->rememberBox(), nullptr);
  EXPECT_FALSE(emailStep()->tipLabel()->isVisible());
  EXPECT_EQ(emailStep()->secondField()->lineEdit()->echoMode(), QLineEdit::Password);
  type(emailStep()->secondField(), QStringLiteral("pw"));
  // The "ab" typed in code mode survives the switch and is enough here: the button asks for filled
  // fields, and whether the image code matches is checked on submit.
  EXPECT_TRUE(emailStep()->loginButton()->isEnabled()) << "account, password and image code are filled";

  click(emailStep()->changeLoginButton());
  settle();
  EXPECT_EQ(emailStep()->emailField()->lineEdit()->text(), QStringLiteral("code@harbor-crest.test"));
  EXPECT_FALSE(emailStep()->loginButton()->isEnabled()) << "no mailed code typed";
  EXPECT_EQ(codeLink()->label(), QStringLiteral("获取验证码"));
}

TEST_F(EmailLoginTest, TheAddressShowsItsErrorOnlyInCodeModeAfterLeavingTheField) {
  openLogin();
  type(emailStep()->emailField(), QStringLiteral("abc"));
  EXPECT_EQ(emailStep()->emailField()->iconKind(), QStringLiteral("clear"));
  // Moving the focus elsewhere is what triggers the format check; while the user is still typing
  // no error is raised.
  emailStep()->imageCaptchaField()->lineEdit()->setFocus();
  settle();
  EXPECT_TRUE(state().emailFormatError());
  EXPECT_EQ(emailStep()->emailField()->iconKind(), QString());
  type(emailStep()->emailField(), QStringLiteral("@x"));
  EXPECT_FALSE(state().emailFormatError()) << "gaining the focus clears it";
  emailStep()->imageCaptchaField()->lineEdit()->setFocus();
  settle();
  // The field now holds "abc@x", which passes here although submitting "demo@harbor" is refused.
  // The check on leaving the field is looser than the one on submit.
  EXPECT_FALSE(state().emailFormatError());

  click(emailStep()->changeLoginButton());
  settle();
  emailStep()->emailField()->lineEdit()->setText(QStringLiteral("no-at-sign"));
  emailStep()->emailField()->lineEdit()->setFocus();
  emailStep()->imageCaptchaField()->lineEdit()->setFocus();
  settle();
  EXPECT_FALSE(state().emailFormatError()) << "password mode accepts an account id";
}

TEST_F(EmailLoginTest, FieldsRefuseWhiteSpaceAndTheEyeShowsThePassword) {
  openLogin();
  click(emailStep()->changeLoginButton());
  settle();
  type(emailStep()->emailField(), QStringLiteral("a b"));
  // The space is dropped as it is typed and the keys around it are kept, so "a b" becomes "ab".
  EXPECT_EQ(emailStep()->emailField()->lineEdit()->text(), QStringLiteral("ab"));
  type(emailStep()->secondField(), QStringLiteral("p w"));
  EXPECT_EQ(emailStep()->secondField()->lineEdit()->text(), QStringLiteral("pw"));
  EXPECT_EQ(emailStep()->secondField()->iconKind(), QStringLiteral("eye"));
  click(emailStep()->secondField()->iconButton());
  EXPECT_FALSE(state().passwordObscured());
  EXPECT_EQ(emailStep()->secondField()->lineEdit()->echoMode(), QLineEdit::Normal);
  // The clear icon empties the e-mail field.
  emailStep()->emailField()->lineEdit()->setFocus();
  // The icon follows the focus, so pending events run before its kind and visibility are read.
  settle();
  ASSERT_EQ(emailStep()->emailField()->iconKind(), QStringLiteral("clear"));
  ASSERT_TRUE(emailStep()->emailField()->iconButton()->isVisible());
  click(emailStep()->emailField()->iconButton());
  EXPECT_EQ(emailStep()->emailField()->lineEdit()->text(), QString());
  // The text controller in the state must be emptied along with the widget, since the two hold the
  // same text.
  EXPECT_EQ(state().emailController->text(), QString());
}

TEST_F(EmailLoginTest, TappingTheImageCodeDrawsANewOne) {
  openLogin();
  QSet<QString> seen{state().imageCaptcha()};
  for (int i = 0; i < 5; ++i) {
    click(emailStep()->imageCaptchaBox());
    EXPECT_EQ(emailStep()->imageCaptchaBox()->code(), state().imageCaptcha());
    seen.insert(state().imageCaptcha());
  }
  // The first code and five taps give at most six different codes. Requiring four leaves room for
  // chance repeats while still catching a tap that draws nothing new.
  EXPECT_GT(seen.size(), 3);
  EXPECT_EQ(state().accountImageCaptcha(), QString()) << "only the code of the step tapped changes";
}

TEST(ImageCaptcha, CodesUseLowerCaseLettersAndTheDigitsZeroToEight) {
  QMap<QChar, int> counts;
  int letters = 0;
  // 4000 codes of 4 characters give 16000 draws: roughly 300 for each letter and 890 for each
  // digit, so a missing character means a broken range, not bad luck.
  constexpr int kCodes = 4000;
  for (int i = 0; i < kCodes; ++i) {
    const QString code = LoginLogic::getImageCaptcha();
    ASSERT_EQ(code.size(), 4);
    for (const QChar c : code) {
      ++counts[c];
      if (c.isLetter()) ++letters;
    }
  }
  EXPECT_FALSE(counts.contains(QLatin1Char('9')));
  for (char c = 'a'; c <= 'z'; ++c) EXPECT_TRUE(counts.contains(QLatin1Char(c))) << c;
  for (char c = '0'; c <= '8'; ++c) EXPECT_TRUE(counts.contains(QLatin1Char(c))) << c;
  for (const QChar c : counts.keys()) EXPECT_TRUE(c.isLower() || c.isDigit());
  // A fair coin: about half of the 16000 characters are letters.
  EXPECT_GT(letters, 7000);
  // The standard deviation is about 63, so chance will not leave these bounds. Drawing evenly from
  // the 35 characters would give about 11900 letters and fail here.
  EXPECT_LT(letters, 9000);
}

}  // namespace
