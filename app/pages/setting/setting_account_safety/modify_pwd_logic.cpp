/*
 * Carries a password change from the stored texts to the server and tidies up after a success.
 * Both kinds share the checks, the body and the reply handlers; they part only at the end, where
 * the trading change adds an account number and goes to its own call.
 */
#include "pages/setting/setting_account_safety/modify_pwd_logic.h"

#include <QPointer>
#include <QWidget>

#include "pages/main/main_logic.h"
#include "pages/setting/setting_fields.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/api/setting_api.h"
#include "widgets/password_checks.h"
#include "widgets/td_dialog_layer.h"

// Returns a reference into the shared SettingFields, so clear() on it empties the stored texts
// themselves. Being static, it can still be used when the controller may be gone.
SettingFields::PasswordChange& ModifyPwdLogic::fieldsOf(Kind kind) {
  SettingFields& fields = SettingFields::instance();
  return kind == Kind::Login ? fields.loginPassword : fields.tradePassword;
}

ModifyPwdLogic::ModifyPwdLogic(Kind kind, std::function<void()> onSuccess, QObject* parent)
    : platform::Controller(parent), kind_(kind), onSuccess_(std::move(onSuccess)) {}

void ModifyPwdLogic::cancel(QWidget* dialog) {
  // Copied before closing, because the controller belongs to the dialog and kind_ should not be
  // read after that.
  const Kind kind = kind_;
  TdDialogLayer::close(dialog);
  fieldsOf(kind).clear();
}

void ModifyPwdLogic::confirm(QWidget* dialog) {
  SettingFields::PasswordChange& fields = fieldsOf(kind_);
  // Each text is paired with its own prompt, and the new password is then given with its
  // repetition. A false result ends the press before anything is sent.
  if (!PasswordChecks::passed({{fields.oldPassword, "请输入旧密码"},
                               {fields.newPassword, "请输入新密码"},
                               {fields.repeatPassword, "请再次输入新密码"}},
                              fields.newPassword, fields.repeatPassword))
    return;
  api::JsonValue body = {{"oldPwd", fields.oldPassword.text().toStdString()},
                         {"newPwd", fields.newPassword.text().toStdString()},
                         {"repeatNewPwd", fields.repeatPassword.text().toStdString()}};
  QPointer<QWidget> shown(dialog);
  const auto succeeded = [this, shown](const api::JsonValue&) {
    TdDialogLayer::toast(translate(kind_ == Kind::Login ? QStringLiteral("登录密码修改成功")
                                                        : QStringLiteral("交易密码修改成功")));
    // Closing lets the dialog, and this controller with it, go later: what
    // follows runs from copies.
    const auto onSuccess = onSuccess_;
    const Kind kind = kind_;
    if (shown) TdDialogLayer::close(shown);
    fieldsOf(kind).clear();
    if (onSuccess) onSuccess();
  };
  const auto failed = [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); };
  if (kind_ == Kind::Login) {
    SettingApi::modifyLoginPwd(this, body, succeeded, failed);
    return;
  }
  // The account as the main window holds it at this moment.
  const auto* main = platform::Get::tryFind<MainLogic>();
  // The conditional makes a temporary optional, which the reference keeps alive to the end of the
  // function.
  const auto& account = main ? main->state().stockTradeAccount : std::nullopt;
  // Without a main window, an account or a number in it, accountNo is sent as an empty string
  // rather than left out.
  body["accountNo"] = (account ? account->accountNo.value_or(QString()) : QString()).toStdString();
  SettingApi::modifyTradePwd(this, body, succeeded, failed);
}
