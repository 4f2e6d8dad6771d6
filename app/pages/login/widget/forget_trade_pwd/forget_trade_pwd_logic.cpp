/*
 * Loads the stored address, its masked form and the stock account from the local database, then
 * sends them with the typed code and passwords to reset the trading password. The loaded values
 * are observable, so the dialog follows them when they change. Checks, request and outcome run in
 * that order, and only success reaches onReset.
 */
#include "pages/login/widget/forget_trade_pwd/forget_trade_pwd_logic.h"

#include "widgets/password_checks.h"
#include "platform/translations.h"
#include "services/api/login_api.h"
#include "utils/database/db_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {
// Key by which initValue() picks the stock row among the trading accounts.
constexpr qint64 kStockAccountType = 3;
}  // namespace

void ForgetTradePwdLogic::initValue() {
  DBManager& db = DBManager::getInstance();
  // A missing column becomes an empty string, while a missing row leaves the value untouched,
  // which is empty on a new controller.
  if (const auto user = db.getUser()) {
    mail = user->mail.value_or(QString());
    mailNo = user->mailNo.value_or(QString());
  }
  if (const auto stock = db.getTradeAccount(kStockAccountType)) account = stock->accountNo.value_or(QString());
  update();
}

void ForgetTradePwdLogic::forgetAccountPassword() {
  // Only typed fields are checked; the address and account come from the database.
  if (!PasswordChecks::passed({{captchaController, "请输入验证码"},
                               {newPwdController, "请输入新密码"},
                               {confirmPwdController, "请再次输入新密码"}},
                              newPwdController, confirmPwdController))
    return;
  const api::JsonValue body = {{"mail", mail().toStdString()},
                               {"code", captchaController.text().toStdString()},
                               {"account", account().toStdString()},
                               {"passwd", newPwdController.text().toStdString()},
                               {"retPasswd", confirmPwdController.text().toStdString()}};
  LoginApi::resetTradePwd(
      this, body,
      [this](const BaseResponse&) {
        TdDialogLayer::toast(translate(QStringLiteral("密码设置成功")));
        // Last, since closing the dialog leads to this controller's removal.
        if (onReset) onReset();
      },
      [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); });
}
