/*
 * Puts the password's MD5 digest, not the typed text, into the login request.
 */
#include "services/bean/req_account_login.h"

#include "common/tool/td_utils.h"

ReqAccountLogin ReqAccountLogin::withPassword(const QString& account, const QString& tradingPassword) {
  ReqAccountLogin req;
  req.account = account;
  req.pwd = TdUtils::stringMD5(tradingPassword);
  return req;
}
