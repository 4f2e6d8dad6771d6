/*
 * Runs the sign-in screen as a chain of steps held in state_.loginStep: a quick login with the
 * kept token, the email or account form, and then, where DBManager reports stock as enabled, the
 * trading account. The login forms are checked locally before a request goes out; success
 * callbacks store the result and either open the next step or end in toMain. A refused request
 * shows the server's message and leaves the user on the same step. The image codes are made and
 * compared on this side, one for each form.
 */
#include "pages/login/login_logic.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "common/tool/app_tool.h"
#include "common/tool/td_utils.h"
#include "pages/login/login_offers.h"
#include "pages/route_names.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "platform/translations.h"
#include "services/api/common_api.h"
#include "services/api/login_api.h"
#include "services/api/setting_api.h"
#include "services/api/version_api.h"
#include "services/bean/req_login_authorization.h"
#include "services/bean/version_result_data.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/session/session.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/socket_control.h"
#include "widgets/td_dialog_layer.h"

namespace {

// The address test of the mailed-code request, looser in places and stricter
// in others than the sign-in's own (TdUtils::isEmail).
bool isMailAddress(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral(
      R"(^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
  return pattern.match(text).hasMatch();
}

constexpr qint64 kStockAccountType = 3;
// Written by completeAccountLogin; getUserInfo reads it to decide whether to connect the sockets
// without asking for the trading password.
constexpr qint64 kStatusLoggedIn = 1;
constexpr qint64 kStatusOpened = 2;

}  // namespace

LoginLogic::LoginLogic() = default;
LoginLogic::~LoginLogic() = default;

// The watchers are built before anything else because changeLoginType calls them directly and
// initValue already fills a watched field.
void LoginLogic::onInit() {
  // The fill watchers decide the login buttons; a watcher of the mode not in
  // use stays silent.
  state_.passwordLoginChange = std::make_unique<TextFieldChange>(
      QList<TextController*>{state_.emailController.get(), state_.passwordController.get(),
                             state_.imageCaptchaController.get()},
      [this](bool filled) {
        // The email and image-code fields feed both watchers and both write the same flag, so the
        // unused mode must not overwrite it.
        if (state_.loginType() == LoginState::kByPassword) state_.emailLoginEnabled = filled;
      });
  state_.captchaLoginChange = std::make_unique<TextFieldChange>(
      QList<TextController*>{state_.emailController.get(), state_.emailCaptchaController.get(),
                             state_.imageCaptchaController.get()},
      [this](bool filled) {
        if (state_.loginType() == LoginState::kByCode) state_.emailLoginEnabled = filled;
      });
  state_.accountLoginChange = std::make_unique<TextFieldChange>(
      QList<TextController*>{state_.accountController.get(), state_.accountPwdController.get(),
                             state_.accountCaptchaController.get()},
      [this](bool filled) { state_.accountLoginEnabled = filled; });

  getVersionData();
  initValue();
  connect(&state_.emailFocusNode, &FocusNode::focusChanged, this, &LoginLogic::onEmailFocusChanged);
  streamLogout = eventbus().on<EventLoginOutRefresh>(this, [this](const EventLoginOutRefresh&) { onLogoutRefresh(); });
}

void LoginLogic::onClose() {
  streamLogout.cancel();
  state_.clearSecrets();
}

void LoginLogic::initValue() {
  state_.loginType = static_cast<int>(SharedPrefs::getInt(PrefKeys::loginType, LoginState::kByCode));
  state_.rememberAccount = SharedPrefs::getBool(PrefKeys::rememberAccount, false);
  const bool byCode = state_.loginType() == LoginState::kByCode;
  state_.emailController->setText(SharedPrefs::getString(byCode ? PrefKeys::loginEmail : PrefKeys::loginAccount));
  state_.changeLoginBtn = byCode ? state_.passwordLoginBtn : state_.captchaLoginBtn;
  // The quick login signs in with the session token the last sign-in kept.
  // The secret service answers asynchronously: unless this run already knows
  // a token, the step waits for the stored one to be read. Where none could
  // be kept (no secret service, or the keyring refused), the full sign-in is
  // the only way in.
  Session& session = Session::current();
  if (DBManager::isEmailLogin() && session.token().isEmpty() && session.isRestoring()) {
    // Single-shot, so a later restored signal cannot throw the user back to the first step.
    connect(&session, &Session::restored, this, &LoginLogic::chooseFirstStep, Qt::SingleShotConnection);
    update();
    return;
  }
  chooseFirstStep();
}

// The quick step needs both DBManager's email-login flag and a token; if either is missing, the
// full form opens with a new image code. The quick step makes no code, so the ways from it to the
// form create one themselves.
void LoginLogic::chooseFirstStep() {
  if (DBManager::isEmailLogin() && !Session::credentials().token.isEmpty()) {
    state_.loginStep = LoginState::kQuickStep;
    state_.quickLoginEmail = SharedPrefs::getString(PrefKeys::loginEmailX);
  } else {
    state_.imageCaptcha = getImageCaptcha();
    state_.loginStep = LoginState::kEmailStep;
  }
  update();
}

// No failure handler is passed here, and a reply that cannot be read or reports no new version
// ends without an offer. An offer goes to LoginOffers, not into this screen's state.
void LoginLogic::getVersionData() {
  VersionApi::getVersionConfigure(this, [](const api::JsonValue& data) {
    const auto version = VersionResultData::fromJson(data);
    if (!version.ok() || version->hasNewVersion != QLatin1String("1")) return;
    const bool force = version->forceUpdate == QLatin1String("1");
    LoginOffers::instance().offerUpdate(force, version->versionName, version->url);
  });
}

// The new mode's watcher was ignored while its mode was off, so the button's state is asked for
// afresh with allFilled. The email field, shared by both modes, is then refilled with the value
// saved for the new one, replacing what was typed.
void LoginLogic::changeLoginType() {
  if (state_.loginType() == LoginState::kByCode) {
    state_.loginType = LoginState::kByPassword;
    state_.changeLoginBtn = state_.captchaLoginBtn;
    state_.emailLoginEnabled = state_.passwordLoginChange->allFilled();
  } else {
    state_.loginType = LoginState::kByCode;
    state_.changeLoginBtn = state_.passwordLoginBtn;
    state_.emailLoginEnabled = state_.captchaLoginChange->allFilled();
  }
  const bool byCode = state_.loginType() == LoginState::kByCode;
  state_.emailController->setText(SharedPrefs::getString(byCode ? PrefKeys::loginEmail : PrefKeys::loginAccount));
  state_.emailFocusNode.requestFocus();
  update();
}

// Stored at once, so the choice is kept even if no sign-in follows.
void LoginLogic::rememberAccount(bool value) {
  state_.rememberAccount = value;
  SharedPrefs::set(PrefKeys::rememberAccount, value);
}

void LoginLogic::passwordSee() { state_.passwordObscured = !state_.passwordObscured(); }

void LoginLogic::accountPasswordSee() { state_.accountPasswordObscured = !state_.accountPasswordObscured(); }

// Four characters, each a lower-case letter or a digit from 0 to 8, with even odds between the two
// kinds. Because the code has no capitals, the login checks lower only the typed text: "A7kQ"
// matches "a7kq".
QString LoginLogic::getImageCaptcha() {
  static const QString letters = QStringLiteral("qwertyuiopasdfghjklzxcvbnm");
  QRandomGenerator* random = QRandomGenerator::global();
  QString code;
  for (int i = 0; i < 4; ++i) {
    if (random->bounded(2) == 0) {
      code += letters.at(random->bounded(26));
    } else {
      code += QString::number(random->bounded(9));
    }
  }
  return code;
}

void LoginLogic::changeImageCaptcha() { state_.imageCaptcha = getImageCaptcha(); }

void LoginLogic::changeAccountImageCaptcha() { state_.accountImageCaptcha = getImageCaptcha(); }

void LoginLogic::getEmailCaptcha(const QString& email) {
  if (!isMailAddress(email)) {
    toast(translate(QStringLiteral("请输入正确的邮箱格式")));
    return;
  }
  CommonApi::sendEmailCaptcha(
      this, email, [](const BaseResponse&) { toast(translate(QStringLiteral("验证码已发送至您的邮箱"))); },
      [](const BaseResponse& reply) { toast(reply.msg); });
}

void LoginLogic::emailLogin() {
  if (!state_.emailLoginEnabled()) return;
  const bool byCode = state_.loginType() == LoginState::kByCode;
  const QString email = state_.emailController->text();
  // Only code mode insists on an email address; password mode passes the field on as typed.
  if (byCode && !TdUtils::isEmail(email)) {
    toast(translate(QStringLiteral("请输入正确的邮箱格式")));
    return;
  }
  if (state_.imageCaptchaController->text().toLower() != state_.imageCaptcha()) {
    toast(translate(QStringLiteral("图形验证码错误")));
    return;
  }
  // The password is digested here, as the request is built, and only the
  // digest leaves this function.
  const ReqEmailLogin request = byCode ? ReqEmailLogin::byCode(email, state_.emailCaptchaController->text())
                                       : ReqEmailLogin::byPassword(email, state_.passwordController->text());
  // A refusal brings a new image code, which must be typed before the next try; a mismatch found
  // above keeps the current one.
  LoginApi::userEmailLogin(
      this, request, [this](const RespEmailLogin& reply) { onEmailLoginSuccess(reply); },
      [this](const BaseResponse& reply) {
        changeImageCaptcha();
        toast(reply.msg);
      });
}

// A false from signedIn stops the flow on this step. Otherwise there are three ways on: with stock
// disabled, straight to the main window; with grantLoginState 1, a trading sign-in that asks for
// no password; else the account step, which does ask. The form values are read when the reply
// arrives, not when the request was sent.
void LoginLogic::onEmailLoginSuccess(const RespEmailLogin& reply) {
  const Session::EmailSignIn form{state_.loginType(), state_.rememberAccount(), state_.emailController->text()};
  if (!platform::Get::find<Session>().signedIn(reply, form)) return;

  if (!DBManager::getInstance().isStockEnable()) {
    toMain();
  } else if (reply.data.grantLoginState == 1) {
    LoginApi::userAccountAuthLogin(
        this, [this](const RespAccountLogin& account) { completeAccountLogin(account.data, std::nullopt); },
        [this](const BaseResponse& failure) {
          changeImageCaptcha();
          toast(failure.msg);
        });
  } else {
    enterAccountStep();
  }
}

// Reached after the email sign-in and from the quick login. With no stored account, or one without
// a number, the field is emptied rather than left with earlier text.
void LoginLogic::enterAccountStep() {
  state_.loginStep = LoginState::kAccountStep;
  state_.accountImageCaptcha = getImageCaptcha();
  const auto account = DBManager::getInstance().getTradeAccount(kStockAccountType);
  state_.accountController->setText(account ? account->accountNo.value_or(QString()) : QString());
}

void LoginLogic::accountLogin(bool isAuthorized) {
  if (!state_.accountLoginEnabled()) return;
  if (state_.accountCaptchaController->text().toLower() != state_.accountImageCaptcha()) {
    toast(translate(QStringLiteral("图形验证码错误")));
    return;
  }
  const QString password = state_.accountPwdController->text();
  std::optional<QString> authorization;
  // The digest is taken now and copied into the callback, so the authorization uses the password
  // that was sent even if the field changes before the reply.
  if (isAuthorized) authorization = TdUtils::stringMD5(password);
  LoginApi::userAccountLogin(
      this, ReqAccountLogin::withPassword(state_.accountController->text(), password),
      [this, authorization](const RespAccountLogin& reply) { completeAccountLogin(reply.data, authorization); },
      [this](const BaseResponse& reply) {
        changeAccountImageCaptcha();
        toast(reply.msg);
      });
}

// Shared end of both trading sign-ins, with and without a typed password. The new fields are
// handed to saveTradeAccount as one update; with no stored account that part is skipped and the
// flow still goes on to the main window.
void LoginLogic::completeAccountLogin(const AccountLoginInfo& info, std::optional<QString> authorizationPwd) {
  connectSockets();
  DBManager& db = DBManager::getInstance();
  if (auto account = db.getTradeAccount(kStockAccountType)) {
    account->status = kStatusLoggedIn;
    account->statusStr = QStringLiteral("已登录");
    account->accountCate = info.accountCate;
    account->followNo = info.followNo;
    account->applyId = info.applyId;
    account->expireDate = info.expireDate;
    account->expireRemind = info.expireRemind;
    db.saveTradeAccount(*account);
  }
  if (authorizationPwd) _loginAuthorization(*authorizationPwd);
  toMain();
}

void LoginLogic::_loginAuthorization(const QString& tradingPasswordMd5) {
  ReqLoginAuthorization request;
  request.pwd = tradingPasswordMd5;
  // The reply normally comes when the main window has replaced this screen:
  // it is bound to the application, not to the controller.
  SettingApi::loginAuthorization(
      QCoreApplication::instance(), request,
      [](const api::JsonValue&) {
        DBManager& db = DBManager::getInstance();
        // The stored user is marked only once the request has succeeded; a refusal shows its
        // message and leaves the row as it was.
        if (auto user = db.getUser()) {
          user->grantLoginState = 1;
          db.saveUserByDBUser(*user);
        }
      },
      [](const BaseResponse& reply) { toast(reply.msg); });
}

void LoginLogic::changeEmail() {
  state_.loginStep = LoginState::kEmailStep;
  state_.imageCaptcha = getImageCaptcha();
}

// The quick login. A set isRunning preference sends the user to the full form instead, without
// asking the server.
void LoginLogic::getUserInfo() {
  if (SharedPrefs::getBool(PrefKeys::isRunning, false)) {
    state_.imageCaptcha = getImageCaptcha();
    state_.loginStep = LoginState::kEmailStep;
    update();
    return;
  }
  LoginApi::getUserInfo(
      this,
      [this](const RespEmailLogin& reply) {
        DBManager& db = DBManager::getInstance();
        // Unlike a false from signedIn, an empty result here is only logged and the flow goes on.
        const auto saved = platform::Get::find<Session>().continued(reply);
        qInfo().noquote() << "quick login: user row kept:" << (saved ? QString::number(*saved) : QStringLiteral("no"));
        const auto account = db.getTradeAccount(kStockAccountType);
        // No account row, or a row with no status, counts as 0 and leads to the main window
        // without connecting the sockets.
        const qint64 status = account ? account->status.value_or(0) : 0;
        if (status == kStatusOpened) {
          enterAccountStep();
        } else {
          if (status == kStatusLoggedIn) connectSockets();
          toMain();
        }
        update();
      },
      true, [](const BaseResponse& reply) { toast(reply.msg); });
}

// The error appears on leaving the field and clears as soon as focus returns. It needs code mode
// and some text with no @: "abc" is marked, an empty field is not. emailLogin runs its own test
// later.
void LoginLogic::onEmailFocusChanged(bool focused) {
  state_.emailHasFocus = focused;
  const QString text = state_.emailController->text();
  state_.emailFormatError = !focused && state_.loginType() == LoginState::kByCode && !text.isEmpty() &&
                            !text.contains(QLatin1Char('@'));
}

void LoginLogic::onLogoutRefresh() {
  if (platform::Overlay* overlay = platform::Overlay::instance()) overlay->dismiss();
  // Whoever sits down next must not find the last client's passwords.
  state_.clearSecrets();
  state_.loginStep = LoginState::kEmailStep;
  state_.imageCaptcha = getImageCaptcha();
}

QString LoginLogic::openAccountUrl() { return LoginOffers::instance().openAccountUrl(); }

void LoginLogic::openAccount() {
  // A failure is told in the UI's language; its text holds the address.
  (void)AppTool::launchInWebViewOrVC(openAccountUrl());
}

void LoginLogic::openForgetLoginPassword() { TdDialogLayer::openRegistered(kForgetLoginPasswordDialog, false); }

void LoginLogic::openForgetTradePassword() { TdDialogLayer::openRegistered(kForgetTradePasswordDialog, false); }

// Only ends the session; the move to the login screen is made by MyApp, which listens for
// Session::ended.
void LoginLogic::signOut() { platform::Get::find<Session>().end(Session::EndReason::SignOut); }

void LoginLogic::connectSockets() {
  if (auto* sockets = platform::Get::tryFind<SocketControl>()) sockets->connectAll();
}

// Returns early when the main route is already current, so a second call cannot replace a running
// main window with a new one.
void LoginLogic::toMain() {
  platform::Router* router = platform::Router::instance();
  if (!router || router->currentRoute() == TdRouter::main) return;
  router->offNamed(TdRouter::main);
}

void LoginLogic::toast(const QString& text) { TdDialogLayer::toast(text); }
