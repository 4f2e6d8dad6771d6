/*
 * Feeds byte streams to the trade and market frame cutters and checks which frames come out, what
 * stays buffered and when a stream is given up. The data flow is feed() with a chunk, then next()
 * until it yields nothing; cutFrames stands for that round in most tests. Both cutters are driven
 * through the FrameCutter interface, so one table covers both channels. A length that is negative
 * or above the channel's maximum puts the cutter in a failed state that lasts until reset().
 */
#include <gtest/gtest.h>

#include <QtEndian>
#include <memory>

#include "support/cut_frames.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/market_frame_cutter.h"
#include "utils/socket/trade_frame_cutter.h"

namespace {

using testing_support::cutFrames;

// Dereferences the optional unchecked, so the body must be within the channel's limit; the size
// tests call ByteUtils directly for refused bodies.
QByteArray trade(int type, const QByteArray& body) { return *ByteUtils::tradeFrame(type, body); }
QByteArray market(const QByteArray& body) { return *ByteUtils::marketFrame(body); }

// Writes the raw length straight into an otherwise zero header, because tradeFrame refuses to
// build one with a length that is out of range.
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

// Whole sizes are 19, 16 and 316 bytes for the trade frames, 13 and 8 for the market ones. T3's
// body of 300 bytes is 0x012C, so both bytes of its length field are non-zero and a swapped or
// dropped byte would show.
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

// Frames ahead of a bad header still come out, but the header and whatever follows it are
// discarded, so leftOver is 0 in each error case. Otherwise leftOver is the size of the incomplete
// tail: T3.left(20) is the 16-byte header and 4 of 300 body bytes, and all 20 stay buffered.
// 0x8000 is the smallest length that reads as negative in 16 signed bits.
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
    // The same cutter takes every chunk in turn, so a frame begun in one chunk can be finished by
    // a later one.
    for (const QByteArray& chunk : c.chunks) frames += cutFrames(*cutter, chunk);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(cutter->buffered(), c.leftOver);
    EXPECT_EQ(cutter->failed(), c.error) << cutter->error().toStdString();
    // Error text must be present exactly when the cutter has failed, not just on failure.
    EXPECT_EQ(!cutter->error().isEmpty(), c.error);
  }
}

TEST(FrameCutter, AFailedCutterHoldsNothingUntilReset) {
  TradeFrameCutter cutter;
  // 0x9000 is 36864 unsigned but -28672 as a signed 16-bit length.
  EXPECT_TRUE(cutFrames(cutter, tradeHeaderWithLength(0x9000)).isEmpty());
  const QString error = cutter.error();
  EXPECT_FALSE(error.isEmpty());
  // Bytes after a bad header are never buffered: the stream is out of step.
  EXPECT_TRUE(cutFrames(cutter, T1).isEmpty());
  // Feeding good bytes afterwards must neither clear nor replace the first error.
  EXPECT_EQ(cutter.error(), error);
  EXPECT_EQ(cutter.buffered(), 0);
  cutter.reset();
  EXPECT_FALSE(cutter.failed());
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(cutFrames(cutter, T1 + T2), (QList<QByteArray>{T1, T2}));
  EXPECT_TRUE(cutter.error().isEmpty());
}

TEST(FrameCutter, AFrameIsHandedOutAsSoonAsItsLastByteArrives) {
  MarketFrameCutter cutter;
  EXPECT_TRUE(cutFrames(cutter, M1.left(M1.size() - 1)).isEmpty());
  EXPECT_EQ(cutFrames(cutter, M1.right(1)), QList<QByteArray>{M1});
  EXPECT_EQ(cutter.buffered(), 0);
}

// Frames whole in a chunk are views into it; only a frame begun in an earlier
// chunk is assembled in the cutter, and only a chunk's incomplete tail stays.
TEST(FrameCutter, FramesAreViewsIntoTheChunkAndOnlyTheTailIsKept) {
  MarketFrameCutter cutter;
  // 13 + 8 + 3 bytes. The chunk is a named variable because the views returned by next() point
  // into it and are read after feed() returns.
  const QByteArray first = M1 + M2 + M1.left(3);
  cutter.feed(first);
  const std::optional<QByteArrayView> a = cutter.next();
  ASSERT_TRUE(a);
  // Comparing addresses, not just contents, proves that the frame was not copied.
  EXPECT_EQ(a->data(), first.constData());
  EXPECT_EQ(*a, M1);
  const std::optional<QByteArrayView> b = cutter.next();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->data(), first.constData() + M1.size());
  EXPECT_EQ(*b, M2);
  EXPECT_FALSE(cutter.next());
  EXPECT_EQ(cutter.buffered(), 3);

  const QByteArray second = M1.mid(3) + M2;
  cutter.feed(second);
  const std::optional<QByteArrayView> c = cutter.next();
  ASSERT_TRUE(c);
  EXPECT_EQ(*c, M1);  // assembled from both chunks
  const std::optional<QByteArrayView> d = cutter.next();
  ASSERT_TRUE(d);
  // M1 needs 10 more bytes (13 - 3) from this chunk, so M2 starts at offset 10 and is again a
  // view, even though the frame before it had to be assembled.
  EXPECT_EQ(d->data(), second.constData() + M1.size() - 3);
  EXPECT_EQ(*d, M2);
  EXPECT_FALSE(cutter.next());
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
  // The trade limit is the largest signed 16-bit value; the market limit is a constant shared with
  // the sender.
  for (const Limit& limit : {Limit{"trade", true, 32767}, Limit{"market", false, ByteUtils::kMaxMarketBody}}) {
    SCOPED_TRACE(limit.name);
    std::unique_ptr<FrameCutter> cutter;
    if (limit.tradeChannel) cutter = std::make_unique<TradeFrameCutter>();
    else cutter = std::make_unique<MarketFrameCutter>();
    EXPECT_EQ(cutter->maxBody(), limit.maxBody);

    const QByteArray body(limit.maxBody, 'b');
    const QByteArray largest = limit.tradeChannel ? trade(15, body) : market(body);
    // Ties the sender's frame size to the cutter's own headerSize(), so the two cannot disagree
    // about the layout unnoticed.
    ASSERT_EQ(largest.size(), cutter->headerSize() + limit.maxBody);
    // Fed in two chunks, the second completing it.
    EXPECT_TRUE(cutFrames(*cutter, QByteArrayView(largest).first(largest.size() / 2)).isEmpty());
    const QList<QByteArray> whole = cutFrames(*cutter, QByteArrayView(largest).sliced(largest.size() / 2));
    EXPECT_FALSE(cutter->failed()) << cutter->error().toStdString();
    ASSERT_EQ(whole.size(), 1);
    EXPECT_EQ(whole[0], largest);

    // The header of a body one byte longer fails at once, before its body.
    const QByteArray tooLong = limit.tradeChannel ? tradeHeaderWithLength(quint16(limit.maxBody + 1))
                                                  : marketHeaderWithLength(quint32(limit.maxBody + 1));
    EXPECT_TRUE(cutFrames(*cutter, tooLong).isEmpty());
    EXPECT_FALSE(cutter->error().isEmpty());
    EXPECT_TRUE(cutter->failed());
    EXPECT_EQ(cutter->buffered(), 0);
  }
  // The sender refuses to frame a body it could not announce.
  EXPECT_FALSE(ByteUtils::tradeFrame(15, QByteArray(32768, 'b')).has_value());
  EXPECT_FALSE(ByteUtils::marketFrame(QByteArray(ByteUtils::kMaxMarketBody + 1, 'b')).has_value());
}
