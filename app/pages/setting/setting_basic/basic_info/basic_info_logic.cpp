/*
 * Connects the basic-info tab to the main window's state, the contact dialogs and the logout. A
 * RefreshBasicInfo event calls update(), on which the page reads the contacts again.
 */
#include "pages/setting/setting_basic/basic_info/basic_info_logic.h"

#include "common/tool/app_tool.h"
#include "pages/main/main_logic.h"
#include "pages/setting/setting_basic/modify_email/modify_email_dialog.h"
#include "pages/setting/setting_basic/modify_phone/modify_phone_dialog.h"
#include "pages/setting/setting_session.h"
#include "platform/get.h"
#include "services/api/setting_api.h"
#include "utils/eventbus/setting_eventbus.h"
#include "utils/session/session.h"
#include "widgets/td_dialog_layer.h"

BasicInfoLogic::BasicInfoLogic() {
  // A pointer into the main controller's state, not a copy, so later edits to the record are seen
  // through it. It is looked up only here and stays null if there was no main window at this
  // moment.
  if (auto* main = platform::Get::tryFind<MainLogic>()) state_.mainState = &main->state();
}

void BasicInfoLogic::onInit() {
  streamBasic = settingEventBus().on<RefreshBasicInfo>(this, [this](const RefreshBasicInfo&) { update(); });
}

void BasicInfoLogic::onClose() { streamBasic.cancel(); }

void BasicInfoLogic::changePhone() {
  // The answer arrives in a callback, so the dialog opens from there and not from this call.
  AppTool::isAccountFreeze(this, [](bool frozen) {
    if (frozen) AppTool::showFreezeTips();
    else ModifyPhone::modifyPhoneDialog();
  });
}

void BasicInfoLogic::changeEmail() {
  AppTool::isAccountFreeze(this, [](bool frozen) {
    if (frozen) AppTool::showFreezeTips();
    else ModifyEmail::modifyEmailDialog();
  });
}

void BasicInfoLogic::loginOut() {
  // The answer outlives the dialog (a click beside it may close it while the
  // request runs): it is bound to the session, which the application owns.
  QObject* context = platform::Get::tryFind<Session>();
  // Both answers end in SettingSession::leave, and neither handler captures this controller, so
  // they can run after it has gone.
  SettingApi::logoutAccount(
      context ? context : this, [](const BaseResponse&) { SettingSession::leave(/*restoreWindow=*/true); },
      [](const BaseResponse& reply) {
        TdDialogLayer::toast(reply.msg);
        SettingSession::leave(/*restoreWindow=*/true);
      });
}
