#include "utils/socket/quote_push_pool.h"

#include <cstddef>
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
  for (std::size_t i = 0; i < inFlight_.size();) {
    if (inFlight_[i].use_count() > 1) {
      ++i;  // the bus has not delivered it yet
      continue;
    }
    std::shared_ptr<EventMarket> delivered = std::move(inFlight_[i]);
    inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(i));
    // Given back last to first, they go out again in the order they came.
    const auto giveBack = [this](std::shared_ptr<const HqMsg::YsHqInfo>& quote) {
      // A quote a listener keeps is theirs now: the pool's share goes.
      if (quote.use_count() == 1) free_.push_back(std::const_pointer_cast<HqMsg::YsHqInfo>(std::move(quote)));
    };
    for (auto quote = delivered->more.rbegin(); quote != delivered->more.rend(); ++quote) giveBack(*quote);
    if (delivered->hqInfo) giveBack(delivered->hqInfo);
    delivered->hqInfo.reset();
    delivered->more.clear();  // keeps its room
    spare_.push_back(std::move(delivered));
  }
  if (spare_.empty()) {
    building_ = std::make_shared<EventMarket>();
  } else {
    building_ = std::move(spare_.back());
    spare_.pop_back();
  }
}

std::shared_ptr<HqMsg::YsHqInfo> QuotePushPool::freeQuote() {
  if (free_.empty()) return std::make_shared<HqMsg::YsHqInfo>();
  std::shared_ptr<HqMsg::YsHqInfo> quote = std::move(free_.back());
  free_.pop_back();
  return quote;
}

bool QuotePushPool::decode(QByteArrayView body) {
  if (!building_) startBatch();
  std::shared_ptr<HqMsg::YsHqInfo> quote = freeQuote();
  if (!parseQuote(body, *quote)) {
    free_.push_back(std::move(quote));
    return false;
  }
  if (!building_->hqInfo) {
    building_->hqInfo = std::move(quote);
  } else {
    building_->more.push_back(std::move(quote));
  }
  return true;
}

std::shared_ptr<const EventMarket> QuotePushPool::take() {
  if (!building_ || !building_->hqInfo) return nullptr;
  inFlight_.push_back(building_);
  return std::exchange(building_, nullptr);
}
