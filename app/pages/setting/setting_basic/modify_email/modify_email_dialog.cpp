/*
 * Builds the e-mail form and wires its two buttons to the logic, which is a child of the page.
 * Typed text lives in the shared SettingFields rather than in the page, so a reopened form finds
 * it again. The close icon clears it by a detour: the dialog fires RefreshModifyEmail, and the
 * page's own subscription empties both fields.
 */
#include "pages/setting/setting_basic/modify_email/modify_email_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "widgets/password_form.h"
#include "pages/setting/setting_basic/contact_change.h"
#include "pages/setting/setting_basic/contact_record.h"
#include "pages/setting/setting_basic/modify_email/modify_email_logic.h"
#include "pages/setting/setting_fields.h"
#include "platform/translations.h"
#include "utils/eventbus/setting_eventbus.h"
#include "widgets/form_rows.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr int kLabelWidth = 80;
constexpr QSize kFieldSize{225, 26};
// With the 80-wide code button beside it this makes 135 + 80 = 215, which leaves 10 of the 225 a
// full field takes.
constexpr QSize kCodeFieldSize{135, 26};
}  // namespace

void ModifyEmail::modifyEmailDialog() {
  ContactChangeDialog::open(new ContactChangeDialog(QStringLiteral("modifyEmailDialog"),
                                                    translate(QStringLiteral("修改邮箱")), new ModifyEmailPage,
                                                    [] { settingEventBus().fire(RefreshModifyEmail{}); }));
}

ModifyEmailPage::ModifyEmailPage(QWidget* parent) : QWidget(parent), logic_(new ModifyEmailLogic(this)) {
  setObjectName(QStringLiteral("modifyEmailPage"));
  setFixedHeight(kHeight);
  SettingFields& fields = SettingFields::instance();
  const auto label = [this](const char* key) {
    return FormRows::label(translate(QString::fromUtf8(key)), kLabelWidth, this);
  };
  const std::optional<DBUser> user = ContactRecord::user();
  // Read once, when the page is built; without a record or a stored mask the box stays empty.
  oldEmail_ = FormRows::box(user ? user->mailNo.value_or(QString()) : QString(), kFieldSize, this);
  email_ = FormRows::field(&fields.email, translate(QStringLiteral("请输入新邮箱")), kFieldSize, false, this);
  captcha_ = FormRows::field(&fields.emailCaptcha, translate(QStringLiteral("请输入验证码")), kCodeFieldSize, false, this);
  captchaButton_ = new ModifyCaptchaButton(this);
  connect(captchaButton_, &QAbstractButton::clicked, this, [this] { logic_->getCaptcha(captchaButton_); });
  // The page passes itself so that the logic can close the dialog after a success.
  confirm_ = PasswordForm::confirmButton(this, [this] { logic_->modify(this); }, {80, 34});

  PasswordForm::addRows(new QVBoxLayout(this),
                        {FormRows::row(label("旧邮箱"), {oldEmail_}), FormRows::row(label("新邮箱"), {email_}),
                         FormRows::row(label("验证码"), {captcha_, captchaButton_})},
                        confirm_);

  // A success does not come through here: the logic clears the fields itself.
  streamClear_ = settingEventBus().on<RefreshModifyEmail>(this, [](const RefreshModifyEmail&) {
    SettingFields::instance().email.clear();
    SettingFields::instance().emailCaptcha.clear();
  });
}
