/*
 * Shows the account-safety tab: the settings when the trading account is logged in, otherwise a
 * prompt. The constructor makes that choice once, from the main window's login type. In the
 * settings, clicks go to the controller, and its state comes back through refresh(), which sets
 * the two switches and the close section. A switch does not flip itself, so it shows what the
 * controller holds, not what was asked for.
 */
#include "pages/setting/setting_account_safety/account_safety/account_safety_view.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "widgets/login_widgets.h"
#include "pages/main/main_state.h"
#include "pages/setting/setting_account_safety/account_placeholder_page.h"
#include "pages/setting/setting_widgets.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/form_rows.h"
#include "widgets/td_pixmaps.h"

namespace {
constexpr QSize kBoxSize{230, 26};
constexpr int kInfoSize = 16;
}  // namespace

SettingSwitch::SettingSwitch(QWidget* parent) : QAbstractButton(parent) {
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
}

// Changes the picture only and emits no clicked signal, so refresh() can call it without starting
// another change.
void SettingSwitch::setOn(bool on) {
  on_ = on;
  update();
}

void SettingSwitch::paintEvent(QPaintEvent*) {
  // The picture follows on_, not a checked state: a click leaves it as it was until setOn() is
  // called.
  const QString name = on_ ? QStringLiteral("mine_trade_confirm_open") : QStringLiteral("mine_daytime_close");
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(rect(), TdPixmaps::load(TdThemeImage::instance().configImage(name), devicePixelRatioF()));
}

AccountSafetyPage::AccountSafetyPage(QWidget* parent)
    : QWidget(parent), logic_(&platform::Get::putIfAbsent<AccountSafetyLogic>()) {
  setObjectName(QStringLiteral("accountSafetyPage"));
  setFixedHeight(kHeight);
  const MainState* main = logic_->state().mainState;
  // Without a main window the type falls back to no stock account, which leads to the
  // account-opening prompt below.
  const int loginType = main ? main->loginType : MainState::kNoStockAccount;
  // Only this branch creates the switches and registers refresh(); the two prompts need neither.
  if (loginType == MainState::kStockAccountLoggedIn) content_ = buildSettings();
  else if (loginType == MainState::kStockAccountOpened) content_ = AccountPlaceholderPage::unLoginAccountPage(this);
  else content_ = AccountPlaceholderPage::unopenAccountPage(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(content_);
}

QString AccountSafetyPage::closeAccountNotes() {
  return QStringList{translate(QStringLiteral("注销提示1")), translate(QStringLiteral("注销提示2")),
                     translate(QStringLiteral("注销提示3"))}
      .join(QLatin1Char('\n'));
}

QWidget* AccountSafetyPage::buildSettings() {
  auto* page = new QWidget(this);
  const bool chinese = LoginWidgets::isChinese();
  // One width for both password labels, so the boxes beside them line up.
  const int labelWidth = chinese ? 70 : 110;
  // The permission rows name what they switch in full.
  const int permissionWidth = chinese ? 200 : 320;
  const auto label = [page, labelWidth](const char* key) {
    return FormRows::label(translate(QString::fromUtf8(key)), labelWidth, page);
  };
  tradePassword_ = SettingWidgets::modifyButton(page, [this] {
    if (logic_) logic_->modifyTradePwd();
  });
  tradePassword_->setObjectName(QStringLiteral("modifyTradePassword"));
  loginPassword_ = SettingWidgets::modifyButton(page, [this] {
    if (logic_) logic_->modifyLoginPwd();
  });
  loginPassword_->setObjectName(QStringLiteral("modifyLoginPassword"));
  authorize_ = new SettingSwitch(page);
  authorize_->setObjectName(QStringLiteral("authorizeSwitch"));
  connect(authorize_, &QAbstractButton::clicked, this, [this] {
    // Passes the present authorisation, not the wanted one; the new value comes back from the
    // dialog through the controller.
    if (logic_) logic_->authorizedAction(logic_->state().grantLoginState());
  });
  algorithm_ = new SettingSwitch(page);
  algorithm_->setObjectName(QStringLiteral("algorithmSwitch"));
  connect(algorithm_, &QAbstractButton::clicked, this, [this] {
    if (logic_) logic_->algoSwitch();
  });

  // One container holds title, button and hint icon, so refresh() hides the whole section with a
  // single call.
  closeSection_ = new QWidget(page);
  closeSection_->setObjectName(QStringLiteral("closeAccountSection"));
  closeAccount_ = FormRows::outlinedButton(translate(QStringLiteral("账户注销")), {120, 26}, closeSection_, [this] {
    if (logic_) logic_->offAccount();
  });
  closeAccount_->setObjectName(QStringLiteral("closeAccountButton"));
  closeInfo_ = new QLabel(closeSection_);
  closeInfo_->setFixedSize(kInfoSize, kInfoSize);
  closeInfo_->setScaledContents(true);
  closeInfo_->setPixmap(
      TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("setup_icon_info")), devicePixelRatioF()));
  closeInfo_->setToolTip(closeAccountNotes());
  auto* closeColumn = new QVBoxLayout(closeSection_);
  closeColumn->setContentsMargins(0, 0, 0, 0);
  closeColumn->setSpacing(14);
  closeColumn->addWidget(FormRows::sectionTitle(translate(QStringLiteral("注销账户")), closeSection_));
  auto* closeRow = new QHBoxLayout;
  closeRow->setSpacing(8);
  closeRow->addWidget(closeAccount_);
  closeRow->addWidget(closeInfo_);
  closeRow->addStretch(1);
  closeColumn->addLayout(closeRow);

  auto* column = SettingWidgets::tabColumn(page);
  column->addWidget(FormRows::sectionTitle(translate(QStringLiteral("账户安全")), page));
  // The boxes show eight fixed asterisks; neither the password nor its length is read.
  column->addLayout(FormRows::row(label("交易密码"), {FormRows::box(QStringLiteral("********"), kBoxSize, page), tradePassword_}));
  column->addLayout(FormRows::row(label("登录密码"), {FormRows::box(QStringLiteral("********"), kBoxSize, page), loginPassword_}));
  column->addWidget(FormRows::sectionTitle(translate(QStringLiteral("权限设置")), page));
  column->addLayout(FormRows::row(FormRows::label(translate(QStringLiteral("授权自动登录交易账户")), permissionWidth, page), {authorize_}));
  column->addLayout(FormRows::row(FormRows::label(translate(QStringLiteral("算法交易")), permissionWidth, page), {algorithm_}));
  column->addWidget(closeSection_);
  // Takes the spare height of the fixed-height page, which keeps the rows at the top.
  column->addStretch(1);

  // Two registrations are needed: grantLoginState has listeners of its own, while algorithmOn and
  // canCloseAccount are plain fields whose changes are announced only through update(). When both
  // fire for one change, refresh() merely copies the same values again.
  logic_->watch(this, {}, [this] { refresh(); });
  logic_->state().grantLoginState.listen(this, [this] { refresh(); });
  // Shows the current state at once instead of waiting for a first notification.
  refresh();
  return page;
}

// Needs the widgets made in buildSettings(), which is also where it is registered, so a page
// showing a prompt does not reach it. Values go one way, from state to widgets.
void AccountSafetyPage::refresh() {
  if (!logic_) return;
  const AccountSafetyState& state = logic_->state();
  authorize_->setOn(state.grantLoginState());
  algorithm_->setOn(state.algorithmOn);
  closeSection_->setVisible(state.canCloseAccount);
}
