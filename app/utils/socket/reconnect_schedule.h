// The reconnect rule both sockets follow. After an unexpected drop a new
// attempt starts once the pause is over, and a failed attempt of that series
// is followed by the next, until `limit` attempts in a row found no
// connection; a successful connection starts the count over. A close on
// purpose cancels what is scheduled, and nothing comes back until the owner
// opens the channel again.
#pragma once

#include <QObject>
#include <functional>

class QTimer;

class ReconnectSchedule : public QObject {
  Q_OBJECT
 public:
  // `attempt()` starts a connection attempt and answers whether one
  // started (false: one is already under way). `pauseMs()` is read for each
  // scheduled attempt; `gaveUp()` runs when the limit refuses one.
  ReconnectSchedule(int limit, std::function<bool()> attempt, std::function<int()> pauseMs,
                    std::function<void()> gaveUp, QObject* parent);

  // An attempt asked for now, outside the series: a scheduled one is
  // cancelled, a close on purpose is lifted.
  void openNow();
  // A counted attempt after the pause, asked for by the owner: lifts a close
  // on purpose.
  void resume();
  // Closed on purpose: nothing is scheduled until openNow() or resume().
  void closeOnPurpose();

  // What the connection reports.
  void connected();
  void attemptFailed();
  void dropped();

  int count() const { return count_; }
  bool isPending() const;

 private:
  void start(bool counted);
  void next();

  const int limit_;
  std::function<bool()> attempt_;
  std::function<int()> pauseMs_;
  std::function<void()> gaveUp_;
  QTimer* timer_;
  int count_ = 0;                 // counted attempts since the last connection
  bool closedOnPurpose_ = false;  // closed since the channel was last opened
  bool attemptCounted_ = false;   // the attempt under way belongs to the series
};
