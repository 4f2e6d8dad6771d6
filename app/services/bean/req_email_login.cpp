/*
 * Builds both sign-in forms. They share the captcha field, so loginType must match what was put
 * there: the mailed code unchanged, or the password's digest.
 */
#include "services/bean/req_email_login.h"

#include "common/tool/td_utils.h"

ReqEmailLogin ReqEmailLogin::byCode(const QString& email, const QString& mailedCode) {
  ReqEmailLogin req;
  req.email = email;
  req.loginType = kByCode;
  req.captcha = mailedCode;
  return req;
}

ReqEmailLogin ReqEmailLogin::byPassword(const QString& email, const QString& password) {
  ReqEmailLogin req;
  req.email = email;
  req.loginType = kByPassword;
  req.captcha = TdUtils::stringMD5(password);
  return req;
}
