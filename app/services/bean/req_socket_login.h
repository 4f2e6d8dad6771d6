// Logs the trade socket in with the sign-in token.
#pragma once

#include <QString>

#include "utils/socket/interface.h"

class LoginSendData : public ISendable {
 public:
  LoginSendData(QString token, qint64 userId);

  // Type SYS_OP_INIT with a ConnRequest {clientId = userId, mode = 1, token}.
  std::optional<QByteArray> parse() const override;
  // Names the user id; the token never appears.
  QString toString() const override;

  const QString& token() const { return token_; }
  qint64 userId() const { return userId_; }

 private:
  QString token_;
  qint64 userId_;
};
