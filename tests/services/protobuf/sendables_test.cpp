/*
 * Checks the bytes that outgoing socket messages produce and how incoming protobuf messages are
 * read. Each sendable is built from plain values and `parse` gives a framed byte array or a
 * failure. Helpers check and strip the trade header, then the protoc program decodes the body from
 * the .proto files, so the result does not rest on the generated classes alone. The later tests
 * work on those classes directly: defaults, packed lists, unknown fields and broken input. The
 * last one covers the lookup of request types.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include "services/bean/mq_socket_sub.h"
#include "services/bean/req_socket_cancel_order.h"
#include "services/bean/req_socket_login.h"
#include "services/bean/req_socket_order.h"
#include "services/protobuf/HqMsg.pb.h"
#include "services/protobuf/OmsTradeApi.pb.h"
#include "services/protobuf/req_type.h"
#include "utils/common/crc32.h"

namespace {

// protoc's text form of `body` read as `message` from `protoFile`.
QString protocDecode(const QString& message, const QString& protoFile, const QByteArray& body) {
  // The program path and the import directory come from macros that the build has to define as
  // string literals.
  QProcess protoc;
  protoc.start(QStringLiteral(HCWT_PROTOC),
               {QStringLiteral("--decode=") + message, QStringLiteral("-I"), QStringLiteral(HCWT_PROTO_DIR),
                protoFile});
  // Failures are returned as text, so the caller's comparison fails and prints the reason.
  if (!protoc.waitForStarted()) return QStringLiteral("<protoc did not start>");
  protoc.write(body);
  // protoc reads its input to the end before decoding. Without closing the channel it would keep
  // waiting, and `waitForFinished` would run into its timeout.
  protoc.closeWriteChannel();
  protoc.waitForFinished();
  if (protoc.exitCode() != 0) return QString::fromUtf8(protoc.readAllStandardError());
  return QString::fromUtf8(protoc.readAllStandardOutput());
}

// Checks the trade header around the body and answers the body.
QByteArray tradeBody(const QByteArray& frame, int type) {
  // The 16-byte header holds the body length in bytes 0 and 1, the type in byte 2, nine zero
  // bytes, and the CRC32 of the body in bytes 12 to 15, numbers big-endian. EXPECT is used because
  // ASSERT needs a function returning void.
  EXPECT_GE(frame.size(), 16);
  const QByteArray body = frame.mid(16);
  EXPECT_EQ(qFromBigEndian<quint16>(frame.constData()), body.size());
  EXPECT_EQ(quint8(frame[2]), type);
  EXPECT_EQ(frame.mid(3, 9), QByteArray(9, '\0'));
  EXPECT_EQ(qFromBigEndian<quint32>(frame.constData() + 12), CRC32::ofBytes(body));
  return body;
}

// The msgId line is random; answers the text without it and checks its range.
QString withoutMsgId(QString text) {
  // Anchored at the start, so `msgId` has to be the first line protoc prints.
  const QRegularExpression line(QStringLiteral("^msgId: (\\d+)\\n"));
  const auto m = line.match(text);
  EXPECT_TRUE(m.hasMatch()) << text.toStdString();
  if (!m.hasMatch()) return text;
  const qint64 id = m.captured(1).toLongLong();
  EXPECT_GE(id, 0);
  EXPECT_LT(id, 10000000);
  return text.mid(m.capturedLength());
}

}  // namespace

TEST(Sendables, LoginCarriesExactlyClientIdModeAndToken) {
  // The id is 2^53 + 1, which a double cannot hold: a detour through one would give ...992. The
  // two Chinese characters become six UTF-8 bytes, shown by protoc as octal escapes.
  const LoginSendData login(QStringLiteral("tok-秘密"), 9007199254740993LL);
  const auto frame = login.parse();
  ASSERT_TRUE(frame);
  const QByteArray body = tradeBody(*frame, 1);
  EXPECT_EQ(protocDecode("ConnRequest", "OmsTradeApi.proto", body),
            QStringLiteral("clientId: 9007199254740993\nmode: 1\ntoken: \"tok-\\347\\247\\230\\345\\257\\206\"\n"));
  EXPECT_TRUE(login.toString().contains("9007199254740993"));
  // The text form names the client id but must leave the token out.
  EXPECT_FALSE(login.toString().contains("tok"));
}

TEST(Sendables, OrderCarriesEveryFieldButAgentAndAlgorithm) {
  // priceType 3 on input still goes out as 2.
  const trade_socket::StockOrderInfo info{123456789012LL, 500, 12.345, 77, 2, 77, 3, 9};
  const auto frame = StockOrderSendData(info).parse();
  ASSERT_TRUE(frame);
  const QByteArray body = tradeBody(*frame, 12);
  EXPECT_EQ(withoutMsgId(protocDecode("OrderReq", "OmsTradeApi.proto", body)),
            QStringLiteral("unitId: 77\nstockId: 123456789012\norderDirection: 2\norderQty: 500\npriceType: 2\n"
                           "orderPrice: 12.345\noperatorNo: 77\norderType: 9\ntradeMode: 1\nuserId: 77\n"));
}

TEST(Sendables, ZeroValuedOrderFieldsStillTravel) {
  // Presence is separate from value: a field set to zero is still written, and the `has_` calls
  // can tell it from one never set.
  const auto frame = StockOrderSendData(trade_socket::StockOrderInfo{0, 0, 0.0, 0, 0, 0, 2, 0}).parse();
  ASSERT_TRUE(frame);
  OrderReq decoded;
  ASSERT_TRUE(decoded.ParseFromArray(frame->constData() + 16, int(frame->size() - 16)));
  EXPECT_TRUE(decoded.has_msgid() && decoded.has_stockid() && decoded.has_orderqty() && decoded.has_orderprice());
  EXPECT_FALSE(decoded.has_agentaccount() || decoded.has_algorithmid());
}

TEST(Sendables, CancelCarriesEveryFieldButAgentAndInternalCancel) {
  // The single 55 feeds three fields of the request: `unitId`, `operatorNo` and `userId`.
  const auto frame = StockCancelOrderSendData(StockCancelOrderInfo{55, 987654321, 2, 1}).parse();
  ASSERT_TRUE(frame);
  const QByteArray body = tradeBody(*frame, 13);
  EXPECT_EQ(withoutMsgId(protocDecode("CancelReq", "OmsTradeApi.proto", body)),
            QStringLiteral("unitId: 55\norderId: 987654321\noperatorNo: 55\ncancelType: 2\ntradeMode: 1\nuserId: 55\n"));
}

TEST(Sendables, SubscriptionKeepsKeysInOrderWithDuplicates) {
  const MQSubscribe sub({"000001_XSHG", "00700_XHKG", "000001_XSHG"}, 0, 1);
  const auto frame = sub.parse();
  ASSERT_TRUE(frame);
  // This header differs from the trade one: four zero bytes, then the body length as four
  // big-endian bytes, with the body from byte 8 and no type or checksum.
  EXPECT_EQ(frame->left(4), QByteArray(4, '\0'));
  EXPECT_EQ(qFromBigEndian<quint32>(frame->constData() + 4), quint32(frame->size() - 8));
  EXPECT_EQ(protocDecode("HqMsg.SubscribeHqReq", "HqMsg.proto", frame->mid(8)),
            QStringLiteral("stockCode: \"000001_XSHG\"\nstockCode: \"00700_XHKG\"\nstockCode: \"000001_XSHG\"\n"
                           "control: 0\nrealtime: 1\n"));
  EXPECT_EQ(sub.toString(), QStringLiteral("MQSubscribe{stockCode: [000001_XSHG, 00700_XHKG, 000001_XSHG], "
                                           "control: 0, realtime: 1}"));
}

TEST(Sendables, EmptySubscriptionStillFrames) {
  // With no keys the body still holds `control` and `realtime`, the latter written even though it
  // is 0.
  const auto frame = MQSubscribe({}, 1, 0).parse();
  ASSERT_TRUE(frame);
  EXPECT_EQ(protocDecode("HqMsg.SubscribeHqReq", "HqMsg.proto", frame->mid(8)),
            QStringLiteral("control: 1\nrealtime: 0\n"));
}

TEST(Sendables, FreshMessageIdPerFrame) {
  const StockCancelOrderSendData cancel(StockCancelOrderInfo{1, 2, 2, 1});
  QSet<qint64> ids;
  // The id is drawn in `parse`, not in the constructor, so one object gives new ids. The check
  // asks for more than one distinct id among 20, so a chance repeat does not fail it.
  for (int i = 0; i < 20; ++i) {
    CancelReq decoded;
    const auto frame = cancel.parse();
    ASSERT_TRUE(decoded.ParseFromArray(frame->constData() + 16, int(frame->size() - 16)));
    ids.insert(decoded.msgid());
  }
  EXPECT_GT(ids.size(), 1);
}

TEST(Sendables, OverlongLoginIsRefusedNotTruncated) {
  // 40000 one-byte characters would still fit an unsigned 16-bit length, so the accepted maximum
  // is lower than 65535.
  EXPECT_FALSE(LoginSendData(QString(40000, 'x'), 1).parse());
}

TEST(Messages, PushedQuoteWithoutStockQuoteReadsAsDefaults) {
  HqMsg::HqMsgReq push;
  push.mutable_ctphqinfo()->set_lastprice(3.5);
  HqMsg::HqMsgReq decoded;
  ASSERT_TRUE(decoded.ParseFromString(push.SerializeAsString()));
  EXPECT_FALSE(decoded.has_yshqinfo());
  // Reading an unset submessage gives its default instance, so no null check is needed and the
  // getters return zero or empty.
  const HqMsg::YsHqInfo& q = decoded.yshqinfo();
  EXPECT_EQ(q.qlastprice(), 0.0);
  EXPECT_EQ(q.qtotalqty(), 0);
  EXPECT_EQ(q.contractno1(), "");
  EXPECT_EQ(q.qbidprice_size(), 0);
}

TEST(Messages, QuoteRoundTripsAndPacksItsBook) {
  HqMsg::HqMsgReq push;
  auto* q = push.mutable_yshqinfo();
  q->set_contractno1("000001_XSHG");
  q->set_tapidtstamp("2024-01-02 09:30:00");
  q->set_qlastprice(10.5);
  // Prices run from 10.40 down to 10.36 and quantities from 100 to 500. Five doubles of 8 bytes
  // make 40, the 0x28 length byte searched for below.
  for (int i = 0; i < 5; ++i) {
    q->add_qbidprice(10.4 - i * 0.01);
    q->add_qbidqty(100 * (i + 1));
  }
  const std::string bytes = push.SerializeAsString();
  const QString text = protocDecode("HqMsg.HqMsgReq", "HqMsg.proto", QByteArray::fromStdString(bytes));
  EXPECT_TRUE(text.contains("ContractNo1: \"000001_XSHG\"")) << text.toStdString();
  EXPECT_TRUE(text.contains("QBidQty: 500")) << text.toStdString();
  // Packed: tag 20 with wire type 2 (0xA2 0x01) carries the five prices at once.
  EXPECT_NE(bytes.find("\xA2\x01\x28", 0, 3), std::string::npos);
}

TEST(Messages, UnknownFieldsAreSkippedAndGarbageFails) {
  OrderResp resp;
  resp.set_errorcode(3);
  resp.set_errormsg("拒绝");
  std::string bytes = resp.SerializeAsString();
  // The tag is 101 * 8 + 0 = 808, which as a varint is 0xA8 0x06.
  bytes += std::string("\xA8\x06\x05", 3);  // field 101, varint 5
  OrderResp decoded;
  ASSERT_TRUE(decoded.ParseFromString(bytes));
  EXPECT_EQ(decoded.errorcode(), 3);
  EXPECT_EQ(decoded.errormsg(), "拒绝");
  // Both 0xFF bytes have the continuation bit set, so the number never ends within the input.
  EXPECT_FALSE(decoded.ParseFromString(std::string("\x08\xFF\xFF", 3)));  // varint cut short
}

TEST(Messages, ReqTypeLookup) {
  EXPECT_EQ(reqTypeValueOf(153), SYS_HEART_BEAT);
  EXPECT_EQ(reqTypeValueOf(21), ST_MSG_RQ_CHANGE);
  EXPECT_EQ(reqTypeValueOf(255), SYS_MSG_NOTIC);
  EXPECT_EQ(reqTypeValueOf(8), std::nullopt);
  EXPECT_EQ(reqTypeValueOf(-1), std::nullopt);
  int members = 0;
  // Each hit adds 1, so the sweep counts the known values from 0 to 255. Adding or removing one
  // there means changing the 22.
  for (int v = 0; v < 256; ++v) members += reqTypeValueOf(v).has_value();
  EXPECT_EQ(members, 22);
}
