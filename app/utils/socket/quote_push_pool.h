// Reusable pushed quotes of the market-data socket, so that a quote costs no
// allocation on the steady path: the quotes of one received chunk go out as
// one EventMarket (a batch), whose objects are reused too.
//
// A quote lives in the batch it went out in until the bus has let go of the
// batch; then it comes back to the pool, unless a listener keeps it (a
// shared pointer of the event), in which case it is theirs and the pool
// lets it go. The shares move between the pool and its batches, so a quote
// costs no count of its shares on the way. The pool so grows to the largest
// number of quotes in flight at once, and hands out the quotes that came
// back last first, which the processor's cache still holds.
#pragma once

#include <QByteArrayView>
#include <memory>
#include <vector>

// The .proto types are kept with the server records in services/protobuf/;
// the pool recycles their quote messages.
#include "services/protobuf/HqMsg.pb.h"
#include "utils/eventbus/eventbus_util.h"

class QuotePushPool {
 public:
  // Decodes `body` into a free quote and adds it to the batch being built;
  // false, and nothing added, when the body is no HqMsgReq.
  bool decode(QByteArrayView body);
  // The quotes decoded since the last take(), in order, as one event ready
  // to fire; none when there were none.
  std::shared_ptr<const EventMarket> take();

 private:
  // Takes back the quotes of the batches the bus has let go of, empties
  // those for reuse, and starts the next one.
  void startBatch();
  // A quote nobody else holds.
  std::shared_ptr<HqMsg::YsHqInfo> freeQuote();
  // Reads the quote of the HqMsgReq `body` into `quote` (an empty one when
  // the body has none); false when the body is no HqMsgReq.
  bool parseQuote(QByteArrayView body, HqMsg::YsHqInfo& quote);

  std::vector<std::shared_ptr<HqMsg::YsHqInfo>> free_;  // nobody else holds these; the last goes out first
  std::vector<std::shared_ptr<EventMarket>> inFlight_;  // batches taken and maybe not yet delivered
  std::vector<std::shared_ptr<EventMarket>> spare_;     // delivered batches, emptied
  std::shared_ptr<EventMarket> building_;               // the batch being built; none before its first quote
  HqMsg::HqMsgReq envelope_;                            // a body that is more than its quote, parsed whole
};
