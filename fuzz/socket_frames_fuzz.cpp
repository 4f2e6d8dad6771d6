// Feeds arbitrary bytes, in arbitrary chunks, to both frame cutters and
// decodes every market-data body and trade body as the messages the sockets
// expect. Checks that the cutters never lose or invent bytes, never hold
// more than one header and one maximal body, and never hand out a frame
// whose length disagrees with its header.
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "services/protobuf/HqMsg.pb.h"
#include "services/protobuf/OmsTradeApi.pb.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/market_frame_cutter.h"
#include "utils/socket/trade_frame_cutter.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void decodeTrade(QByteArrayView frame) {
  OrderResp resp;
  OrderInfo info;
  RqChangeMsg rq;
  ConnRequest conn;
  (void)ByteUtils::decodeTradeBody(frame, resp);
  (void)ByteUtils::decodeTradeBody(frame, info);
  (void)ByteUtils::decodeTradeBody(frame, rq);
  (void)ByteUtils::decodeTradeBody(frame, conn);
}

void decodeMarket(QByteArrayView frame) {
  HqMsg::HqMsgReq push;
  if (push.ParseFromArray(frame.data() + ByteUtils::kMarketHeaderSize,
                          int(frame.size() - ByteUtils::kMarketHeaderSize))) {
    (void)push.yshqinfo().qlastprice();
    (void)push.SerializeAsString();
  }
}

template <class Cutter, class Decode>
void run(const uint8_t* data, size_t size, qint64 (*length)(const char*), Decode decode) {
  if (size < 1) return;
  // The first byte picks the chunk size, so one input also tests the chunking.
  const size_t step = 1 + data[0] % 64;
  data += 1;
  size -= 1;
  Cutter cutter;
  qsizetype handedOut = 0;
  for (size_t at = 0; at < size; at += step) {
    const size_t n = std::min(step, size - at);
    // Each chunk lives only while it is cut, as a socket's read does.
    const QByteArray chunk(reinterpret_cast<const char*>(data + at), qsizetype(n));
    const bool failedBefore = cutter.failed();
    cutter.feed(chunk);
    while (const std::optional<QByteArrayView> frame = cutter.next()) {
      check(frame->size() >= cutter.headerSize());
      check(frame->size() == cutter.headerSize() + length(frame->data()));
      decode(*frame);
      handedOut += frame->size();
    }
    check(!cutter.next());
    check(cutter.buffered() < cutter.headerSize() + cutter.maxBody());
    check(cutter.failed() == !cutter.error().isEmpty());
    check(!failedBefore || cutter.failed());
    if (cutter.failed()) check(cutter.buffered() == 0);
    else check(handedOut + cutter.buffered() == qsizetype(std::min(at + n, size)));
  }
}

qint64 tradeLength(const char* h) { return ByteUtils::tradeBodyLength(h); }
qint64 marketLength(const char* h) { return ByteUtils::marketBodyLength(h); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  run<TradeFrameCutter>(data, size, tradeLength, decodeTrade);
  run<MarketFrameCutter>(data, size, marketLength, decodeMarket);
  return 0;
}
