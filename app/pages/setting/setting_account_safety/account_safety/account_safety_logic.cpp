/*
 * Holds the account-safety settings and carries out their changes. onInit() loads the switches
 * from the stored user row; later changes reach state_ only from a success or dialog callback,
 * followed by update() so that the view redraws. Both switches and both password changes pass
 * through guarded(), while closing the account asks for confirmation instead. Password changes and
 * an accepted closing request end in loginOut().
 */
#include "pages/setting/setting_account_safety/account_safety/account_safety_logic.h"

#include <QDebug>

#include "common/tool/app_tool.h"
#include "pages/main/main_logic.h"
#include "pages/setting/setting_account_safety/authorize_trade_account.h"
#include "pages/setting/setting_account_safety/modify_pwd_dialog.h"
#include "pages/setting/setting_session.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/api/setting_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/common_dialog.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr qint64 kAlgorithmOn = 1;
constexpr qint64 kAlgorithmOff = 2;
constexpr qint64 kAlgorithmDisabled = 3;
constexpr qint64 kOrganisationUser = 1;
}  // namespace

AccountSafetyLogic::AccountSafetyLogic() {
  // The state is borrowed from the main window's controller; the pointer stays null when none is
  // registered.
  if (auto* main = platform::Get::tryFind<MainLogic>()) state_.mainState = &main->state();
}

void AccountSafetyLogic::onInit() {
  const std::optional<DBUser> user = DBManager::getInstance().getUser();
  state_.grantLoginState = user && user->grantLoginState == 1;
  // A missing row and a row without a value both count as off; an unknown number leaves the fields
  // as they were.
  switch (user ? user->algorithmState.value_or(kAlgorithmOff) : kAlgorithmOff) {
    case kAlgorithmOn: state_.algorithmOn = true; break;
    case kAlgorithmOff: state_.algorithmOn = false; break;
    case kAlgorithmDisabled:
      state_.algorithmOn = false;
      state_.algorithmAllowed = false;
      break;
    default: break;
  }
  // Without a row the section stays available; an organisation's user or a frozen one loses it.
  state_.canCloseAccount = !(user && (user->organUserType == kOrganisationUser || user->state == DBUser::kFrozenState));
  update();
}

void AccountSafetyLogic::guarded(std::function<void()> action) {
  AppTool::isAccountFreeze(this, [action = std::move(action)](bool frozen) {
    if (frozen) AppTool::showFreezeTips();
    else action();
  });
}

void AccountSafetyLogic::algoSwitch() {
  guarded([this] {
    // algorithmOn still holds the old value here: when it is false, status 1 is requested, and the
    // field changes only in changeSwitch()'s success callback.
    if (state_.algorithmAllowed) changeSwitch(!state_.algorithmOn);
    else TdDialogLayer::toast(translate(QStringLiteral("算法交易已禁用！")));
    update();
  });
}

void AccountSafetyLogic::changeSwitch(bool on) {
  ReqAlgoSwitch request;
  request.status = static_cast<int>(on ? kAlgorithmOn : kAlgorithmOff);
  SettingApi::algoSwitchPerm(
      this, request,
      [this, on](const api::JsonValue&) {
        DBManager& db = DBManager::getInstance();
        // The row is read afresh and one field altered, so the rest is written back as stored.
        std::optional<DBUser> user = db.getUser();
        TdDialogLayer::toast(translate(on ? QStringLiteral("算法交易已开启！") : QStringLiteral("算法交易已关闭！")));
        if (user) {
          user->algorithmState = on ? kAlgorithmOn : kAlgorithmOff;
          const auto saved = db.saveUserByDBUser(*user);
          qDebug().noquote() << "object = " << (saved ? QString::number(*saved) : QStringLiteral("null"));
        }
        // Fired after the save step, because the event is given no value of its own here.
        eventbus().fire(EventAlgorithmSwitch{});
        state_.algorithmOn = on;
        update();
      },
      [](const QString&) { TdDialogLayer::toast(translate(QStringLiteral("算法交易设置失败！"))); });
}

void AccountSafetyLogic::authorizedAction(bool authorized) {
  guarded([this, authorized] {
    AuthorizeTradePage::open(authorized, [this](bool granted) {
      state_.grantLoginState = granted;
      update();
    });
  });
}

void AccountSafetyLogic::modifyLoginPwd() {
  // loginOut is static and captures nothing, so the dialog can call it without this controller.
  guarded([] { ModifyPwdPage::open(ModifyPwdPage::Kind::Login, &AccountSafetyLogic::loginOut); });
}

void AccountSafetyLogic::modifyTradePwd() {
  guarded([] { ModifyPwdPage::open(ModifyPwdPage::Kind::Trade, &AccountSafetyLogic::loginOut); });
}

void AccountSafetyLogic::offAccount() {
  CommonDialog::open(translate(QStringLiteral("账户注销")), translate(QStringLiteral("确定要销户吗?")), [this] {
    SettingApi::getCancelAccount(
        this,
        [](const api::JsonValue&) {
          TdDialogLayer::toast(translate(QStringLiteral("销户申请已提交!")));
          // Runs only in the success callback; a failure reply shows its message and keeps the
          // session.
          loginOut();
        },
        [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); });
  });
}

void AccountSafetyLogic::loginOut() { SettingSession::leave(/*restoreWindow=*/false); }
