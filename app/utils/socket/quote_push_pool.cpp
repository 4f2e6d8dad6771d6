#include "utils/socket/quote_push_pool.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// The payload of a body that holds nothing but the HqMsgReq's quote field
// (field 2, length-delimited), as the server sends every quote; none for
// any other body.
std::optional<QByteArrayView> soleQuoteField(QByteArrayView body) {
  constexpr unsigned char kQuoteTag = (2 << 3) | 2;
  if (body.isEmpty() || static_cast<unsigned char>(body.front()) != kQuoteTag) return std::nullopt;
  quint64 length = 0;
  // A length of up to five varint bytes: a body is far shorter than 2^35.
  for (qsizetype at = 1; at < body.size() && at <= 5; ++at) {
    const auto byte = static_cast<unsigned char>(body[at]);
    length |= quint64(byte & 0x7F) << (7 * (at - 1));
    if ((byte & 0x80) == 0) {
      if (length != quint64(body.size() - at - 1)) return std::nullopt;
      return body.sliced(at + 1);
    }
  }
  return std::nullopt;
}

}  // namespace

bool QuotePushPool::parseQuote(QByteArrayView body, HqMsg::YsHqInfo& quote) {
  // The quote field's payload parsed as the quote is what parsing the whole
  // message yields for it, without the envelope's own pass. Any other body
  // (another field, the quote field twice, which protobuf merges), and a
  // payload that does not parse alone, goes through the envelope.
  if (const std::optional<QByteArrayView> payload = soleQuoteField(body);
      payload && quote.ParseFromArray(payload->data(), static_cast<int>(payload->size())))
    return true;
  if (!envelope_.ParseFromArray(body.data(), static_cast<int>(body.size()))) return false;
  // An absent quote reads as an empty one.
  quote.Swap(envelope_.mutable_yshqinfo());
  return true;
}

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
  if (!parseQuote(body, *entry.quote)) return false;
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
