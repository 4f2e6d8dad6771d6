/*
 * Checks the exact bytes that ByteUtils and the two message builders put on the wire, and that a
 * trade body can be read back. A trade frame is a 16-byte header and a body: big-endian length in
 * bytes 0-1, type in byte 2, zeros up to byte 11, CRC32 of the body in bytes 12-15. A market frame
 * has an 8-byte header with its length in bytes 4-7. Builders return an empty optional when a
 * value does not fit, so tests assert the result before dereferencing it.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "services/bean/mq_socket_sub.h"
#include "services/bean/req_socket_heart.h"
#include "services/protobuf/HqMsg.pb.h"
#include "services/protobuf/OmsTradeApi.pb.h"
#include "utils/common/crc32.h"
#include "utils/socket/byte_utils.h"

namespace {

// Does no bounds check: the caller must make sure that four bytes exist from `at`.
quint32 be32(const QByteArray& a, int at) {
  return qFromBigEndian<quint32>(a.constData() + at);
}

}  // namespace

TEST(ByteUtils, HeartbeatIsTheBareSixteenByteHeader) {
  const auto frame = PulseData().parse();
  ASSERT_TRUE(frame);
  QByteArray expected(16, '\0');
  // 0x99 is type 153. With no body, the length and the check field both stay zero.
  expected[2] = char(0x99);
  EXPECT_EQ(frame->toHex(' '), expected.toHex(' '));
}

TEST(ByteUtils, TradeFrameLayoutIsByteExact) {
  OrderResp message;
  message.set_errorcode(7);
  message.set_errormsg("x");
  const auto frame = ByteUtils::packageData(ST_OP_ORDER, &message);
  ASSERT_TRUE(frame);
  const QByteArray body = QByteArray::fromStdString(message.SerializeAsString());
  ASSERT_EQ(frame->size(), 16 + body.size());
  EXPECT_EQ(quint8((*frame)[0]), 0);
  EXPECT_EQ(quint8((*frame)[1]), body.size());
  EXPECT_EQ(quint8((*frame)[2]), 12);
  EXPECT_EQ(quint8((*frame)[3]), 0);
  EXPECT_EQ(frame->mid(4, 8), QByteArray(8, '\0'));
  EXPECT_EQ(be32(*frame, 12), CRC32::ofBytes(body));
  EXPECT_EQ(frame->mid(16), body);
}

TEST(ByteUtils, BodyCheckCoversTheBodyOnly) {
  // The literal is split because a hex escape takes every hex digit that follows, so "\x03abc"
  // would be read as one escape.
  const QByteArray body("\x08\x01\x12\x03" "abc", 7);
  const auto a = ByteUtils::tradeFrame(12, body);
  const auto b = ByteUtils::tradeFrame(13, body);
  ASSERT_TRUE(a && b);
  EXPECT_NE((*a)[2], (*b)[2]);
  EXPECT_EQ(a->mid(12, 4), b->mid(12, 4));
  EXPECT_EQ(be32(*a, 12), CRC32::ofBytes(body));
}

TEST(ByteUtils, LengthFieldBoundariesOfTheTradeFrame) {
  const auto longest = ByteUtils::tradeFrame(1, QByteArray(32767, 'a'));
  ASSERT_TRUE(longest);
  EXPECT_EQ(quint8((*longest)[0]), 0x7F);
  EXPECT_EQ(quint8((*longest)[1]), 0xFF);
  // One byte more would read back as a negative length: refused, never truncated.
  EXPECT_FALSE(ByteUtils::tradeFrame(1, QByteArray(32768, 'a')));
  // Cut to 16 bits, 65539 would become 3 and look valid, so the full size has to be checked before
  // narrowing.
  EXPECT_FALSE(ByteUtils::tradeFrame(1, QByteArray(65536 + 3, 'a')));
  OrderResp big;
  big.set_errormsg(std::string(40000, 'z'));
  EXPECT_FALSE(ByteUtils::packageData(ST_OP_ORDER, &big));
}

TEST(ByteUtils, ATradeBodyDecodesFromItsWholeFrameOnly) {
  OrderResp sent;
  sent.set_msgid(42);
  sent.set_errorcode(3);
  sent.set_errormsg("拒绝");
  const auto frame = ByteUtils::packageData(ST_OP_ORDER, &sent);
  ASSERT_TRUE(frame);
  OrderResp read;
  ASSERT_TRUE(ByteUtils::decodeTradeBody(*frame, read));
  EXPECT_EQ(read.msgid(), 42);
  EXPECT_EQ(read.errorcode(), 3);
  EXPECT_EQ(read.errormsg(), "拒绝");
  // A frame cut inside its header has no body to read, and a body that is
  // not the message is refused.
  EXPECT_FALSE(ByteUtils::decodeTradeBody(frame->left(15), read));
  EXPECT_FALSE(ByteUtils::decodeTradeBody(QByteArray(), read));
  // Three 0xFF bytes are a varint that never ends, so the protobuf parse fails although the frame
  // itself is well formed.
  EXPECT_FALSE(ByteUtils::decodeTradeBody(*ByteUtils::tradeFrame(ST_OP_ORDER, QByteArray("\xff\xff\xff", 3)), read));
}

TEST(ByteUtils, TypeOutsideAByteIsRefused) {
  EXPECT_TRUE(ByteUtils::tradeFrame(255, {}));
  EXPECT_TRUE(ByteUtils::tradeFrame(0, {}));
  // Narrowed to a byte, 256 would turn into type 0 and -1 into 255, both of which are accepted
  // above.
  EXPECT_FALSE(ByteUtils::tradeFrame(256, {}));
  EXPECT_FALSE(ByteUtils::tradeFrame(-1, {}));
}

TEST(ByteUtils, MarketFrameHeaderIsZeroThenLength) {
  for (const QStringList& keys : {QStringList{}, QStringList{"000001_XSHG", "00700_XHKG"}}) {
    const auto frame = MQSubscribe(keys, 1, 1).parse();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->left(4), QByteArray(4, '\0'));
    EXPECT_EQ(be32(*frame, 4), quint32(frame->size() - 8));
    HqMsg::SubscribeHqReq decoded;
    ASSERT_TRUE(decoded.ParseFromArray(frame->constData() + 8, int(frame->size() - 8)));
    EXPECT_EQ(decoded.stockcode_size(), keys.size());
  }
}

TEST(ByteUtils, MarketBodyAboveTheMaximumIsRefused) {
  EXPECT_TRUE(ByteUtils::marketFrame(QByteArray(ByteUtils::kMaxMarketBody, 'a')));
  EXPECT_FALSE(ByteUtils::marketFrame(QByteArray(ByteUtils::kMaxMarketBody + 1, 'a')));
}
