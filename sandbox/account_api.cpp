/*
 * Answers the sandbox's account calls: mailed codes, signing in, passwords, profile changes, and
 * control calls that set up the state the other calls report. Handlers given a Session work on the
 * user it names; the others find the user by e-mail address or by a userId in the request. Users,
 * trading accounts, sessions and codes live in the shared accounts_ store, and handlers change the
 * records in place, so a later reply shows the change. A handler returns at the first failed check
 * and sets the fields it is asked to change only after the last one.
 */
#include "account_api.h"

#include <QRegularExpression>

namespace sandbox {

namespace {

// closeUser() sets this state, userControl() may set or lift it, and refuseFrozen() tests for it.
constexpr int kFrozenState = 2;
constexpr int kOrganisationUser = 1;
constexpr int kAlgorithmOn = 1;
constexpr int kAlgorithmOff = 2;
// The user's own switch neither sets nor leaves this state; userControl() can do both.
constexpr int kAlgorithmDisabled = 3;
// The granted state is 1, the one value authorisedLogin() accepts.
constexpr int kGrantRevoked = 2;

bool isEmail(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
  return pattern.match(text.trimmed()).hasMatch();
}

// Login passwords: 6 to 20 characters with at least one letter and one digit.
bool isLoginPassword(const QString& text) {
  static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
  static const QRegularExpression digit(QStringLiteral("[0-9]"));
  // Other characters are allowed beside the letter and the digit: "abc-12" passes, "abc12" is too
  // short and "abcdef" lacks a digit.
  return text.size() >= 6 && text.size() <= 20 && text.contains(letter) && text.contains(digit);
}

// Trading passwords: six digits.
bool isTradePassword(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[0-9]{6}$"));
  return pattern.match(text).hasMatch();
}

// Keeps both ends and puts four stars between them, however much is left out: with 3 and 4,
// "12345678901" becomes "123****8901". A text no longer than the two ends together comes back
// unchanged.
QString masked(const QString& text, int keepHead, int keepTail) {
  if (text.size() <= keepHead + keepTail) return text;
  return text.left(keepHead) + QStringLiteral("****") + text.right(keepTail);
}

QString maskedEmail(const QString& email) {
  const int at = email.indexOf(QLatin1Char('@'));
  if (at <= 0) return email;
  return email.left(qMin(2, at)) + QStringLiteral("***") + email.mid(at);
}

// Refusals built here share one code, so only the message tells their causes apart; an ended
// session has a code of its own in sessionInvalid().
ApiReply failed(const QString& msg) { return businessError(kCodeFailed, msg); }

ApiReply passwordLocked(const ApiRequest& request) {
  return failed(request.say("密码错误次数过多，账户已锁定，请15分钟后再试",
                            "Too many wrong passwords: the account is locked, please try again in 15 minutes"));
}

}  // namespace

ApiReply codeSentTooSoon(const ApiRequest& request) {
  return failed(request.say("验证码发送过于频繁，请稍后再试", "Codes are requested too often, please try again later"));
}

// The token alone finds the session. A uid is optional, but one that is given must name the
// session's user, or the call counts as not signed in. Null means no valid session, and each
// caller decides whether that is a refusal.
Session* AccountApi::authenticate(const ApiRequest& request) {
  Session* session = accounts_.session(request.text("token"));
  if (!session) return nullptr;
  const auto uid = request.integer("uid");
  if (uid && *uid != session->userId) return nullptr;
  return session;
}

// The separate code lets a client tell an ended session, which needs a new sign-in, from an
// ordinary refusal.
ApiReply AccountApi::sessionInvalid(const ApiRequest& request) {
  return businessError(kCodeSessionInvalid,
                       request.say("登录已失效，请重新登录", "Your session has expired, please sign in again"));
}

// Turns the outcome of a code check into a reply. An empty result means the handler may go on,
// which is why callers return the refusal as soon as there is one.
std::optional<ApiReply> codeRefusal(const ApiRequest& request, CodeCheck check) {
  switch (check) {
    case CodeCheck::Ok: return std::nullopt;
    case CodeCheck::Missing: return failed(request.say("请先获取验证码", "Please request a verification code first"));
    case CodeCheck::Wrong: return failed(request.say("验证码错误", "Wrong verification code"));
    case CodeCheck::Expired:
      return failed(request.say("验证码已过期，请重新获取", "The verification code has expired, please request a new one"));
  }
  return std::nullopt;
}

// An empty result also proves that the address has an owner. emailLogin() and resetLoginPassword()
// rely on this when they use the user found by the same address without a null check.
std::optional<ApiReply> AccountApi::checkCode(const ApiRequest& request, const QString& email, const QString& code) {
  // A registered address's own code; none serves an address nobody owns.
  const User* owner = accounts_.userByEmail(email);
  // An address without an owner gets the answer for a code that was never requested, and useCode()
  // is not reached.
  if (!owner) return codeRefusal(request, CodeCheck::Missing);
  // Only the Account purpose is asked for here; codes mailed to prove a new address are looked up
  // in modifyEmail().
  return codeRefusal(request, accounts_.useCode(email, CodePurpose::Account, owner->userId, code));
}

// Checks the request's pwd against the user's first trading account, however many there are. A
// user without accounts is answered as for a wrong password, which also keeps first() from being
// called on an empty list.
std::optional<ApiReply> AccountApi::checkFirstTradePassword(const ApiRequest& request, const User& user) {
  const PasswordCheck check = user.accounts.isEmpty() ? PasswordCheck::Wrong
                                                      : accounts_.checkTradePassword(user, user.accounts.first(), request.text("pwd"));
  switch (check) {
    case PasswordCheck::Ok: return std::nullopt;
    case PasswordCheck::Locked: return passwordLocked(request);
    case PasswordCheck::Wrong: return failed(request.say("交易密码错误", "Wrong trading password"));
  }
  return std::nullopt;
}

// An empty result lets the handler go on. Handlers that use it call it before they look at a code
// or password, so a frozen user gets this answer whatever else the request holds.
std::optional<ApiReply> AccountApi::refuseFrozen(const ApiRequest& request, const User& user) {
  if (user.state != kFrozenState) return std::nullopt;
  return failed(request.say("账户已冻结，不能操作此功能", "The account is frozen"));
}

// Builds the data for both emailLogin() and userInfo(), so a field added here appears in both
// replies.
Json AccountApi::loginInfo(const User& user, const Session& session) const {
  Json list = Json::array();
  for (const TradeAccount& account : user.accounts) {
    Json item = Json::object();
    item["accountNo"] = utf8(account.accountNo);
    item["accountType"] = "3";
    // The trade login is one flag for the whole session, so all listed accounts show the same
    // status: "1" once logged in, "2" before.
    item["statusStr"] = session.tradeLoggedIn ? "已登录" : "未登录";
    item["status"] = session.tradeLoggedIn ? "1" : "2";
    list.push_back(std::move(item));
  }
  Json info = Json::object();
  info["list"] = std::move(list);
  info["token"] = utf8(session.token);
  info["realName"] = utf8(user.realName);
  info["userId"] = user.userId;
  info["futuresUserID"] = user.futuresUserId;
  // The address and the phone number each go out twice: masked in mailNo and mobileNo, in full in
  // mail and mobile.
  info["mailNo"] = utf8(maskedEmail(user.email));
  info["mobile"] = utf8(user.mobile);
  info["mobileNo"] = utf8(masked(user.mobile, 3, 4));
  info["mobileType"] = utf8(user.mobileType);
  info["riskAuthState"] = utf8(user.riskAuthState);
  info["examineStatus"] = utf8(user.examineStatus);
  info["mail"] = utf8(user.email);
  info["male"] = utf8(user.male);
  info["grantLoginState"] = user.grantLoginState;
  info["organUserType"] = user.organUserType;
  info["rqstate"] = user.rqstate;
  info["annualState"] = user.annualState;
  info["annualMark"] = utf8(user.annualMark);
  info["state"] = user.state;
  info["algorithmState"] = user.algorithmState;
  return info;
}

// Builds the data for both kinds of trading login. The expireRemind, expireDate and applyId values
// are those remindersControl() sets on the first account, so they show up at the next trading
// login.
Json AccountApi::accountLoginInfo(const User& user, const TradeAccount& account, const Session& session) const {
  Json info = Json::object();
  info["token"] = utf8(session.token);
  // The type is a number here, while loginInfo() sends accountType as the text "3".
  info["type"] = 3;
  info["futuresUserId"] = user.futuresUserId;
  info["accountNo"] = utf8(account.accountNo);
  info["followNo"] = account.followNo;
  info["accountCate"] = account.accountCate;
  info["applyId"] = account.applyId;
  info["expireRemind"] = account.expireRemind;
  info["expireDate"] = utf8(account.expireDate);
  return info;
}

ApiReply AccountApi::sendCode(const ApiRequest& request) {
  const QString email = request.text("email").trimmed();
  if (!isEmail(email)) return failed(request.say("邮箱格式不正确", "Invalid e-mail address"));
  // A registered address gets its sign-in and settings code. An address
  // nobody owns gets one only from a signed-in user, to prove it as that
  // user's new address; asked for by anyone else it is answered alike but
  // mailed nothing, so the answer tells no address apart and a stranger
  // cannot have mail sent to any address at will.
  // A signed-in client asking is counted, whatever the address.
  CodePurpose purpose = CodePurpose::Account;
  qint64 userId = 0;
  // A missing session is no refusal here, because a sign-in code has to be requested before any
  // session exists.
  const Session* session = authenticate(request);
  if (const User* owner = accounts_.userByEmail(email)) {
    userId = owner->userId;
  } else if (session) {
    purpose = CodePurpose::NewAddress;
    userId = session->userId;
  }
  // The last argument names the signed-in user who asks, or 0 for nobody. TooSoon is the only
  // outcome with an answer of its own; the rest get the success reply below, including the case
  // where nothing is mailed.
  if (accounts_.mailCode(email, purpose, userId, session ? session->userId : 0) == CodeSend::TooSoon)
    return codeSentTooSoon(request);
  return businessOk(nullptr, request.say("验证码已发送", "The verification code has been sent"));
}

// The captcha field has two meanings: the mailed code for login type 1 and the password for type
// 2. The password is handed to the check as received, without hashing it here.
ApiReply AccountApi::emailLogin(const ApiRequest& request) {
  const QString email = request.text("email").trimmed();
  const auto loginType = request.integer("login_type");
  const QString captcha = request.text("captcha");
  if (!isEmail(email)) return failed(request.say("邮箱格式不正确", "Invalid e-mail address"));
  User* user = nullptr;
  // A missing login_type equals neither 1 nor 2 and ends in the refusal of the last branch.
  if (loginType == 1) {
    if (auto refusal = checkCode(request, email, captcha)) return *refusal;
    user = accounts_.userByEmail(email);
  } else if (loginType == 2) {
    user = accounts_.userByEmail(email);
    // One answer for an unknown address and a wrong password, the fifth and
    // the lock after it too, so addresses cannot be probed.
    const PasswordCheck check = user ? accounts_.checkLoginPassword(*user, captcha) : accounts_.checkUnownedAddress(email);
    if (check == PasswordCheck::Locked) return passwordLocked(request);
    if (check == PasswordCheck::Wrong) return failed(request.say("邮箱或密码错误", "Wrong e-mail address or password"));
  } else {
    return failed(request.say("登录方式不正确", "Unknown login type"));
  }
  // The user must be set by now. With a code, checkCode() has proved an owner; with a password,
  // this relies on checkUnownedAddress() not answering Ok, since user is null in that case.
  Session& session = accounts_.openSession(user->userId);
  return businessOk(loginInfo(*user, session), request.say("登录成功", "Signed in"));
}

// The new password is compared and tested before the code is looked at, so a typing slip is
// answered without using the code. It has to arrive as plain text, because its length and
// characters are tested before it is hashed.
ApiReply AccountApi::resetLoginPassword(const ApiRequest& request) {
  const QString email = request.text("email").trimmed();
  const QString password = request.text("passwd");
  if (password != request.text("retPasswd"))
    return failed(request.say("两次输入的密码不一致", "The passwords do not match"));
  if (!isLoginPassword(password))
    return failed(request.say("密码须为6-20位字母和数字组合", "The password needs 6 to 20 characters with letters and digits"));
  if (auto refusal = checkCode(request, email, request.text("code"))) return *refusal;
  // Not null, since checkCode() has just found an owner for this address.
  User* user = accounts_.userByEmail(email);
  user->loginPasswordMd5 = Accounts::md5(password);
  return businessOk(nullptr, request.say("密码重置成功", "The password has been reset"));
}

ApiReply AccountApi::resetTradePassword(const ApiRequest& request) {
  const QString email = request.text("mail").trimmed();
  const QString password = request.text("passwd");
  if (password != request.text("retPasswd"))
    return failed(request.say("两次输入的密码不一致", "The passwords do not match"));
  if (!isTradePassword(password)) return failed(request.say("交易密码须为6位数字", "The trading password needs six digits"));
  if (auto refusal = checkCode(request, email, request.text("code"))) return *refusal;
  User* user = accounts_.userByEmail(email);
  // The account is searched among those of the address's owner, so another user's account number
  // is answered as not existing.
  TradeAccount* account = user ? user->account(request.text("account").trimmed()) : nullptr;
  if (!account) return failed(request.say("交易账号不存在", "No such trading account"));
  account->tradePasswordMd5 = Accounts::md5(password);
  return businessOk(nullptr, request.say("交易密码重置成功", "The trading password has been reset"));
}

ApiReply AccountApi::appVersion(const ApiRequest& request) {
  // A client that sends no version number is taken to be up to date. With 10 on offer, version 9
  // gets hasNewVersion "1", while 10 or no number gets "0".
  const qint64 clientVersion = request.integer("versionNo").value_or(offer_.versionNo);
  Json version = Json::object();
  version["hasNewVersion"] = clientVersion < offer_.versionNo ? "1" : "0";
  version["versionName"] = utf8(offer_.versionName);
  version["versionNo"] = offer_.versionNo;
  version["forceUpdate"] = utf8(offer_.forceUpdate);
  version["url"] = utf8(offer_.url);
  return businessOk(version, request.say("成功", "success"));
}

// Changes what appVersion() offers from the next call on. Fields that are left out keep their
// values, and a versionNo that gives no integer is passed over without an error.
ApiReply AccountApi::versionControl(const ApiRequest& request) {
  if (const auto number = request.integer("versionNo")) offer_.versionNo = *number;
  if (request.has("versionName")) offer_.versionName = request.text("versionName");
  if (request.has("forceUpdate")) offer_.forceUpdate = request.text("forceUpdate");
  if (request.has("url")) offer_.url = request.text("url");
  return ApiReply::json(Json{{"ok", true}});
}

ApiReply AccountApi::tradeAccountLogin(const ApiRequest& request, Session& session) {
  User* user = accounts_.user(session.userId);
  // A missing type differs from 3 as well and is refused.
  if (request.integer("type") != 3) return failed(request.say("账号类型不正确", "Unknown account type"));
  TradeAccount* account = user ? user->account(request.text("account").trimmed()) : nullptr;
  // An account number the user does not have is answered like a wrong password. The null test must
  // come first, as the check dereferences both user and account.
  const PasswordCheck check = account ? accounts_.checkTradePassword(*user, *account, request.text("pwd")) : PasswordCheck::Wrong;
  if (check == PasswordCheck::Locked) return passwordLocked(request);
  if (check == PasswordCheck::Wrong) return failed(request.say("交易账号或密码错误", "Wrong trading account or password"));
  // The flag belongs to the session, not to the user, so the same user's other sessions keep their
  // own trade-login state.
  session.tradeLoggedIn = true;
  return businessOk(accountLoginInfo(*user, *account, session), request.say("登录成功", "Signed in"));
}

// Logs in to the first trading account without asking for its password. The permission comes from
// grantLogin(), which did ask for it, and ends with revokeLogin().
ApiReply AccountApi::authorisedLogin(const ApiRequest& request, Session& session) {
  User* user = accounts_.user(session.userId);
  if (!user || user->grantLoginState != 1 || user->accounts.isEmpty())
    return failed(request.say("未授权自动登录交易账号", "Automatic trading-account login is not authorised"));
  session.tradeLoggedIn = true;
  return businessOk(accountLoginInfo(*user, user->accounts.first(), session), request.say("登录成功", "Signed in"));
}

ApiReply AccountApi::userInfo(const ApiRequest& request, Session& session) {
  User* user = accounts_.user(session.userId);
  // A session whose user no longer exists is answered like an expired one.
  if (!user) return sessionInvalid(request);
  return businessOk(loginInfo(*user, session), request.say("成功", "success"));
}

ApiReply AccountApi::modifyEmail(const ApiRequest& request, Session& session) {
  User* user = accounts_.user(session.userId);
  if (auto refusal = refuseFrozen(request, *user)) return *refusal;
  const QString email = request.text("mail").trimmed();
  if (!isEmail(email)) return failed(request.say("邮箱格式不正确", "Invalid e-mail address"));
  // The purposes used below mirror sendCode(): an owned address gets an Account code, and an
  // unowned one gets a NewAddress code filed under the signed-in user. Asking for the other
  // purpose, or with another user's id, would look for a code that was not mailed. A change to
  // either function has to be matched in the other.
  if (accounts_.emailTaken(email, session.userId))
    return failed(request.say("该邮箱已被使用", "This e-mail address is already in use"));
  // The code proves the new address: one mailed to it for this user's change.
  const CodeCheck check = accounts_.userByEmail(email)
                              ? accounts_.useCode(email, CodePurpose::Account, session.userId, request.text("code"))
                              : accounts_.useCode(email, CodePurpose::NewAddress, session.userId, request.text("code"));
  if (auto refusal = codeRefusal(request, check)) return *refusal;
  user->email = email;
  return businessOk(nullptr, request.say("邮箱修改成功", "The e-mail address has been changed"));
}

ApiReply AccountApi::modifyMobile(const ApiRequest& request, Session& session) {
  User* user = accounts_.user(session.userId);
  if (auto refusal = refuseFrozen(request, *user)) return *refusal;
  // Takes 5 to 15 digits without spaces or a plus sign, so "+4412345" is refused. The area code
  // travels in its own field and is only checked for being present.
  static const QRegularExpression digits(QStringLiteral("^[0-9]{5,15}$"));
  const QString mobile = request.text("mobile").trimmed();
  const QString areaCode = request.text("mobileType").trimmed();
  if (!digits.match(mobile).hasMatch()) return failed(request.say("手机号格式不正确", "Invalid phone number"));
  if (areaCode.isEmpty()) return failed(request.say("请选择区号", "Please choose an area code"));
  // The code goes to the user's own address.
  if (auto refusal = checkCode(request, user->email, request.text("code"))) return *refusal;
  // The number and its area code are replaced together, and only once the code has been accepted.
  user->mobile = mobile;
  user->mobileType = areaCode;
  return businessOk(nullptr, request.say("手机号修改成功", "The phone number has been changed"));
}

ApiReply AccountApi::modifyLoginPassword(const ApiRequest& request, Session& session) {
  User* user = accounts_.user(session.userId);
  const QString password = request.text("newPwd");
  // The old password is hashed here before the check, whereas emailLogin() passes on its field as
  // received. It is checked before the new one is looked at, so a wrong old password is reported
  // first.
  switch (accounts_.checkLoginPassword(*user, Accounts::md5(request.text("oldPwd")))) {
    case PasswordCheck::Ok: break;
    case PasswordCheck::Locked: return passwordLocked(request);
    case PasswordCheck::Wrong: return failed(request.say("原密码错误", "The current password is wrong"));
  }
  if (password != request.text("repeatNewPwd"))
    return failed(request.say("两次输入的密码不一致", "The passwords do not match"));
  if (!isLoginPassword(password))
    return failed(request.say("密码须为6-20位字母和数字组合", "The password needs 6 to 20 characters with letters and digits"));
  user->loginPasswordMd5 = Accounts::md5(password);
  return businessOk(nullptr, request.say("密码修改成功", "The password has been changed"));
}

ApiReply AccountApi::modifyTradePassword(const ApiRequest& request, Session& session) {
  User* user = accounts_.user(session.userId);
  // Only the signed-in user's own accounts are searched, and the result must be tested for null
  // before the password check dereferences it.
  TradeAccount* account = user->account(request.text("accountNo").trimmed());
  const QString password = request.text("newPwd");
  if (!account) return failed(request.say("交易账号不存在", "No such trading account"));
  // Hashed here, unlike the pwd field in tradeAccountLogin() and checkFirstTradePassword(), which
  // is passed on as received.
  switch (accounts_.checkTradePassword(*user, *account, Accounts::md5(request.text("oldPwd")))) {
    case PasswordCheck::Ok: break;
    case PasswordCheck::Locked: return passwordLocked(request);
    case PasswordCheck::Wrong: return failed(request.say("原交易密码错误", "The current trading password is wrong"));
  }
  if (password != request.text("repeatNewPwd"))
    return failed(request.say("两次输入的密码不一致", "The passwords do not match"));
  if (!isTradePassword(password)) return failed(request.say("交易密码须为6位数字", "The trading password needs six digits"));
  // Only the named account gets the new password; the user's other accounts keep theirs.
  account->tradePasswordMd5 = Accounts::md5(password);
  return businessOk(nullptr, request.say("交易密码修改成功", "The trading password has been changed"));
}

ApiReply AccountApi::grantLogin(const ApiRequest& request, Session& session) {
  User* user = accounts_.user(session.userId);
  if (auto refusal = refuseFrozen(request, *user)) return *refusal;
  // The trading password is asked for now because authorisedLogin() will not ask for it later.
  if (auto refusal = checkFirstTradePassword(request, *user)) return *refusal;
  user->grantLoginState = 1;
  return businessOk(nullptr, request.say("授权成功", "Authorised"));
}

ApiReply AccountApi::revokeLogin(const ApiRequest& request, Session& session) {
  User* user = accounts_.user(session.userId);
  if (auto refusal = refuseFrozen(request, *user)) return *refusal;
  if (auto refusal = checkFirstTradePassword(request, *user)) return *refusal;
  // Later authorisedLogin() calls are refused from here on; a session that is already logged in
  // for trading keeps its flag.
  user->grantLoginState = kGrantRevoked;
  return businessOk(nullptr, request.say("已取消授权", "Authorisation revoked"));
}

ApiReply AccountApi::algorithmSwitch(const ApiRequest& request, Session& session) {
  User* user = accounts_.user(session.userId);
  if (auto refusal = refuseFrozen(request, *user)) return *refusal;
  // Tested before the requested status, so a disabled account gets this answer whatever it asks
  // for.
  if (user->algorithmState == kAlgorithmDisabled)
    return failed(request.say("算法交易已禁用", "Algorithmic trading is disabled for this account"));
  const auto status = request.integer("status");
  // A missing status equals neither value and is refused too, so status holds 1 or 2 when it is
  // dereferenced below.
  if (status != kAlgorithmOn && status != kAlgorithmOff) return failed(request.say("参数错误", "Invalid status"));
  user->algorithmState = int(*status);
  return businessOk(nullptr, request.say(status == kAlgorithmOn ? "算法交易已开启" : "算法交易已关闭",
                                         status == kAlgorithmOn ? "Algorithmic trading is on" : "Algorithmic trading is off"));
}

ApiReply AccountApi::closeUser(const ApiRequest& request, Session& session) {
  User* user = accounts_.user(session.userId);
  // This has to come before refuseFrozen(): the first request freezes the account itself, so a
  // repeated one would otherwise be answered as frozen and not as already received.
  if (user->closeRequested)
    return failed(request.say("销户申请已提交，请勿重复提交", "The request to close the account has been received already"));
  if (auto refusal = refuseFrozen(request, *user)) return *refusal;
  if (user->organUserType == kOrganisationUser)
    return failed(request.say("机构账户请联系客服销户", "Please contact us to close an institution's account"));
  // The account is frozen at once and the session ends; the closing itself
  // follows on paper.
  user->closeRequested = true;
  user->state = kFrozenState;
  // Ends only the session that made the request. Other sessions of this user meet the frozen state
  // in the handlers that call refuseFrozen(). The session reference is not used after this call.
  accounts_.closeSession(session.token);
  return businessOk(nullptr, request.say("销户申请已提交", "Your request to close the account has been received"));
}

ApiReply AccountApi::logout(const ApiRequest& request, Session& session) {
  // Closes the session of this token only; the user's other sessions are not touched.
  accounts_.closeSession(session.token);
  return businessOk(nullptr, request.say("已退出登录", "Signed out"));
}

ApiReply AccountApi::remindersControl(const ApiRequest& request) {
  const auto refuse = [](const char* error) { return ApiReply::json(Json{{"ok", false}, {"error", error}}, 400); };
  // Without a userId the call is about the demo user.
  User* user = accounts_.user(request.integer("userId").value_or(kDemoUserId));
  if (!user) return ApiReply::json(Json{{"ok", false}, {"error", "no such user"}}, 404);
  // These three fields belong to a trading account, while annualState and annualMark belong to the
  // user. A user without accounts can therefore still be given the annual fields, but none of
  // these.
  const bool forAccount = request.has("expireRemind") || request.has("expireDate") || request.has("applyId");
  if (forAccount && user->accounts.isEmpty()) return refuse("the user has no trading account");
  // All integers are tested before the first write, so a request with a good annualState and a bad
  // applyId changes nothing. It also means the dereferences below have a value.
  for (const char* key : {"annualState", "expireRemind", "applyId"})
    if (request.has(key) && !request.integer(key)) return refuse("annualState, expireRemind and applyId are integers");
  if (request.has("annualState")) user->annualState = int(*request.integer("annualState"));
  if (request.has("annualMark")) user->annualMark = request.text("annualMark");
  if (forAccount) {
    // Only the first account is changed, the same one authorisedLogin() reports.
    TradeAccount& account = user->accounts.first();
    if (request.has("expireRemind")) account.expireRemind = int(*request.integer("expireRemind"));
    if (request.has("expireDate")) account.expireDate = request.text("expireDate");
    if (request.has("applyId")) account.applyId = int(*request.integer("applyId"));
  }
  return ApiReply::json(Json{{"ok", true}});
}

ApiReply AccountApi::userControl(const ApiRequest& request) {
  User* user = accounts_.user(request.integer("userId").value_or(kDemoUserId));
  if (!user) return ApiReply::json(Json{{"ok", false}, {"error", "no such user"}}, 404);
  // Tested as a group before any field is written, so a refused request leaves the user as it was.
  for (const char* key : {"state", "organUserType", "algorithmState", "grantLoginState"})
    if (request.has(key) && !request.integer(key))
      return ApiReply::json(Json{{"ok", false}, {"error", "state, organUserType, algorithmState and grantLoginState are integers"}}, 400);
  // The numbers are stored without a range check and steer the other handlers: state 2 freezes the
  // user, organUserType 1 stops closeUser(), algorithmState 3 blocks the switch and
  // grantLoginState 1 allows authorisedLogin(). Lifting the frozen state does not clear
  // closeRequested, so a new closing request is still answered as already received.
  if (request.has("state")) user->state = int(*request.integer("state"));
  if (request.has("organUserType")) user->organUserType = int(*request.integer("organUserType"));
  if (request.has("algorithmState")) user->algorithmState = int(*request.integer("algorithmState"));
  if (request.has("grantLoginState")) user->grantLoginState = int(*request.integer("grantLoginState"));
  if (request.has("male")) user->male = request.text("male");
  return ApiReply::json(Json{{"ok", true}});
}

ApiReply AccountApi::subscription(const ApiRequest& request, Session& session) {
  const User* user = accounts_.user(session.userId);
  Json level = Json::object();
  level["userType"] = user->userType;
  level["open"] = user->subscription;
  // This reply is put together by hand instead of through businessOk(), with its code as the text
  // "0".
  Json reply = Json::object();
  reply["code"] = "0";
  reply["data"] = std::move(level);
  reply["msg"] = utf8(request.say("成功", "success"));
  return ApiReply::json(reply);
}

}  // namespace sandbox
