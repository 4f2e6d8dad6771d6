// Reusable pushed quotes of the market-data socket, so that a quote costs no
// allocation on the steady path: each entry holds the quote of a decoded
// HqMsgReq, which the events point to, and the quotes of one received chunk
// go out as one EventMarket (a batch), whose objects are reused too.
//
// An entry is handed out again only when nobody else holds a share of it:
// the bus holds a batch until it has delivered it, and a listener may keep
// a quote (a shared pointer of the event) for as long as it likes. An entry
// that a listener still keeps when its turn comes again is retired from the
// pool (its holders keep it alive) and a fresh one takes its place; one that
// is still in flight (in a batch not yet delivered, or in the batch being
// built) makes the pool grow. The pool so grows to the largest number of
// quotes in flight at once.
#pragma once

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// The .proto types are kept with the server records in services/protobuf/;
// the pool recycles their quote messages.
#include "services/protobuf/HqMsg.pb.h"
#include "utils/eventbus/eventbus_util.h"

class QuotePushPool {
 public:
  // Decodes `body` into a free entry and adds its quote to the batch being
  // built; false, and nothing added, when the body is no HqMsgReq.
  bool decode(QByteArrayView body);
  // The quotes decoded since the last take(), in order, as one event ready
  // to fire; none when there were none.
  std::shared_ptr<const EventMarket> take();

  // Entries kept for reuse.
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    // The pool's share is the only one.
    bool isHeld() const { return quote.use_count() > 1; }

    std::shared_ptr<HqMsg::YsHqInfo> quote = std::make_shared<HqMsg::YsHqInfo>();
    std::uint64_t batch = 0;  // the batch it last went into
  };
  struct Batch {
    std::shared_ptr<EventMarket> event;
    std::uint64_t serial = 0;
  };
  // The entry whose turn it is, made free: fresh in place of one that a
  // listener keeps, and the pool grown when it is still in flight.
  Entry& acquire();
  // Empties the batches the bus has let go of, for reuse, and starts the
  // next one.
  void startBatch();
  // Reads the quote of the HqMsgReq `body` into `quote` (an empty one when
  // the body has none); false when the body is no HqMsgReq.
  bool parseQuote(QByteArrayView body, HqMsg::YsHqInfo& quote);

  std::vector<Entry> entries_;
  std::size_t next_ = 0;  // the entry whose turn comes next
  std::deque<Batch> inFlight_;  // batches taken and maybe not yet delivered, oldest first
  std::vector<std::shared_ptr<EventMarket>> spare_;  // delivered batches, emptied
  std::shared_ptr<EventMarket> building_;            // the batch being built; none before its first quote
  std::uint64_t serial_ = 0;                         // serial of the batch being built
  HqMsg::HqMsgReq envelope_;                         // a body that is more than its quote, parsed whole
};
