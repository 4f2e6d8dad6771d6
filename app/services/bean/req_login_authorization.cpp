/*
 * Fills the request with the trading password's MD5 digest instead of its text.
 */
#include "services/bean/req_login_authorization.h"

#include "common/tool/td_utils.h"

ReqLoginAuthorization ReqLoginAuthorization::withPassword(const QString& tradingPassword) {
  ReqLoginAuthorization req;
  req.pwd = TdUtils::stringMD5(tradingPassword);
  return req;
}
