/*
 * Builds either password dialog from one constructor, with the kind choosing the object name, the
 * title and the set of stored texts. The three fields are bound to those texts, and the controller
 * works on the same set, so nothing is copied between page and controller. The page itself checks
 * nothing: the confirm button and the close icon both end in ModifyPwdLogic.
 */
#include "pages/setting/setting_account_safety/modify_pwd_dialog.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "widgets/login_widgets.h"
#include "widgets/password_form.h"
#include "pages/setting/setting_fields.h"
#include "platform/translations.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/form_rows.h"
#include "widgets/td_dialog_layer.h"

ModifyPwdPage::ModifyPwdPage(Kind kind, std::function<void()> onSuccess, QWidget* parent)
    : DialogFrame(kind == Kind::Login ? QStringLiteral("modifyLoginPwdDialog") : QStringLiteral("modifyTradePwdDialog"),
                  parent),
      logic_(new ModifyPwdLogic(kind, std::move(onSuccess), this)) {
  setFixedSize(kWidth, kHeight);
  // Must come from the same kind the controller was given, since confirm() looks up its texts by
  // that kind.
  SettingFields::PasswordChange& fields = ModifyPwdLogic::fieldsOf(kind);
  const bool chinese = LoginWidgets::isChinese();
  // Label and field together take 70 + 230 = 300 in Chinese and 100 + 210 = 310 otherwise, which
  // leaves the rest of the 360 for gaps and margins.
  const int labelWidth = chinese ? 70 : 100;
  // The wider English labels leave the fields less room in the panel.
  const QSize fieldSize(chinese ? 230 : 210, 28);
  // The keys are UTF-8 literals in Chinese and are translated here, so callers pass the
  // untranslated text.
  const auto label = [this, labelWidth](const char* key) {
    return FormRows::label(translate(QString::fromUtf8(key)), labelWidth, this);
  };
  titleBar_ = new BaseDialogTitleBar(
      translate(kind == Kind::Login ? QStringLiteral("修改登录密码") : QStringLiteral("修改交易密码")),
      [this] { logic_->cancel(this); }, this);
  old_ = FormRows::field(&fields.oldPassword, translate(QStringLiteral("请输入旧密码")), fieldSize, true, this);
  new_ = FormRows::field(&fields.newPassword, translate(QStringLiteral("请输入新密码(6-20位数字或字母)")), fieldSize,
                         true, this);
  repeat_ = FormRows::field(&fields.repeatPassword, translate(QStringLiteral("请再次输入新密码")), fieldSize, true, this);
  confirm_ = PasswordForm::confirmButton(this, [this] { logic_->confirm(this); }, {80, 34});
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
