/*
 * Builds the values that the login steps share and takes them down again. Button descriptors are
 * made once, with their titles translated at that moment, while the text holders are separate heap
 * objects owned by the state. The fill watchers are created elsewhere and depend on those holders,
 * which gives teardown a fixed order.
 */
#include "pages/login/login_state.h"

#include "common/image/td_theme_image.h"
#include "platform/translations.h"

namespace {

BtnInfo descriptor(const char* title, const char* value, const char* image) {
  BtnInfo info;
  info.title = translate(QString::fromUtf8(title));
  info.value = QString::fromLatin1(value);
  info.image = TdThemeImage::instance().configImage(QString::fromLatin1(image));
  info.size = QSize(24, 24);
  return info;
}

std::unique_ptr<TextController> controller() { return std::make_unique<TextController>(); }

}  // namespace

// Members initialise in declaration order, so passwordLoginBtn is ready when changeLoginBtn copies
// it. The copy suits the starting mode: loginType begins at kByCode, so the switch offers the
// password login.
LoginState::LoginState()
    : openAccountBtn(descriptor("极速开户", "openAccount", "login_icon_openanaccount@2x")),
      captchaLoginBtn(descriptor("验证码登录", "captchaLogin", "login_icon_verificationcode@2x")),
      passwordLoginBtn(descriptor("密码登录", "passwordLogin", "login_icon_passwordlogin@2x")),
      changeLoginBtn(passwordLoginBtn),
      forgetPasswordBtn(descriptor("忘记密码", "forgetPassword", "login_icon_forgetthepassword@2x")),
      emailController(controller()),
      imageCaptchaController(controller()),
      emailCaptchaController(controller()),
      passwordController(controller()),
      accountController(controller()),
      accountPwdController(controller()),
      accountCaptchaController(controller()) {}

LoginState::~LoginState() {
  // The watchers go before the fields they watch.
  passwordLoginChange.reset();
  captchaLoginChange.reset();
  accountLoginChange.reset();
  // Runs after the watchers are gone, so emptying the fields triggers none of their callbacks.
  clearSecrets();
}

void LoginState::clearSecrets() {
  passwordController->clear();
  emailCaptchaController->clear();
  accountPwdController->clear();
}
