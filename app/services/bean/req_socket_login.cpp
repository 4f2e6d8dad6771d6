/*
 * Encodes the message that presents the user's id and token to the trade socket.
 */
#include "services/bean/req_socket_login.h"

#include "services/protobuf/OmsTradeApi.pb.h"
#include "utils/socket/byte_utils.h"

LoginSendData::LoginSendData(QString token, qint64 userId) : token_(std::move(token)), userId_(userId) {}

std::optional<QByteArray> LoginSendData::parse() const {
  ConnRequest request;
  request.set_clientid(userId_);
  request.set_mode(1);
  // toStdString() gives the token's UTF-8 bytes, the form a protobuf string field takes.
  request.set_token(token_.toStdString());
  return ByteUtils::packageData(SYS_OP_INIT, &request);
}

QString LoginSendData::toString() const {
  return QStringLiteral("LoginSendData{userId: %1}").arg(userId_);
}
