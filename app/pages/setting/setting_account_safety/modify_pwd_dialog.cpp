#include "pages/setting/setting_account_safety/modify_pwd_dialog.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "widgets/login_widgets.h"
#include "widgets/password_checks.h"
#include "widgets/password_form.h"
#include "pages/main/main_logic.h"
#include "pages/setting/setting_fields.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/api/setting_api.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/form_rows.h"
#include "widgets/td_dialog_layer.h"

namespace {

SettingFields::PasswordChange& fieldsOf(ModifyPwdPage::Kind kind) {
  SettingFields& fields = SettingFields::instance();
  return kind == ModifyPwdPage::Kind::Login ? fields.loginPassword : fields.tradePassword;
}

}  // namespace

ModifyPwdPage::ModifyPwdPage(Kind kind, std::function<void()> onSuccess, QWidget* parent)
    : DialogFrame(kind == Kind::Login ? QStringLiteral("modifyLoginPwdDialog") : QStringLiteral("modifyTradePwdDialog"),
                  parent),
      kind_(kind),
      onSuccess_(std::move(onSuccess)) {
  setFixedSize(kWidth, kHeight);
  SettingFields::PasswordChange& fields = fieldsOf(kind);
  const bool chinese = LoginWidgets::isChinese();
  const int labelWidth = chinese ? 70 : 100;
  // The wider English labels leave the fields less room in the panel.
  const QSize fieldSize(chinese ? 230 : 210, 28);
  const auto label = [this, labelWidth](const char* key) {
    return FormRows::label(translate(QString::fromUtf8(key)), labelWidth, this);
  };
  titleBar_ = new BaseDialogTitleBar(
      translate(kind == Kind::Login ? QStringLiteral("修改登录密码") : QStringLiteral("修改交易密码")), [this] {
        closeDialog();
        fieldsOf(kind_).clear();
      },
      this);
  old_ = FormRows::field(&fields.oldPassword, translate(QStringLiteral("请输入旧密码")), fieldSize, true, this);
  new_ = FormRows::field(&fields.newPassword, translate(QStringLiteral("请输入新密码(6-20位数字或字母)")), fieldSize,
                         true, this);
  repeat_ = FormRows::field(&fields.repeatPassword, translate(QStringLiteral("请再次输入新密码")), fieldSize, true, this);
  confirm_ = PasswordForm::confirmButton(this, [this] { confirm(); }, {80, 34});
  column()->addWidget(titleBar_);
  PasswordForm::addRows(column(),
                        {FormRows::row(label("旧密码"), {old_}), FormRows::row(label("新密码"), {new_}),
                         FormRows::row(label("确认密码"), {repeat_})},
                        confirm_);
}

void ModifyPwdPage::open(Kind kind, std::function<void()> onSuccess) {
  TdDialogLayer::open(new ModifyPwdPage(kind, std::move(onSuccess)), /*barrierDismissible=*/false);
}

QAbstractButton* ModifyPwdPage::closeButton() const { return titleBar_->closeButton(); }

void ModifyPwdPage::confirm() {
  SettingFields::PasswordChange& fields = fieldsOf(kind_);
  if (!PasswordChecks::passed({{fields.oldPassword, "请输入旧密码"},
                               {fields.newPassword, "请输入新密码"},
                               {fields.repeatPassword, "请再次输入新密码"}},
                              fields.newPassword, fields.repeatPassword))
    return;
  api::JsonValue body = {{"oldPwd", fields.oldPassword.text().toStdString()},
                         {"newPwd", fields.newPassword.text().toStdString()},
                         {"repeatNewPwd", fields.repeatPassword.text().toStdString()}};
  const auto succeeded = [this](const api::JsonValue&) {
    TdDialogLayer::toast(translate(kind_ == Kind::Login ? QStringLiteral("登录密码修改成功")
                                                        : QStringLiteral("交易密码修改成功")));
    const auto onSuccess = onSuccess_;
    closeDialog();
    fieldsOf(kind_).clear();
    if (onSuccess) onSuccess();
  };
  const auto failed = [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); };
  if (kind_ == Kind::Login) {
    SettingApi::modifyLoginPwd(this, body, succeeded, failed);
    return;
  }
  // The account as the main window holds it at this moment.
  const auto* main = platform::Get::tryFind<MainLogic>();
  const auto& account = main ? main->state().stockTradeAccount : std::nullopt;
  body["accountNo"] = (account ? account->accountNo.value_or(QString()) : QString()).toStdString();
  SettingApi::modifyTradePwd(this, body, succeeded, failed);
}
