// The trading sessions of one instrument, from the trade-session string the
// trading-hours query returns: "HH:mm-HH:mm" entries joined by "|", in the
// query's order, both ends belonging to the session. Times are minutes of
// the local day (hour x 60 + minute).
//
// An entry that is not of that form, and a session that ends before it
// starts, hold no minute.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

struct TradeSession {
  int start = 0;
  int end = 0;
  QString text;  // the entry as written, "HH:mm-HH:mm"

  bool holds(int minute) const { return start <= minute && minute <= end; }
};

class TradeSessions {
 public:
  TradeSessions() = default;
  static TradeSessions parse(const QString& text);
  // "HH:mm" as minutes since midnight (the integer before the first ":" x 60
  // + the one after the last); none when either is no integer.
  static std::optional<int> minuteOf(QStringView text);

  // Every well-formed entry, in string order.
  const QList<TradeSession>& list() const { return list_; }
  bool isEmpty() const { return list_.isEmpty(); }

 private:
  QList<TradeSession> list_;
};
