// Reusable pushed quotes of the market-data socket, so that a quote costs no
// allocation on the steady path: each entry holds a decoded HqMsgReq and the
// EventMarket whose quote points into it.
//
// An entry is handed out again only when nobody else holds a share of it:
// the bus holds the event until it has delivered it, and a listener may keep
// the quote (EventMarket::hqInfo) for as long as it likes. An entry that is
// still held when its turn comes again is retired from the pool (its holders
// keep it alive) and a fresh one takes its place. The pool so grows to the
// largest number of quotes in flight at once: a burst of one loop turn.
#pragma once

#include <QByteArrayView>
#include <cstddef>
#include <memory>
#include <vector>

// The .proto types are kept with the server records in services/protobuf/;
// the pool recycles their quote messages.
#include "services/protobuf/HqMsg.pb.h"
#include "utils/eventbus/eventbus_util.h"

class QuotePushPool {
 public:
  // Decodes `body` into a free entry and answers its event, ready to fire;
  // nothing when the body is no HqMsgReq.
  std::shared_ptr<const EventMarket> decode(QByteArrayView body);

  // Entries kept for reuse.
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Entry();
    bool isHeld() const { return push.use_count() > 2 || event.use_count() > 1; }

    std::shared_ptr<HqMsg::HqMsgReq> push;  // shared by the pool and event->hqInfo
    std::shared_ptr<EventMarket> event;
  };
  // The entry whose turn it is, made free: fresh in place of one that a
  // listener keeps, and the pool grown when it is still in flight.
  Entry& acquire();

  std::vector<Entry> entries_;
  std::size_t next_ = 0;  // the entry whose turn comes next
};
