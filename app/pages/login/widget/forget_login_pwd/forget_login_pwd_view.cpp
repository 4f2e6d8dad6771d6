/*
 * Builds the reset form around a ForgetLoginPwdLogic found or registered through the locator. The
 * fields edit the controller's text holders directly, so the confirm button only has to call
 * forgetPassword(), and a successful reset comes back through onReset to close the dialog. Mailing
 * the code is left to the login screen's own controller.
 */
#include "pages/login/widget/forget_login_pwd/forget_login_pwd_view.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "pages/login/login_logic.h"
#include "pages/login/widget/login_email_captcha2.h"
#include "widgets/password_form.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/form_rows.h"

using PasswordForm::kFieldSize;
using PasswordForm::kLabelWidth;

// An already registered controller is reused, not replaced. It is held by a QPointer, which turns
// null if the controller is destroyed before the dialog.
ForgetLoginPwdPage::ForgetLoginPwdPage(QWidget* parent)
    : DialogFrame(QStringLiteral("forgetLoginPwdDialog"), parent),
      logic_(&platform::Get::putIfAbsent<ForgetLoginPwdLogic>()) {
  setFixedSize(kWidth, kHeight);
  ForgetLoginPwdLogic& logic = *logic_;
  // Set before any button exists, so no reset can succeed without closing the dialog.
  logic.onReset = [this] { closeDialog(); };

  titleBar_ = new BaseDialogTitleBar(translate(QStringLiteral("重置登录密码")), [this] { closeDialog(); }, this);
  email_ = FormRows::field(&logic.emailController, translate(QStringLiteral("请输入电子邮箱")), kFieldSize, false, this);
  captcha_ = FormRows::field(&logic.captchaController, translate(QStringLiteral("请输入验证码")),
                             PasswordForm::kCodeFieldSize, false, this);
  // Both controllers are looked at when the button is clicked: without a LoginLogic, or once this
  // dialog's controller is gone, the click does nothing. The address is read then too, so later
  // edits to the field count.
  captchaButton_ = new login_button::LoginEmailCaptcha(
      [this] {
        if (auto* login = platform::Get::tryFind<LoginLogic>(); login && logic_)
          login->getEmailCaptcha(logic_->emailController.text());
      },
      &logic.emailController, QString(), this);
  newPwd_ = FormRows::field(&logic.newPwdController, translate(QStringLiteral("请输入新密码(6-20位数字或字母)")),
                            kFieldSize, true, this);
  confirmPwd_ = FormRows::field(&logic.confirmPwdController, translate(QStringLiteral("请再次输入新密码")),
                                kFieldSize, true, this);
  confirm_ = PasswordForm::confirmButton(this, [this] {
    if (logic_) logic_->forgetPassword();
  });

  const auto label = [this](const char* key) {
    return FormRows::label(translate(QString::fromUtf8(key)), kLabelWidth, this);
  };
  column()->addWidget(titleBar_);
  PasswordForm::addRows(column(),
                        {FormRows::row(label("邮箱"), {email_}), FormRows::row(label("验证码"), {captcha_, captchaButton_}),
                         FormRows::row(label("新密码"), {newPwd_}), FormRows::row(label("确认密码"), {confirmPwd_})},
                        confirm_);
}

// Removes the registration only if it is still this dialog's controller, so one registered since
// under the same type stays.
ForgetLoginPwdPage::~ForgetLoginPwdPage() { platform::Get::removeIfSame<ForgetLoginPwdLogic>(logic_.data()); }

QAbstractButton* ForgetLoginPwdPage::closeButton() const { return titleBar_->closeButton(); }
