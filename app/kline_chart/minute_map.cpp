/*
 * Walks the sessions minute by minute and fills tables that turn a minute into an axis index and
 * back; the lookups return none for anything outside them.
 */
#include "kline_chart/minute_map.h"

#include "kline_chart/trade_sessions.h"

// Index 0 is valid, so free entries hold -1; the other constructor relies on this having run
// first.
MinuteMap::MinuteMap() { indexOfMinute_.fill(-1); }

MinuteMap::MinuteMap(const TradeSessions& sessions) : MinuteMap() {
  for (int position = 0; position < sessions.list().size(); ++position) {
    const TradeSession& session = sessions.list()[position];
    for (int minute = session.start; minute <= session.end; ++minute) {
      const int index = int(minuteOfIndex_.size());
      // With 09:30-12:00 followed by 12:00-13:00, 12:00 keeps index 150; its second occurrence
      // takes 151, which maps to no minute.
      const bool fresh = minute >= 0 && minute < 1440 && indexOfMinute_[minute] < 0;
      if (fresh) {
        indexOfMinute_[minute] = index;
        minutes_.append(minute);
      }
      minuteOfIndex_.append(fresh ? minute : -1);
      sessionOfIndex_.append(position);
    }
  }
}

std::optional<int> MinuteMap::indexOf(int minute) const {
  if (minute < 0 || minute >= 1440 || indexOfMinute_[minute] < 0) return std::nullopt;
  return indexOfMinute_[minute];
}

std::optional<int> MinuteMap::minuteAt(int index) const {
  if (index < 0 || index >= minuteOfIndex_.size() || minuteOfIndex_[index] < 0) return std::nullopt;
  return minuteOfIndex_[index];
}

std::optional<int> MinuteMap::sessionAt(int index) const {
  if (index < 0 || index >= sessionOfIndex_.size()) return std::nullopt;
  return sessionOfIndex_[index];
}
