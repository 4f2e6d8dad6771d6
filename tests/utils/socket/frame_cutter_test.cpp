#include <gtest/gtest.h>

#include <QtEndian>
#include <memory>

#include "utils/socket/byte_utils.h"
#include "utils/socket/market_frame_cutter.h"
#include "utils/socket/trade_frame_cutter.h"

namespace {

QByteArray trade(int type, const QByteArray& body) { return *ByteUtils::tradeFrame(type, body); }
QByteArray market(const QByteArray& body) { return *ByteUtils::marketFrame(body); }

QByteArray tradeHeaderWithLength(quint16 raw) {
  QByteArray h(16, '\0');
  qToBigEndian<quint16>(raw, h.data());
  return h;
}
QByteArray marketHeaderWithLength(quint32 raw) {
  QByteArray h(8, '\0');
  qToBigEndian<quint32>(raw, h.data() + 4);
  return h;
}

struct Case {
  const char* name;
  bool tradeChannel;
  QList<QByteArray> chunks;
  QList<QByteArray> frames;  // expected, in order
  qsizetype leftOver;        // bytes still buffered
  bool error;
};

const QByteArray T1 = trade(12, "abc");
const QByteArray T2 = trade(153, {});
const QByteArray T3 = trade(15, QByteArray(300, 'q'));
const QByteArray M1 = market("hello");
const QByteArray M2 = market({});

QList<QByteArray> bytewise(const QByteArray& all) {
  QList<QByteArray> out;
  for (char c : all) out.append(QByteArray(1, c));
  return out;
}

std::vector<Case> cases() {
  return {
      {"trade whole frame", true, {T1}, {T1}, 0, false},
      {"trade split in header", true, {T1.left(5), T1.mid(5)}, {T1}, 0, false},
      {"trade split in body", true, {T1.left(17), T1.mid(17)}, {T1}, 0, false},
      {"trade one byte at a time", true, bytewise(T1 + T3), {T1, T3}, 0, false},
      {"trade many in one read, partial third", true, {T1 + T2 + T3.left(20)}, {T1, T2}, 20, false},
      {"trade zero length body", true, {T2}, {T2}, 0, false},
      {"trade header only partly there", true, {T2.left(15)}, {}, 15, false},
      {"trade negative length", true, {T1 + tradeHeaderWithLength(0x8000) + T2}, {T1}, 0, true},
      {"trade all ones length", true, {tradeHeaderWithLength(0xFFFF)}, {}, 0, true},
      {"market whole frame", false, {M1}, {M1}, 0, false},
      {"market split in header", false, {M1.left(6), M1.mid(6)}, {M1}, 0, false},
      {"market one byte at a time", false, bytewise(M1 + M2 + M1), {M1, M2, M1}, 0, false},
      {"market zero length body", false, {M2 + M2}, {M2, M2}, 0, false},
      {"market many in one read, partial last", false, {M1 + M2 + M1.left(9)}, {M1, M2}, 9, false},
      {"market negative length", false, {M2 + marketHeaderWithLength(0x80000000u)}, {M2}, 0, true},
      {"market absurd length", false, {marketHeaderWithLength(0x7FFFFFFFu) + "xyz"}, {}, 0, true},
      {"market just above the maximum", false,
       {marketHeaderWithLength(quint32(ByteUtils::kMaxMarketBody + 1))}, {}, 0, true},
  };
}

}  // namespace

TEST(FrameCutter, CutsWholeFramesFromAnyChunking) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<FrameCutter> cutter;
    if (c.tradeChannel) cutter = std::make_unique<TradeFrameCutter>();
    else cutter = std::make_unique<MarketFrameCutter>();
    QList<QByteArray> frames;
    QString error;
    for (const QByteArray& chunk : c.chunks) {
      auto r = cutter->feed(chunk);
      frames += r.frames;
      if (!r.error.isEmpty()) error = r.error;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(cutter->buffered(), c.leftOver);
    EXPECT_EQ(!error.isEmpty(), c.error) << error.toStdString();
    EXPECT_EQ(cutter->failed(), c.error);
  }
}

TEST(FrameCutter, AFailedCutterHoldsNothingUntilReset) {
  TradeFrameCutter cutter;
  auto r = cutter.feed(tradeHeaderWithLength(0x9000));
  EXPECT_FALSE(r.error.isEmpty());
  // Bytes after a bad header are never buffered: the stream is out of step.
  r = cutter.feed(T1);
  EXPECT_TRUE(r.frames.isEmpty());
  EXPECT_FALSE(r.error.isEmpty());
  EXPECT_EQ(cutter.buffered(), 0);
  cutter.reset();
  r = cutter.feed(T1 + T2);
  EXPECT_TRUE(r.error.isEmpty());
  EXPECT_EQ(r.frames, (QList<QByteArray>{T1, T2}));
}

TEST(FrameCutter, AFrameIsHandedOutAsSoonAsItsLastByteArrives) {
  MarketFrameCutter cutter;
  EXPECT_TRUE(cutter.feed(M1.left(M1.size() - 1)).frames.isEmpty());
  EXPECT_EQ(cutter.feed(M1.right(1)).frames, QList<QByteArray>{M1});
  EXPECT_EQ(cutter.buffered(), 0);
}

// Each channel's largest allowed body makes a frame; one byte more is a
// stream out of step. A trade body of 32768 bytes cannot even be announced:
// its length field reads back negative.
TEST(FrameCutter, TheLargestBodyIsAcceptedAndOneByteMoreIsNot) {
  struct Limit {
    const char* name;
    bool tradeChannel;
    qsizetype maxBody;
  };
  for (const Limit& limit : {Limit{"trade", true, 32767}, Limit{"market", false, ByteUtils::kMaxMarketBody}}) {
    SCOPED_TRACE(limit.name);
    std::unique_ptr<FrameCutter> cutter;
    if (limit.tradeChannel) cutter = std::make_unique<TradeFrameCutter>();
    else cutter = std::make_unique<MarketFrameCutter>();
    EXPECT_EQ(cutter->maxBody(), limit.maxBody);

    const QByteArray body(limit.maxBody, 'b');
    const QByteArray largest = limit.tradeChannel ? trade(15, body) : market(body);
    ASSERT_EQ(largest.size(), cutter->headerSize() + limit.maxBody);
    // Fed in two chunks, the second completing it.
    EXPECT_TRUE(cutter->feed(QByteArrayView(largest).first(largest.size() / 2)).frames.isEmpty());
    const FrameCutter::Result whole = cutter->feed(QByteArrayView(largest).sliced(largest.size() / 2));
    EXPECT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
    ASSERT_EQ(whole.frames.size(), 1);
    EXPECT_EQ(whole.frames[0], largest);

    // The header of a body one byte longer fails at once, before its body.
    const QByteArray tooLong = limit.tradeChannel ? tradeHeaderWithLength(quint16(limit.maxBody + 1))
                                                  : marketHeaderWithLength(quint32(limit.maxBody + 1));
    const FrameCutter::Result refused = cutter->feed(tooLong);
    EXPECT_TRUE(refused.frames.isEmpty());
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_TRUE(cutter->failed());
    EXPECT_EQ(cutter->buffered(), 0);
  }
  // The sender refuses to frame a body it could not announce.
  EXPECT_FALSE(ByteUtils::tradeFrame(15, QByteArray(32768, 'b')).has_value());
  EXPECT_FALSE(ByteUtils::marketFrame(QByteArray(ByteUtils::kMaxMarketBody + 1, 'b')).has_value());
}
