#include "pages/setting/setting_basic/modify_email/modify_email_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/tool/td_utils.h"
#include "widgets/password_form.h"
#include "pages/setting/setting_basic/contact_change.h"
#include "pages/setting/setting_basic/contact_record.h"
#include "services/bean/req_modify_email.h"
#include "pages/setting/setting_fields.h"
#include "platform/translations.h"
#include "services/api/common_api.h"
#include "services/api/setting_api.h"
#include "utils/eventbus/setting_eventbus.h"
#include "widgets/form_rows.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr int kLabelWidth = 80;
constexpr QSize kFieldSize{225, 26};
constexpr QSize kCodeFieldSize{135, 26};
}  // namespace

void ModifyEmail::modifyEmailDialog() {
  ContactChangeDialog::open(new ContactChangeDialog(QStringLiteral("modifyEmailDialog"),
                                                    translate(QStringLiteral("修改邮箱")), new ModifyEmailPage,
                                                    [] { settingEventBus().fire(RefreshModifyEmail{}); }));
}

ModifyEmailPage::ModifyEmailPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("modifyEmailPage"));
  setFixedHeight(kHeight);
  SettingFields& fields = SettingFields::instance();
  const auto label = [this](const char* key) {
    return FormRows::label(translate(QString::fromUtf8(key)), kLabelWidth, this);
  };
  const std::optional<DBUser> user = ContactRecord::user();
  oldEmail_ = FormRows::box(user ? user->mailNo.value_or(QString()) : QString(), kFieldSize, this);
  email_ = FormRows::field(&fields.email, translate(QStringLiteral("请输入新邮箱")), kFieldSize, false, this);
  captcha_ = FormRows::field(&fields.emailCaptcha, translate(QStringLiteral("请输入验证码")), kCodeFieldSize, false, this);
  captchaButton_ = new ModifyCaptchaButton(this);
  connect(captchaButton_, &QAbstractButton::clicked, this, &ModifyEmailPage::_getCaptcha);
  confirm_ = PasswordForm::confirmButton(this, [this] { _modifyMobile(); }, {80, 34});

  PasswordForm::addRows(new QVBoxLayout(this),
                        {FormRows::row(label("旧邮箱"), {oldEmail_}), FormRows::row(label("新邮箱"), {email_}),
                         FormRows::row(label("验证码"), {captcha_, captchaButton_})},
                        confirm_);

  streamClear_ = settingEventBus().on<RefreshModifyEmail>(this, [](const RefreshModifyEmail&) {
    SettingFields::instance().email.clear();
    SettingFields::instance().emailCaptcha.clear();
  });
}

void ModifyEmailPage::_getCaptcha() {
  const QString email = SettingFields::instance().email.text();
  if (!TdUtils::isEmail(email)) {
    TdDialogLayer::toast(translate(QStringLiteral("请输入正确的邮箱格式")));
    return;
  }
  if (!captchaButton_->maySend()) return;
  captchaButton_->setSending(true);
  // The code proves the new address: it is mailed there.
  CommonApi::sendEmailCaptcha(
      this, email,
      [this](const BaseResponse&) {
        captchaButton_->setSending(false);
        TdDialogLayer::toast(translate(QStringLiteral("验证码已发送至您的邮箱")));
        captchaButton_->startCountdown();
      },
      [this](const BaseResponse& reply) {
        captchaButton_->setSending(false);
        TdDialogLayer::toast(reply.msg);
      });
}

void ModifyEmailPage::_modifyMobile() {
  SettingFields& fields = SettingFields::instance();
  const QString email = fields.email.text();
  if (!TdUtils::isEmail(email)) {
    TdDialogLayer::toast(translate(QStringLiteral("请输入正确的邮箱格式")));
    return;
  }
  if (fields.emailCaptcha.text().isEmpty()) {
    TdDialogLayer::toast(translate(QStringLiteral("请输入验证码")));
    return;
  }
  ReqModifyEmail request;
  request.mail = email;
  request.code = fields.emailCaptcha.text();
  SettingApi::modifyEmail(
      this, request,
      [this, email](const api::JsonValue&) {
        ContactRecord::change([&](DBUser& user) {
          user.mail = email;
          user.mailNo = ContactMasks::email(email);
        });
        TdDialogLayer::toast(translate(QStringLiteral("邮箱修改成功")));
        TdDialogLayer::close(this);
        SettingFields::instance().email.clear();
        SettingFields::instance().emailCaptcha.clear();
      },
      [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); });
}
