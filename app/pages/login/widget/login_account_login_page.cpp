/*
 * Lays out the trading-account step as one vertically centred column and wires it to the shared
 * login state. The text fields work on controllers held by that state, presses and Enter go to the
 * logic object, and results come back through the listeners registered at the end of the build.
 * The tick of the authorise box is the one value the page keeps itself. It reaches the logic only
 * as an argument when the login button is clicked.
 */
#include "pages/login/widget/login_account_login_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "common/color/fixed_colors.h"
#include "common/image/td_theme_image.h"
#include "pages/login/login_logic.h"
#include "pages/login/widget/login_image_captcha.h"
#include "pages/login/widget/login_text_field.h"
#include "widgets/login_widgets.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

QString tick(bool selected) {
  return TdThemeImage::instance().configImage(selected ? QStringLiteral("icon_select") : QStringLiteral("icon_unselect"));
}

// The label is made without a parent; the layout it is added to later gives it one. The colour is
// set for plain text only, so a link inside the label needs its own.
QLabel* smallText(const QString& text, QRgb colour) {
  auto* label = new QLabel(text);
  label->setFont(TdFonts::font(12));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, TdLoginColors::of(colour));
  label->setPalette(palette);
  return label;
}

}  // namespace

// logic_ is declared before state_ and so is initialised first, which lets state_ be taken from
// it. Both are references, so the logic object has to outlive the page.
TdAccountLoginPage::TdAccountLoginPage(QWidget* parent)
    : QWidget(parent), logic_(platform::Get::find<LoginLogic>()), state_(logic_.state()) {
  setObjectName(QStringLiteral("accountLoginPage"));
  buildAccountLogin();
}

void TdAccountLoginPage::buildAccountLogin() {
  // The English hints and texts of this step are longer: in English its
  // fields, authorisation row and button are 240 wide, so the trading
  // password's hint shows whole beside the eye.
  const int columnWidth = LoginWidgets::isChinese() ? 220 : 240;
  QVBoxLayout* column = LoginWidgets::stepColumn(this, false);
  column->addStretch(1);
  column->addWidget(LoginWidgets::title(translate(QStringLiteral("交易账户登录"))));
  column->addSpacing(12);

  TdLoginTextField::Options accountOptions;
  accountOptions.enable = false;
  // This hint has no translation and reads the same in both languages.
  accountField_ = new TdLoginTextField(state_.accountController.get(), QStringLiteral("请输入交易账户"), false,
                                       accountOptions);
  accountField_->setFixedWidth(columnWidth);
  accountField_->lineEdit()->setObjectName(QStringLiteral("accountField"));
  column->addWidget(accountField_);

  TdLoginTextField::Options passwordOptions;
  // The options carry only the starting value; later changes reach the field through the
  // accountPasswordObscured listener below.
  passwordOptions.isPasswordSee = state_.accountPasswordObscured();
  passwordOptions.onPasswordSee = [this] { logic_.accountPasswordSee(); };
  // Enter never authorises, whatever the box shows.
  passwordOptions.onSubmit = [this] { logic_.accountLogin(); };
  passwordField_ = new TdLoginTextField(state_.accountPwdController.get(), translate(QStringLiteral("请输入交易密码")),
                                        true, passwordOptions);
  passwordField_->setFixedWidth(columnWidth);
  passwordField_->lineEdit()->setObjectName(QStringLiteral("accountPasswordField"));
  column->addWidget(passwordField_);

  TdLoginTextField::Options imageOptions;
  imageOptions.onSubmit = [this] { logic_.accountLogin(); };
  // The box is made before its field because the field takes it as the trailing widget. A press
  // only asks the logic for another code, and the box changes when the accountImageCaptcha
  // listener runs.
  imageBox_ = new TdLoginImageCaptcha([this] { logic_.changeAccountImageCaptcha(); }, state_.accountImageCaptcha());
  imageOptions.trailing = imageBox_;
  imageField_ = new TdLoginTextField(state_.accountCaptchaController.get(), translate(QStringLiteral("请输入验证码")),
                                     false, imageOptions);
  imageField_->setFixedWidth(columnWidth);
  imageField_->lineEdit()->setObjectName(QStringLiteral("accountCaptchaField"));
  column->addWidget(imageField_);
  column->addSpacing(12);

  auto* authorizeRow = new QWidget;
  authorizeRow->setFixedWidth(columnWidth);
  auto* row = new QHBoxLayout(authorizeRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  auto* box = new QToolButton;
  box->setObjectName(QStringLiteral("authorizeBox"));
  box->setAutoRaise(true);
  box->setFixedSize(14, 14);
  box->setIconSize(QSize(14, 14));
  box->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  box->setCursor(Qt::PointingHandCursor);
  // The first icon is the unticked one, to match isAuthorized_ starting as false. The button is
  // not checkable, so icon and flag agree only because the click handler changes both.
  box->setIcon(QIcon(TdPixmaps::load(tick(false), devicePixelRatioF())));
  authorize_ = box;
  // The flag is flipped first, so the icon is chosen from the new value.
  connect(box, &QToolButton::clicked, this, [this, box] {
    isAuthorized_ = !isAuthorized_;
    box->setIcon(QIcon(TdPixmaps::load(tick(isAuthorized_), devicePixelRatioF())));
  });
  row->addWidget(box, 0, Qt::AlignTop);
  QLabel* authorizeText = smallText(translate(QStringLiteral("授权自动登录交易账户")), TdLoginColors::kText);
  authorizeText->setWordWrap(true);
  // With the box of 14 and a gap of 4 this takes 153 of the row, leaving at most 67 of 220 in
  // Chinese and 87 of 240 in English for the link.
  authorizeText->setFixedWidth(135);
  row->addWidget(authorizeText, 0, Qt::AlignTop);
  row->addStretch(1);
  // Escaping comes before the line breaks are put in; the other way round, the break tags would be
  // escaped too and show as text.
  const QString forgetText =
      translate(QStringLiteral("忘记密码?")).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  // The link colour is written into the anchor because rich-text links do not take the palette's
  // WindowText. The two-argument arg() fills both places in one pass, so a percent sign in the
  // translated text cannot be taken for a placeholder.
  QLabel* forget = smallText(QStringLiteral("<a href=\"#\" style=\"color:%1;\">%2</a>")
                                 .arg(TdLoginColors::of(TdLoginColors::kLink).name(), forgetText),
                             TdLoginColors::kLink);
  forget->setObjectName(QStringLiteral("forgetTradePassword"));
  forget->setAlignment(Qt::AlignRight | Qt::AlignTop);
  connect(forget, &QLabel::linkActivated, this, [] { LoginLogic::openForgetTradePassword(); });
  row->addWidget(forget, 0, Qt::AlignTop);
  column->addWidget(authorizeRow);
  column->addSpacing(16);

  login_ = new LoginButton(translate(QStringLiteral("登录")));
  login_->setFixedWidth(columnWidth);
  login_->setEnabled(state_.accountLoginEnabled());
  // The flag is read at the moment of the click. This is the only call that passes it; Enter in
  // the password or code field calls accountLogin() without an argument.
  connect(login_, &QAbstractButton::clicked, this, [this] { logic_.accountLogin(isAuthorized_); });
  column->addWidget(login_);
  column->addStretch(1);

  // The listeners are registered last because they use imageBox_, login_ and passwordField_
  // without a null check.
  state_.accountImageCaptcha.listen(this, [this] { imageBox_->setCode(state_.accountImageCaptcha()); });
  state_.accountLoginEnabled.listen(this, [this] { login_->setEnabled(state_.accountLoginEnabled()); });
  state_.accountPasswordObscured.listen(this,
                                        [this] { passwordField_->setObscured(state_.accountPasswordObscured()); });
}
