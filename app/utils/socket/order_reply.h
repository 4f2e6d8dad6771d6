// The trade server's answer to an order or a cancel: the OrderResp after the
// 16-byte header, decoded once, where the reply arrives, so that the screens
// that sent the request never read protobuf themselves.
#pragma once

#include <QByteArrayView>
#include <QString>

struct OrderReply {
  // errorCode of the answer the socket makes itself when no reply came (no
  // connection, the connection was lost, or the reply time-out passed);
  // servers answer 0 or a positive code.
  static constexpr qint32 kNoReply = -1;

  // False when the body was not an OrderResp; errorCode is then kNoReply and
  // errorMsg empty, so a sender that only reads errorCode counts it refused.
  bool readable = true;
  qint64 msgId = 0;
  qint64 orderId = 0;  // the order the server booked or cancelled
  qint32 errorCode = 0;
  QString errorMsg;

  bool accepted() const { return readable && errorCode == 0; }
  // True for the answer made by noReply().
  bool isNoReply() const { return readable && errorCode == kNoReply; }

  // The reply in a frame of 16-byte header and OrderResp body.
  static OrderReply fromFrame(QByteArrayView frame);
  // The socket's own answer to the request carrying `msgId` when no reply
  // came, worded as the network failure.
  static OrderReply noReply(qint64 msgId);
};
