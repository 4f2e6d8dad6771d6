#include "utils/socket/quote_push_pool.h"

#include <algorithm>
#include <iterator>

QuotePushPool::Entry::Entry() : push(std::make_shared<HqMsg::HqMsgReq>()), event(std::make_shared<EventMarket>()) {}

QuotePushPool::Entry& QuotePushPool::acquire() {
  if (next_ < entries_.size() && entries_[next_].isHeld() && entries_[next_].event.use_count() == 1) {
    // Delivered, but a listener keeps its quote: the quote is theirs now.
    entries_[next_] = Entry();
  } else if (next_ == entries_.size() || entries_[next_].isHeld()) {
    // Entries are handed out in turn, so when the one whose turn comes is
    // still in flight, so are those after it: room for as many again.
    std::vector<Entry> room(std::max<std::size_t>(entries_.size(), 1));
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(next_), std::make_move_iterator(room.begin()),
                    std::make_move_iterator(room.end()));
  }
  Entry& entry = entries_[next_];
  next_ = (next_ + 1) % entries_.size();
  return entry;
}

std::shared_ptr<const EventMarket> QuotePushPool::decode(QByteArrayView body) {
  Entry& entry = acquire();
  HqMsg::HqMsgReq& push = *entry.push;
  if (!push.ParseFromArray(body.data(), static_cast<int>(body.size()))) return nullptr;
  // The quote shares the message's owner: no copy per push. An absent quote
  // reads as an empty one.
  const HqMsg::YsHqInfo* quote = &push.yshqinfo();
  if (entry.event->hqInfo.get() != quote) entry.event->hqInfo = std::shared_ptr<const HqMsg::YsHqInfo>(entry.push, quote);
  return entry.event;
}
