// Handlers of sign-in, user settings, the version query, the mailed codes
// and the quote subscription level.
#pragma once

#include "accounts.h"
#include "api_types.h"

namespace sandbox {

// The refusal of a code asked for again within the resend pause.
ApiReply codeSentTooSoon(const ApiRequest& request);
// The refusal of a code that did not pass, or nothing when it did.
std::optional<ApiReply> codeRefusal(const ApiRequest& request, CodeCheck check);

class AccountApi {
 public:
  explicit AccountApi(Accounts& accounts) : accounts_(accounts) {}

  // The session of a request's token, or nothing when the token is missing,
  // unknown or belongs to another user than the request's uid.
  Session* authenticate(const ApiRequest& request);
  static ApiReply sessionInvalid(const ApiRequest& request);

  // Open paths.
  ApiReply sendCode(const ApiRequest& request);
  ApiReply emailLogin(const ApiRequest& request);
  ApiReply resetLoginPassword(const ApiRequest& request);
  ApiReply resetTradePassword(const ApiRequest& request);
  ApiReply appVersion(const ApiRequest& request);

  // Paths of a signed-in user.
  ApiReply tradeAccountLogin(const ApiRequest& request, Session& session);
  ApiReply authorisedLogin(const ApiRequest& request, Session& session);
  ApiReply userInfo(const ApiRequest& request, Session& session);
  ApiReply modifyEmail(const ApiRequest& request, Session& session);
  ApiReply modifyMobile(const ApiRequest& request, Session& session);
  ApiReply modifyLoginPassword(const ApiRequest& request, Session& session);
  ApiReply modifyTradePassword(const ApiRequest& request, Session& session);
  ApiReply grantLogin(const ApiRequest& request, Session& session);
  ApiReply revokeLogin(const ApiRequest& request, Session& session);
  ApiReply algorithmSwitch(const ApiRequest& request, Session& session);
  ApiReply closeUser(const ApiRequest& request, Session& session);
  ApiReply logout(const ApiRequest& request, Session& session);
  ApiReply subscription(const ApiRequest& request, Session& session);

  // Test control: what the next replies report of the annual review (the
  // user's annualState and annualMark) and of the financing expiry (the
  // first trading account's expireRemind, expireDate and applyId). Only the
  // keys given change; userId defaults to the demo user.
  ApiReply remindersControl(const ApiRequest& request);
  // Test control: the user's state (2 frozen), organUserType,
  // algorithmState (3 disabled), grantLoginState and male. Only the keys
  // given change; userId defaults to the demo user.
  ApiReply userControl(const ApiRequest& request);

  // The build the server offers; a client with a lower versionNo is told of it.
  static constexpr int kLatestVersionNo = 10002;

  // Test control: {versionNo?, versionName?, forceUpdate?, url?} of the build
  // offered from now on; a versionNo above the client's makes the version
  // query offer it. Back to the defaults with resetVersionOffer().
  ApiReply versionControl(const ApiRequest& request);
  void resetVersionOffer() { offer_ = VersionOffer{}; }

 private:
  // {list, token, realName, userId, ...} of the signed-in user.
  Json loginInfo(const User& user, const Session& session) const;
  Json accountLoginInfo(const User& user, const TradeAccount& account, const Session& session) const;
  // The reply to a failed check of a registered address's own code (sign-in,
  // password resets, settings), or nothing when the code is good.
  std::optional<ApiReply> checkCode(const ApiRequest& request, const QString& email, const QString& code);
  // The refusal of a wrong or locked trading password of the user's first
  // account (the one automatic login serves), or nothing when it is right.
  std::optional<ApiReply> checkFirstTradePassword(const ApiRequest& request, const User& user);
  // The refusal a frozen account gets for a change of its settings, or
  // nothing.
  static std::optional<ApiReply> refuseFrozen(const ApiRequest& request, const User& user);

  struct VersionOffer {
    qint64 versionNo = kLatestVersionNo;
    QString versionName = QStringLiteral("1.0.0");
    QString forceUpdate = QStringLiteral("0");
    QString url;
  };

  Accounts& accounts_;
  VersionOffer offer_;
};

}  // namespace sandbox
