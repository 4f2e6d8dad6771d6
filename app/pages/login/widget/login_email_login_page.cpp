/*
 * Builds the e-mail sign-in step once, then exchanges only the parts that depend on the login
 * mode. Title, hint and tip follow loginType at once through followMode. The second field and the
 * remember row are created anew in rebuildModeParts, which runs from the logic's watch callback
 * and once at the end of the build. Two slot widgets hold the places of these parts in the column,
 * so the widgets around them stay put in the layout order.
 */
#include "pages/login/widget/login_email_login_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/color/fixed_colors.h"
#include "pages/login/login_logic.h"
#include "pages/login/widget/login_email_captcha.h"
#include "pages/login/widget/login_image_captcha.h"
#include "pages/login/widget/login_text_field.h"
#include "widgets/login_widgets.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/td_click_image_top_title_btn.h"
#include "widgets/td_fonts.h"

namespace {

// The remember slot keeps this height in code mode too, when it is empty, so removing the box does
// not close the gap above the login button.
constexpr int kRememberHeight = 48;

QString emailHint(int loginType) {
  return translate(loginType == LoginState::kByCode ? QStringLiteral("请输入电子邮箱")
                                                    : QStringLiteral("请输入账号或电子邮箱"));
}

QString titleText(int loginType) {
  return translate(loginType == LoginState::kByCode ? QStringLiteral("验证码登录") : QStringLiteral("密码登录"));
}

// Empties the slot and puts the child in, or leaves it empty when the child is null. The slot must
// come from slotWidget, since the cast of its layout is unchecked.
void replaceIn(QWidget* slot, QWidget* child) {
  auto* layout = static_cast<QVBoxLayout*>(slot->layout());
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      // Deletion waits for the event loop, so a widget can be replaced while one of its own
      // handlers is still running. Until then it would stay on screen, hence the hide.
      old->hide();
      old->deleteLater();
    }
    // takeAt hands the layout item over to the caller; it is separate from the widget and has to
    // be deleted too.
    delete item;
  }
  if (child) layout->addWidget(child);
}

QWidget* slotWidget(QWidget* parent) {
  auto* slot = new QWidget(parent);
  auto* layout = new QVBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return slot;
}

}  // namespace

TdEmailLoginPage::TdEmailLoginPage(QWidget* parent)
    : QWidget(parent), logic_(platform::Get::find<LoginLogic>()), state_(logic_.state()) {
  setObjectName(QStringLiteral("emailLoginPage"));
  buildEmailLogin();
}

void TdEmailLoginPage::buildEmailLogin() {
  QVBoxLayout* column = LoginWidgets::stepColumn(this, true);
  column->addStretch(1);
  title_ = LoginWidgets::title(titleText(state_.loginType()));
  column->addWidget(title_);
  column->addSpacing(12);

  TdLoginTextField::Options emailOptions;
  emailOptions.focusNode = &state_.emailFocusNode;
  emailOptions.needDeleteIcon = true;
  emailOptions.isError = state_.emailFormatError();
  emailField_ = new TdLoginTextField(state_.emailController.get(), emailHint(state_.loginType()), false, emailOptions);
  emailField_->lineEdit()->setObjectName(QStringLiteral("emailField"));
  column->addWidget(emailField_);

  secondSlot_ = slotWidget(this);
  column->addWidget(secondSlot_);

  TdLoginTextField::Options imageOptions;
  imageOptions.onSubmit = [this] { logic_.emailLogin(); };
  // Made before the field that takes it as its trailing widget.
  imageBox_ = new TdLoginImageCaptcha([this] { logic_.changeImageCaptcha(); }, state_.imageCaptcha());
  imageOptions.trailing = imageBox_;
  imageField_ = new TdLoginTextField(state_.imageCaptchaController.get(), translate(QStringLiteral("请输入验证码")),
                                     false, imageOptions);
  imageField_->lineEdit()->setObjectName(QStringLiteral("imageCaptchaField"));
  column->addWidget(imageField_);

  rememberSlot_ = slotWidget(this);
  rememberSlot_->setFixedHeight(kRememberHeight);
  column->addWidget(rememberSlot_);

  login_ = new LoginButton(translate(QStringLiteral("登录")));
  login_->setEnabled(state_.emailLoginEnabled());
  connect(login_, &QAbstractButton::clicked, this, [this] { logic_.emailLogin(); });
  column->addWidget(login_);
  column->addSpacing(8);

  tip_ = new QLabel(translate(QStringLiteral("温馨提示：新用户首次登录后自动注册")));
  tip_->setObjectName(QStringLiteral("newUserTip"));
  tip_->setFont(TdFonts::font(12));
  tip_->setWordWrap(true);
  QPalette tipPalette = tip_->palette();
  tipPalette.setColor(QPalette::WindowText, TdLoginColors::of(TdLoginColors::kTip));
  tip_->setPalette(tipPalette);
  // The label wraps inside a fixed size: a height of 15 for the Chinese text, 40 for the longer
  // English one.
  if (LoginWidgets::isChinese()) tip_->setFixedSize(220, 15);
  else tip_->setFixedSize(240, 40);
  column->addWidget(tip_);
  column->addSpacing(10);

  buttonsRow_ = new QWidget(this);
  buttonsRow_->setFixedWidth(LoginWidgets::isChinese() ? 220 : 240);
  auto* row = new QHBoxLayout(buttonsRow_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const QColor buttonText = TdLoginColors::of(TdLoginColors::kTip);
  // The lambda captures locals by reference and is used only inside this function. The tap
  // handlers outlive it, so they capture nothing but the page, or nothing at all.
  auto makeButton = [&](const BtnInfo& info, std::function<void()> tap) {
    TdClickImageTopTitleBtn::Options options;
    options.image = info.image;
    options.title = info.title;
    options.titleColor = buttonText;
    options.onTap = std::move(tap);
    return new TdClickImageTopTitleBtn(options);
  };
  row->addWidget(makeButton(state_.openAccountBtn, [] { LoginLogic::openAccount(); }), 0, Qt::AlignTop);
  row->addStretch(1);
  // Kept in a member, unlike its two neighbours, because rebuildModeParts changes its image and
  // title with the mode.
  changeLogin_ = makeButton(state_.changeLoginBtn, [this] { logic_.changeLoginType(); });
  changeLogin_->setObjectName(QStringLiteral("changeLoginButton"));
  row->addWidget(changeLogin_, 0, Qt::AlignTop);
  row->addStretch(1);
  row->addWidget(makeButton(state_.forgetPasswordBtn, [] { LoginLogic::openForgetLoginPassword(); }), 0,
                 Qt::AlignTop);
  column->addWidget(buttonsRow_);
  column->addStretch(1);

  // The second field does not exist yet; rebuildModeParts puts it between these two in the tab
  // order.
  setTabOrder(emailField_->lineEdit(), imageField_->lineEdit());

  // Observable values: followed at once.
  state_.loginType.listen(this, [this] { followMode(); });
  state_.emailFormatError.listen(this, [this] { emailField_->setError(state_.emailFormatError()); });
  state_.emailHasFocus.listen(this, [this] { emailField_->update(); });
  state_.imageCaptcha.listen(this, [this] { imageBox_->setCode(state_.imageCaptcha()); });
  state_.emailLoginEnabled.listen(this, [this] { login_->setEnabled(state_.emailLoginEnabled()); });
  state_.passwordObscured.listen(this, [this] {
    // In code mode the second field is not a password field, so the change is ignored there;
    // rebuildModeParts reads the current value when it next makes the password field.
    if (state_.loginType() == LoginState::kByPassword && secondField_) secondField_->setObscured(state_.passwordObscured());
  });
  // The parts that follow the mode through the controller's rebuild.
  logic_.watch(this, {}, [this] { rebuildModeParts(); });
  followMode();
  // Makes the first second field and remember row; up to here secondField_ is null and both slots
  // are empty.
  rebuildModeParts();
}

// Touches only widgets that live as long as the page, so it can run directly from the loginType
// listener without replacing a field.
void TdEmailLoginPage::followMode() {
  const int type = state_.loginType();
  title_->setText(titleText(type));
  emailField_->lineEdit()->setPlaceholderText(emailHint(type));
  tip_->setVisible(type == LoginState::kByCode);
}

// Makes a new second field on each call, even if the mode is unchanged, and connects it to the
// state's controller for that mode. In code mode the link is new as well and starts without a
// countdown. Pointers to the earlier field must not be kept across this call.
void TdEmailLoginPage::rebuildModeParts() {
  const bool byPassword = state_.loginType() == LoginState::kByPassword;
  TdLoginTextField::Options options;
  options.onSubmit = [this] { logic_.emailLogin(); };
  if (byPassword) {
    options.isPasswordSee = state_.passwordObscured();
    options.onPasswordSee = [this] { logic_.passwordSee(); };
    secondField_ = new TdLoginTextField(state_.passwordController.get(), translate(QStringLiteral("请输入登录密码")),
                                        true, options);
    secondField_->lineEdit()->setObjectName(QStringLiteral("passwordField"));
  } else {
    // The link checks the address from emailController when tapped; the callback then reads the
    // same controller again for the request, so no copy of the address is held here.
    auto* link = new login_link::LoginEmailCaptcha(state_.emailController.get(), [this] {
      logic_.getEmailCaptcha(state_.emailController->text());
    });
    options.trailing = link;
    secondField_ = new TdLoginTextField(state_.emailCaptchaController.get(), translate(QStringLiteral("请输入验证码")),
                                        false, options);
    secondField_->lineEdit()->setObjectName(QStringLiteral("emailCaptchaField"));
  }
  // The field goes into its slot before the tab order is set, because setTabOrder needs both
  // widgets in the same window. The two calls after it give the order e-mail, second field, image
  // code.
  replaceIn(secondSlot_, secondField_);
  setTabOrder(emailField_->lineEdit(), secondField_->lineEdit());
  setTabOrder(secondField_->lineEdit(), imageField_->lineEdit());

  // Cleared first, so that rememberBox() answers null in code mode and not a box that is waiting
  // to be deleted.
  remember_ = nullptr;
  if (byPassword) {
    auto* rememberRow = new QWidget;
    auto* row = new QHBoxLayout(rememberRow);
    row->setContentsMargins(0, 0, 0, 0);
    remember_ = new QCheckBox(translate(QStringLiteral("记住账号")));
    remember_->setObjectName(QStringLiteral("rememberBox"));
    remember_->setFont(TdFonts::font(12));
    remember_->setStyleSheet(
        QStringLiteral("QCheckBox { color: %1; }").arg(TdLoginColors::of(TdLoginColors::kText).name()));
    // Set before the signal is connected, so showing the stored choice does not report it back to
    // the logic as a change.
    remember_->setChecked(state_.rememberAccount());
    connect(remember_, &QCheckBox::toggled, this, [this](bool checked) { logic_.rememberAccount(checked); });
    row->addWidget(remember_);
    row->addStretch(1);
    replaceIn(rememberSlot_, rememberRow);
  } else {
    replaceIn(rememberSlot_, nullptr);
  }

  // Read again on each rebuild, so the button shows what the state holds for it at that time.
  const BtnInfo& change = state_.changeLoginBtn;
  changeLogin_->setImage(change.image);
  changeLogin_->setTitle(change.title);
  // Title, hint and tip are set again, so they agree with the mode even when the rebuild was not
  // started by a loginType change.
  followMode();
}
