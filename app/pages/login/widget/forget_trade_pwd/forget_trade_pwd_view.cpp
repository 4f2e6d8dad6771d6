/*
 * Builds the trading-password form around a ForgetTradePwdLogic from the locator. Typed fields
 * write straight into the controller's text holders, while the address and account are display
 * boxes refreshed by listeners. The code button is tied to one address, so it is replaced whenever
 * the stored address changes. Confirming calls the controller, which closes the dialog through
 * onReset after a successful reset.
 */
#include "pages/login/widget/forget_trade_pwd/forget_trade_pwd_view.h"

#include <QHBoxLayout>
#include <QLabel>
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

ForgetTradePwdPage::ForgetTradePwdPage(QWidget* parent)
    : DialogFrame(QStringLiteral("forgetTradePwdDialog"), parent),
      logic_(&platform::Get::putIfAbsent<ForgetTradePwdLogic>()) {
  setFixedSize(kWidth, kHeight);
  ForgetTradePwdLogic& logic = *logic_;
  logic.onReset = [this] { closeDialog(); };
  const auto label = [this](const char* key) {
    return FormRows::label(translate(QString::fromUtf8(key)), kLabelWidth, this);
  };

  titleBar_ = new BaseDialogTitleBar(translate(QStringLiteral("修改交易密码")), [this] { closeDialog(); }, this);
  // Shows the masked address; the full one goes only to the code button and the request.
  mailNo_ = FormRows::box(logic.mailNo(), kFieldSize, this);
  captcha_ = FormRows::field(&logic.captchaController, translate(QStringLiteral("请输入验证码")),
                             PasswordForm::kCodeFieldSize, false, this);
  account_ = FormRows::box(logic.account(), kFieldSize, this);
  newPwd_ = FormRows::field(&logic.newPwdController, translate(QStringLiteral("请输入新密码(6-20位数字或字母)")),
                            kFieldSize, true, this);
  confirmPwd_ = FormRows::field(&logic.confirmPwdController, translate(QStringLiteral("请再次输入新密码")),
                                kFieldSize, true, this);
  confirm_ = PasswordForm::confirmButton(this, [this] {
    if (logic_) logic_->forgetAccountPassword();
  });
  // Kept as a member because the code button is inserted later: the label takes index 0 and the
  // field index 1, leaving index 2 for the button.
  captchaRow_ = FormRows::row(label("验证码"), {captcha_});

  column()->addWidget(titleBar_);
  PasswordForm::addRows(column(),
                        {FormRows::row(label("邮箱"), {mailNo_}), captchaRow_, FormRows::row(label("账号"), {account_}),
                         FormRows::row(label("新密码"), {newPwd_}), FormRows::row(label("确认密码"), {confirmPwd_})},
                        confirm_);
  // Needs captchaRow_ to exist, and gives the dialog its first code button without waiting for an
  // address change.
  rebuildCaptchaButton();

  // The listeners are tied to the dialog and cover values that change after the boxes were first
  // filled, such as through another initValue().
  logic.mailNo.listen(this, [this] { mailNo_->setText(logic_->mailNo()); });
  logic.account.listen(this, [this] { account_->setText(logic_->account()); });
  logic.mail.listen(this, [this] { rebuildCaptchaButton(); });
}

// Only this dialog's own controller is removed; a different one registered since then stays.
ForgetTradePwdPage::~ForgetTradePwdPage() { platform::Get::removeIfSame<ForgetTradePwdLogic>(logic_.data()); }

QAbstractButton* ForgetTradePwdPage::closeButton() const { return titleBar_->closeButton(); }

void ForgetTradePwdPage::rebuildCaptchaButton() {
  // Copied so that the click handler keeps the address its button was built for and does not
  // depend on this dialog's controller.
  const QString mail = logic_->mail();
  // Null on the first call, where delete does nothing. Later, destroying the old button also takes
  // it out of the row, so index 2 is again the place right after the field.
  delete captchaButton_;
  captchaButton_ = new login_button::LoginEmailCaptcha(
      [mail] {
        if (auto* login = platform::Get::tryFind<LoginLogic>()) login->getEmailCaptcha(mail);
      },
      nullptr, mail, this);
  // After the code field, before the row's closing stretch.
  captchaRow_->insertWidget(2, captchaButton_);
}
