/*
 * Builds the quick sign-in step: a greeting followed by three buttons in a vertically centred
 * column. The greeting is the only part that follows the state; the buttons hand each press
 * straight to the logic, and the page collects no input to send with it.
 */
#include "pages/login/widget/login_email_quick_login_page.h"

#include <QLabel>

#include "common/color/fixed_colors.h"
#include "pages/login/login_logic.h"
#include "platform/plain_text.h"
#include "widgets/login_widgets.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"

TdEmailQuickLoginPage::TdEmailQuickLoginPage(QWidget* parent)
    : QWidget(parent), logic_(platform::Get::find<LoginLogic>()), state_(logic_.state()) {
  setObjectName(QStringLiteral("quickLoginPage"));
  buildEmailQuickLogin();
}

void TdEmailQuickLoginPage::buildEmailQuickLogin() {
  QVBoxLayout* column = LoginWidgets::stepColumn(this, false);
  column->addStretch(1);
  column->addWidget(LoginWidgets::title(translate(QStringLiteral("邮箱快速登录"))));
  column->addSpacing(12);

  greeting_ = new platform::PlainLabel;
  greeting_->setObjectName(QStringLiteral("quickLoginGreeting"));
  greeting_->setFont(TdFonts::font(12));
  greeting_->setWordWrap(true);
  greeting_->setFixedWidth(220);
  QPalette palette = greeting_->palette();
  palette.setColor(QPalette::WindowText, TdLoginColors::of(TdLoginColors::kText));
  greeting_->setPalette(palette);
  // One lambda serves the first text and later changes. It reads the address from the state on
  // each call and passes it as the argument of the translated sentence.
  auto greet = [this] {
    greeting_->setText(translate(QStringLiteral("尊敬的客户"), {state_.quickLoginEmail()}));
  };
  // Called once directly, so the greeting is filled even if the address never changes while the
  // page is open.
  greet();
  state_.quickLoginEmail.listen(this, greet);
  column->addWidget(greeting_);
  column->addSpacing(24);

  login_ = new LoginButton(translate(QStringLiteral("登录")));
  // This button follows no enabled flag, unlike the login buttons of the other steps, as there is
  // no field to fill in first.
  connect(login_, &QAbstractButton::clicked, this, [this] { logic_.getUserInfo(); });
  column->addWidget(login_);
  column->addSpacing(14);

  changeEmail_ = new OutlinedButton(translate(QStringLiteral("切换邮箱")), TdLoginColors::of(TdLoginColors::kOutlineGrey),
                                    TdLoginColors::of(TdLoginColors::kText));
  changeEmail_->setObjectName(QStringLiteral("changeEmailButton"));
  connect(changeEmail_, &QAbstractButton::clicked, this, [this] { logic_.changeEmail(); });
  column->addWidget(changeEmail_);
  column->addSpacing(14);

  openAccount_ = new OutlinedButton(translate(QStringLiteral("极速开户")), TdLoginColors::of(TdLoginColors::kOutlineAccent),
                                    TdLoginColors::of(TdLoginColors::kLink));
  openAccount_->setObjectName(QStringLiteral("quickOpenAccountButton"));
  // openAccount is static, so the handler captures nothing; passing the page as context still ends
  // the connection with the page.
  connect(openAccount_, &QAbstractButton::clicked, this, [] { LoginLogic::openAccount(); });
  column->addWidget(openAccount_);
  column->addStretch(1);
}
