// Maps each trading minute of the day to its index on the chart's x axis, in
// session order, so pauses (lunch, overnight) take no room.
//
// A minute that two sessions share keeps its first index yet still advances
// the counter, so every session occupies exactly its own length on the axis.
// The final count is the day's trading minutes. With 09:30-12:00 and 13:00-16:00:
// 09:30 -> 0 ... 12:00 -> 150, 13:00 -> 151 ... 16:00 -> 331, 332 minutes.
//
// Each feed (the stock page's, the trade screen's) keeps its own map, so two
// screens can show instruments of different markets at once.
#pragma once

#include <QList>
#include <array>
#include <optional>

class TradeSessions;

class MinuteMap {
 public:
  MinuteMap();
  explicit MinuteMap(const TradeSessions& sessions);

  // The trading-minute index of a minute of the day; none outside the sessions.
  std::optional<int> indexOf(int minute) const;
  // The minute of the day with that index; none when no minute has it. (A
  // minute of 00:00 is a minute like any other.)
  std::optional<int> minuteAt(int index) const;

  // The position of the session that counted this index; none past the end.
  std::optional<int> sessionAt(int index) const;

  // Minutes entered, and the final count (larger when sessions overlap).
  int size() const { return int(minutes_.size()); }
  int totalMinutes() const { return int(minuteOfIndex_.size()); }

 private:
  std::array<int, 1440> indexOfMinute_;  // -1 where no index
  QList<int> minutes_;                   // in insertion order
  QList<int> minuteOfIndex_;             // -1 where no minute
  QList<int> sessionOfIndex_;
};
