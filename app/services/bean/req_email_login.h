// The e-mail sign-in request, by a mailed code or by the login password.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct ReqEmailLogin {
  // 1: `captcha` is the code mailed to `email`; 2: it is the password's MD5.
  static constexpr int kByCode = 1;
  static constexpr int kByPassword = 2;

  std::optional<QString> email;
  std::optional<int> loginType;
  std::optional<QString> captcha;
  // Never set by this client; the server gets null.
  std::optional<QString> entryPoint;

  // Built the moment the request goes out, so the typed password is digested
  // once and never kept.
  static ReqEmailLogin byCode(const QString& email, const QString& mailedCode);
  static ReqEmailLogin byPassword(const QString& email, const QString& password);

  template <class V>
  void fields(V& v) {
    v.text("email", email);
    v.integer("login_type", loginType);
    v.text("captcha", captcha);
    v.text("entry_point", entryPoint);
  }
  JSON_REQUEST_RECORD(ReqEmailLogin)
};
