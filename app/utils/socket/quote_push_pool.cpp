#include "utils/socket/quote_push_pool.h"

#include <algorithm>
#include <iterator>
#include <utility>

QuotePushPool::Entry::Entry()
    : push(std::make_shared<HqMsg::HqMsgReq>()), quote(push, &std::as_const(*push).yshqinfo()) {}

void QuotePushPool::startBatch() {
  // Batches are delivered in the order they were fired.
  while (!inFlight_.empty() && inFlight_.front().event.use_count() == 1) {
    std::shared_ptr<EventMarket> delivered = std::move(inFlight_.front().event);
    inFlight_.pop_front();
    delivered->hqInfo.reset();
    delivered->more.clear();  // keeps its room
    spare_.push_back(std::move(delivered));
  }
  ++serial_;
  if (spare_.empty()) {
    building_ = std::make_shared<EventMarket>();
  } else {
    building_ = std::move(spare_.back());
    spare_.pop_back();
  }
}

QuotePushPool::Entry& QuotePushPool::acquire() {
  if (!building_) startBatch();
  // Entries of this batch and of those not yet delivered are in flight.
  const std::uint64_t oldestInFlight = inFlight_.empty() ? serial_ : inFlight_.front().serial;
  if (next_ < entries_.size() && entries_[next_].isHeld() && entries_[next_].batch < oldestInFlight) {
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
  entry.batch = serial_;
  next_ = (next_ + 1) % entries_.size();
  return entry;
}

bool QuotePushPool::decode(QByteArrayView body) {
  Entry& entry = acquire();
  HqMsg::HqMsgReq& push = *entry.push;
  if (!push.ParseFromArray(body.data(), static_cast<int>(body.size()))) return false;
  // The quote shares the message's owner: no copy per push. An absent quote
  // reads as an empty one.
  const HqMsg::YsHqInfo* quote = &push.yshqinfo();
  if (entry.quote.get() != quote) entry.quote = std::shared_ptr<const HqMsg::YsHqInfo>(entry.push, quote);
  if (!building_->hqInfo) {
    building_->hqInfo = entry.quote;
  } else {
    building_->more.push_back(entry.quote);
  }
  return true;
}

std::shared_ptr<const EventMarket> QuotePushPool::take() {
  if (!building_ || !building_->hqInfo) return nullptr;
  inFlight_.push_back({building_, serial_});
  return std::exchange(building_, nullptr);
}
