// What the three history sub-tabs (deals, summary, order records) share:
// the query each ran last (name-or-code text and date range, today's at
// first), its export link, and the quiet reload on the trade socket's push.
// A sub-tab loads only while the stock trading account is logged in.
#pragma once

#include <QString>

#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

struct HistoryQuery {
  QString text;
  QString start;  // yyyy-MM-dd
  QString end;
};

class HistoryTabLogic : public platform::Controller {
  Q_OBJECT
 public:
  const HistoryQuery& lastQuery() const { return lastQuery_; }

  // Keeps the query as the last one and loads it with the loading indicator.
  void query(const QString& text, const QString& start, const QString& end);
  // Opens the sub-tab's export page in the browser for these values.
  void exportRecords(const QString& text, const QString& start, const QString& end) const;

  // Loads the last query.
  virtual void load(bool withLoading) = 0;
  void onClose() override { refresh_.cancel(); }

  // Today as the queries write dates.
  static QString today();

 protected:
  explicit HistoryTabLogic(QString exportPath);
  // The first load of today's records, then a quiet reload on each `Event`.
  template <class Event>
  void start(bool withLoading) {
    lastQuery_ = {QString(), today(), today()};
    load(withLoading);
    refresh_ = eventbus().on<Event>(this, [this](const Event&) { reloadQuietly(); });
  }
  static bool canLoad();

 private:
  EventBus& eventbus();
  void reloadQuietly();

  QString exportPath_;
  HistoryQuery lastQuery_;
  Subscription refresh_;
};
