/*
 * Works in two steps: getCaptcha() asks for a code by mail, and modify() sends the new number with
 * that code and the area code. modify() checks the shared SettingFields first and stops at the
 * first one that is empty. The success handler keeps its own copies of what was sent, so later
 * typing or another choice of country cannot change what goes into the record.
 */
#include "pages/setting/setting_basic/modify_phone/modify_phone_logic.h"

#include <QPointer>
#include <QWidget>

#include "pages/setting/setting_basic/contact_change.h"
#include "pages/setting/setting_basic/contact_code.h"
#include "pages/setting/setting_basic/contact_record.h"
#include "pages/setting/setting_fields.h"
#include "platform/translations.h"
#include "services/api/setting_api.h"
#include "services/bean/req_modify_mobile.h"
#include "widgets/td_dialog_layer.h"

ModifyPhoneLogic::ModifyPhoneLogic(QObject* parent) : platform::Controller(parent) {}

void ModifyPhoneLogic::getCaptcha(ModifyCaptchaButton* button) {
  // The code goes to the user's own address as the record holds it now.
  const std::optional<DBUser> user = ContactRecord::user();
  // The full address is used here, not the masked form that the page shows.
  ContactCode::request(this, button, user ? user->mail.value_or(QString()) : QString());
}

void ModifyPhoneLogic::modify(QWidget* page, const QString& areaCode) {
  SettingFields& fields = SettingFields::instance();
  if (fields.phoneCaptcha.text().isEmpty()) {
    TdDialogLayer::toast(translate(QStringLiteral("请输入验证码")));
    return;
  }
  if (fields.phone.text().isEmpty()) {
    TdDialogLayer::toast(translate(QStringLiteral("请输入新手机号")));
    return;
  }
  ReqModifyMobile request;
  request.mobile = fields.phone.text();
  request.mobileType = areaCode;
  request.code = fields.phoneCaptcha.text();
  QPointer<QWidget> shown(page);
  SettingApi::modifyMobile(
      this, request,
      [shown, number = *request.mobile, areaCode](const api::JsonValue&) {
        TdDialogLayer::toast(translate(QStringLiteral("手机号修改成功")));
        ContactRecord::change([&](DBUser& user) {
          user.mobile = number;
          // "12345678901" becomes "123****8901".
          user.mobileNo = ContactMasks::phone(number);
          user.mobileType = areaCode;
        });
        // Only the closing needs the page alive; the record and the shared fields do not belong to
        // it.
        if (shown) TdDialogLayer::close(shown);
        SettingFields::instance().phone.clear();
        SettingFields::instance().phoneCaptcha.clear();
      },
      [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); });
}
