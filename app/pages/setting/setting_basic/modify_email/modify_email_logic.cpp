/*
 * Both presses read the address afresh from the shared SettingFields and stop with a toast if it
 * does not read as one. getCaptcha() then hands over to ContactCode, while modify() also needs a
 * code before it sends. After an accepted change the user record is updated first, then the dialog
 * closes and the fields are emptied.
 */
#include "pages/setting/setting_basic/modify_email/modify_email_logic.h"

#include <QPointer>
#include <QWidget>

#include "common/tool/td_utils.h"
#include "pages/setting/setting_basic/contact_change.h"
#include "pages/setting/setting_basic/contact_code.h"
#include "pages/setting/setting_basic/contact_record.h"
#include "pages/setting/setting_fields.h"
#include "platform/translations.h"
#include "services/api/setting_api.h"
#include "services/bean/req_modify_email.h"
#include "widgets/td_dialog_layer.h"

namespace {

// The typed address reads as one; else says so.
bool readsAsAddress(const QString& email) {
  if (TdUtils::isEmail(email)) return true;
  TdDialogLayer::toast(translate(QStringLiteral("请输入正确的邮箱格式")));
  return false;
}

}  // namespace

ModifyEmailLogic::ModifyEmailLogic(QObject* parent) : platform::Controller(parent) {}

void ModifyEmailLogic::getCaptcha(ModifyCaptchaButton* button) {
  const QString email = SettingFields::instance().email.text();
  if (!readsAsAddress(email)) return;
  // The code proves the new address: it is mailed there.
  ContactCode::request(this, button, email);
}

void ModifyEmailLogic::modify(QWidget* page) {
  SettingFields& fields = SettingFields::instance();
  const QString email = fields.email.text();
  if (!readsAsAddress(email)) return;
  // Only emptiness is tested here; whether the code is right is for the server to say.
  if (fields.emailCaptcha.text().isEmpty()) {
    TdDialogLayer::toast(translate(QStringLiteral("请输入验证码")));
    return;
  }
  ReqModifyEmail request;
  request.mail = email;
  request.code = fields.emailCaptcha.text();
  QPointer<QWidget> shown(page);
  SettingApi::modifyEmail(
      this, request,
      [shown, email](const api::JsonValue&) {
        ContactRecord::change([&](DBUser& user) {
          user.mail = email;
          user.mailNo = ContactMasks::email(email);
        });
        TdDialogLayer::toast(translate(QStringLiteral("邮箱修改成功")));
        if (shown) TdDialogLayer::close(shown);
        SettingFields::instance().email.clear();
        SettingFields::instance().emailCaptcha.clear();
      },
      [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); });
}
