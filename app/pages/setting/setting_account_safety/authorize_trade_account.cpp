#include "pages/setting/setting_account_safety/authorize_trade_account.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "common/tool/td_utils.h"
#include "widgets/login_widgets.h"
#include "widgets/password_form.h"
#include "pages/setting/setting_fields.h"
#include "platform/translations.h"
#include "services/api/setting_api.h"
#include "utils/database/db_manager.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/form_rows.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr qint64 kGranted = 1;
constexpr qint64 kRevoked = 2;
}  // namespace

AuthorizeTradePage::AuthorizeTradePage(bool authorized, std::function<void(bool)> onResult, QWidget* parent)
    : DialogFrame(QStringLiteral("authorizeTradeDialog"), parent), authorized_(authorized), onResult_(std::move(onResult)) {
  setFixedSize(kWidth, kHeight);
  const bool chinese = LoginWidgets::isChinese();
  titleBar_ = new BaseDialogTitleBar(translate(QStringLiteral("调整授权")), [this] {
    closeDialog();
    SettingFields::instance().authorizationPassword.clear();
  }, this);
  password_ = FormRows::field(&SettingFields::instance().authorizationPassword,
                              translate(QStringLiteral("请输入交易密码")), {220, 26}, true, this);
  confirm_ = FormRows::goldButton(translate(QStringLiteral("确认调整授权")), {104, 34}, this, [this] { confirm(); });
  confirm_->setObjectName(QStringLiteral("confirmAuthorize"));
  column()->addWidget(titleBar_);
  PasswordForm::addRows(
      column(), {FormRows::row(FormRows::label(translate(QStringLiteral("交易密码")), chinese ? 70 : 90, this), {password_})},
      confirm_);
}

void AuthorizeTradePage::open(bool authorized, std::function<void(bool)> onResult) {
  TdDialogLayer::open(new AuthorizeTradePage(authorized, std::move(onResult)), /*barrierDismissible=*/false);
}

QAbstractButton* AuthorizeTradePage::closeButton() const { return titleBar_->closeButton(); }

void AuthorizeTradePage::confirm() {
  const QString password = SettingFields::instance().authorizationPassword.text();
  if (password.isEmpty()) {
    TdDialogLayer::toast(translate(QStringLiteral("请输入交易密码")));
    return;
  }
  ReqLoginAuthorization request;
  request.pwd = TdUtils::stringMD5(password);
  const bool grant = !authorized_;
  const auto succeeded = [this, grant](const api::JsonValue&) {
    DBManager& db = DBManager::getInstance();
    if (std::optional<DBUser> user = db.getUser()) {
      user->grantLoginState = grant ? kGranted : kRevoked;
      db.saveUserByDBUser(*user);
    }
    TdDialogLayer::toast(translate(grant ? QStringLiteral("设置授权成功") : QStringLiteral("解除授权成功")));
    SettingFields::instance().authorizationPassword.clear();
    const auto onResult = onResult_;
    closeDialog();
    if (onResult) onResult(grant);
  };
  const auto failed = [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); };
  if (grant) SettingApi::loginAuthorization(this, request, succeeded, failed);
  else SettingApi::revokeLoginAuthorization(this, request, succeeded, failed);
}
