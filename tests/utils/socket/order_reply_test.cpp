/*
 * Pins down how an order reply is read from a frame, from bytes that cannot be parsed, and from
 * the answer the socket makes up itself, so that a refusal, garbage and a network failure stay
 * distinguishable.
 */
#include "utils/socket/order_reply.h"

#include <gtest/gtest.h>

#include "services/protobuf/OmsTradeApi.pb.h"
#include "utils/socket/byte_utils.h"

namespace {

QByteArray replyFrame(qint64 msgId, qint64 orderId, qint32 errorCode, const std::string& errorMsg) {
  OrderResp reply;
  reply.set_msgid(msgId);
  reply.set_orderid(orderId);
  reply.set_errorcode(errorCode);
  reply.set_errormsg(errorMsg);
  return *ByteUtils::packageData(ST_OP_CANCEL, &reply);
}

TEST(OrderReply, AReplyFrameDecodesIntoEveryField) {
  const OrderReply accepted = OrderReply::fromFrame(replyFrame(7, 70000009, 0, ""));
  EXPECT_TRUE(accepted.readable);
  EXPECT_TRUE(accepted.accepted());
  EXPECT_EQ(accepted.msgId, 7);
  EXPECT_EQ(accepted.orderId, 70000009);

  const OrderReply refused = OrderReply::fromFrame(replyFrame(8, 0, 2008, "可卖数量不足"));
  EXPECT_FALSE(refused.accepted());
  EXPECT_FALSE(refused.isNoReply());
  EXPECT_EQ(refused.errorCode, 2008);
  EXPECT_EQ(refused.errorMsg, QStringLiteral("可卖数量不足"));
}

TEST(OrderReply, AnUnreadableBodyCountsAsRefusedWithoutAMessage) {
  // Each 0xff has the varint continuation bit set, so the body ends inside a field tag and
  // protobuf parsing fails.
  const QByteArray garbled = *ByteUtils::tradeFrame(ST_OP_ORDER, QByteArray("\xff\xff\xff", 3));
  // left(15) stops one byte short of the 16-byte header, leaving no body.
  for (const QByteArray& frame : {garbled, replyFrame(1, 2, 0, "").left(15), QByteArray()}) {
    const OrderReply reply = OrderReply::fromFrame(frame);
    EXPECT_FALSE(reply.readable);
    EXPECT_FALSE(reply.accepted());
    EXPECT_FALSE(reply.isNoReply());  // not the socket's own answer
    // Callers that test only errorCode must still count this as a refusal.
    EXPECT_NE(reply.errorCode, 0);
    EXPECT_TRUE(reply.errorMsg.isEmpty());
  }
}

TEST(OrderReply, TheSocketsOwnAnswerNamesTheRequestAndTheNetwork) {
  // No frame exists here, so the msgId passed in identifies the request.
  const OrderReply reply = OrderReply::noReply(31);
  EXPECT_TRUE(reply.isNoReply());
  EXPECT_FALSE(reply.accepted());
  EXPECT_EQ(reply.msgId, 31);
  EXPECT_EQ(reply.errorMsg, QStringLiteral("服务请求失败（网络异常）"));
}

}  // namespace
