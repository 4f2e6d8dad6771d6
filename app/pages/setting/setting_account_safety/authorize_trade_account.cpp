/*
 * Lays out the authorisation dialog and wires its two ways out to the controller, which is made
 * first as a child of the page. The typed password lives in SettingFields rather than in the page,
 * so page and controller share it without passing it on. open() is the usual way in: it makes the
 * page and hands it to the dialog layer.
 */
#include "pages/setting/setting_account_safety/authorize_trade_account.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "widgets/login_widgets.h"
#include "widgets/password_form.h"
#include "pages/setting/setting_fields.h"
#include "platform/translations.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/form_rows.h"
#include "widgets/td_dialog_layer.h"

AuthorizeTradePage::AuthorizeTradePage(bool authorized, std::function<void(bool)> onResult, QWidget* parent)
    : DialogFrame(QStringLiteral("authorizeTradeDialog"), parent),
      logic_(new AuthorizeTradeLogic(authorized, std::move(onResult), this)) {
  setFixedSize(kWidth, kHeight);
  const bool chinese = LoginWidgets::isChinese();
  titleBar_ = new BaseDialogTitleBar(translate(QStringLiteral("调整授权")), [this] { logic_->cancel(this); }, this);
  // Bound to the same stored text that confirm() reads and cancel() clears; bound to another text,
  // the button would send a password the user does not see.
  password_ = FormRows::field(&SettingFields::instance().authorizationPassword,
                              translate(QStringLiteral("请输入交易密码")), {220, 26}, true, this);
  confirm_ = FormRows::goldButton(translate(QStringLiteral("确认调整授权")), {104, 34}, this, [this] { logic_->confirm(this); });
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
