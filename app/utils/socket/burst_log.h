// The console lines of a socket channel. A flood of pushes would print a
// line per frame; here lines of one kind (by default, the same text) that
// follow each other within kQuietMs form a burst: its first kShownPerBurst
// lines print, the rest are only counted, and once the burst has been quiet
// for kQuietMs one line tells how many more there were.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>

class QTimer;

class BurstLog : public QObject {
  Q_OBJECT
 public:
  static constexpr int kShownPerBurst = 5;
  static constexpr int kQuietMs = 1000;

  explicit BurstLog(QObject* parent = nullptr);
  // Open bursts are summed up before the log goes.
  ~BurstLog() override;

  // Prints `line`, unless it is beyond the first lines of a burst of
  // `kind`'s lines (the line itself when `kind` is empty).
  void print(const QString& line, const QString& kind = {});

  // The closing line of a burst of `kind` with `more` lines held back.
  static QString summary(const QString& kind, int more);

 private:
  struct Burst {
    int printed = 0;
    int held = 0;
    qint64 lastAt = 0;  // ms of clock_
  };
  // Ends the bursts quiet for kQuietMs (all of them when `all`).
  void closeQuiet(bool all);

  QHash<QString, Burst> bursts_;
  QElapsedTimer clock_;
  QTimer* sweep_;
};
