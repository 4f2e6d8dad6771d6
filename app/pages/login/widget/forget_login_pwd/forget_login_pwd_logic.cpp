/*
 * Prefills the remembered address and turns the four typed texts into a reset request. Checks come
 * first and stop the request at the first failure; the server's reply then ends in a toast, and on
 * success also in the dialog's onReset hook.
 */
#include "pages/login/widget/forget_login_pwd/forget_login_pwd_logic.h"

#include "widgets/password_checks.h"
#include "platform/translations.h"
#include "services/api/login_api.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "widgets/td_dialog_layer.h"

void ForgetLoginPwdLogic::onInit() { emailController.setText(SharedPrefs::getString(PrefKeys::loginEmail)); }

void ForgetLoginPwdLogic::forgetPassword() {
  // The list order decides which message appears: with both the code and the new password empty,
  // only "请输入验证码" is shown.
  if (!PasswordChecks::passed({{emailController, "请输入电子邮箱"},
                               {captchaController, "请输入验证码"},
                               {newPwdController, "请输入新密码"},
                               {confirmPwdController, "请再次输入新密码"}},
                              newPwdController, confirmPwdController))
    return;
  const api::JsonValue body = {{"email", emailController.text().toStdString()},
                               {"code", captchaController.text().toStdString()},
                               {"passwd", newPwdController.text().toStdString()},
                               {"retPasswd", confirmPwdController.text().toStdString()}};
  LoginApi::resetLoginPwd(
      this, body,
      [this](const BaseResponse&) {
        TdDialogLayer::toast(translate(QStringLiteral("密码设置成功")));
        // Kept last, because the hook closes the dialog, whose destructor removes this controller.
        // The hook is optional, hence the test.
        if (onReset) onReset();
      },
      [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); });
}
