/*
 * Sends the grant or the revocation and brings the local state in line once the server agrees. The
 * direction is fixed by the state given at construction, and the password is read from
 * SettingFields at the moment of the press.
 */
#include "pages/setting/setting_account_safety/authorize_trade_logic.h"

#include <QPointer>
#include <QWidget>

#include "common/tool/td_utils.h"
#include "pages/setting/setting_fields.h"
#include "platform/translations.h"
#include "services/api/setting_api.h"
#include "utils/database/db_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {
// Stored in the user row's grantLoginState: 1 after a grant, 2 after a revocation.
constexpr qint64 kGranted = 1;
constexpr qint64 kRevoked = 2;
}  // namespace

AuthorizeTradeLogic::AuthorizeTradeLogic(bool authorized, std::function<void(bool)> onResult, QObject* parent)
    : platform::Controller(parent), authorized_(authorized), onResult_(std::move(onResult)) {}

void AuthorizeTradeLogic::cancel(QWidget* dialog) {
  TdDialogLayer::close(dialog);
  SettingFields::instance().authorizationPassword.clear();
}

void AuthorizeTradeLogic::confirm(QWidget* dialog) {
  const QString password = SettingFields::instance().authorizationPassword.text();
  if (password.isEmpty()) {
    TdDialogLayer::toast(translate(QStringLiteral("请输入交易密码")));
    return;
  }
  ReqLoginAuthorization request;
  request.pwd = TdUtils::stringMD5(password);
  const bool grant = !authorized_;
  // The reply comes later; the QPointer turns null if the dialog has been destroyed by then, and
  // closing is skipped.
  QPointer<QWidget> shown(dialog);
  const auto succeeded = [this, grant, shown](const api::JsonValue&) {
    DBManager& db = DBManager::getInstance();
    // Without a user row nothing is written, but the toast, the closing and the callback still
    // follow.
    if (std::optional<DBUser> user = db.getUser()) {
      user->grantLoginState = grant ? kGranted : kRevoked;
      db.saveUserByDBUser(*user);
    }
    TdDialogLayer::toast(translate(grant ? QStringLiteral("设置授权成功") : QStringLiteral("解除授权成功")));
    SettingFields::instance().authorizationPassword.clear();
    // Closing lets the dialog, and this controller with it, go later: the
    // callback runs from a copy.
    const auto onResult = onResult_;
    if (shown) TdDialogLayer::close(shown);
    if (onResult) onResult(grant);
  };
  const auto failed = [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); };
  // With authorized_ true, grant is false and the revocation is sent; both calls share the request
  // and the handlers.
  if (grant) SettingApi::loginAuthorization(this, request, succeeded, failed);
  else SettingApi::revokeLoginAuthorization(this, request, succeeded, failed);
}
