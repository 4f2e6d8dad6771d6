/*
 * Each kind of line has an entry in a hash with its counts and the time of its last line. print()
 * decides at once whether a line shows, while one shared timer closes quiet entries and prints
 * their summaries.
 */
#include "utils/socket/burst_log.h"

#include <QDebug>
#include <QTimer>

namespace {

void printLine(const QString& line) { qInfo().noquote() << line; }

}  // namespace

BurstLog::BurstLog(QObject* parent) : QObject(parent), sweep_(new QTimer(this)) {
  clock_.start();
  sweep_->setInterval(kQuietMs);
  QObject::connect(sweep_, &QTimer::timeout, this, [this] { closeQuiet(false); });
}

BurstLog::~BurstLog() { closeQuiet(true); }

QString BurstLog::summary(const QString& kind, int more) {
  return QStringLiteral("… %1 more like this: %2").arg(more).arg(kind);
}

void BurstLog::print(const QString& line, const QString& kind) {
  const QString& key = kind.isEmpty() ? line : kind;
  const qint64 now = clock_.elapsed();
  Burst& burst = bursts_[key];
  if (burst.printed > 0 && now - burst.lastAt >= kQuietMs) {
    // The sweep has not come round yet: the old burst ends here.
    if (burst.held > 0) printLine(summary(key, burst.held));
    burst = Burst();
  }
  // Held lines count too, so a steady flood stays one burst.
  burst.lastAt = now;
  if (burst.printed < kShownPerBurst) {
    ++burst.printed;
    printLine(line);
  } else {
    ++burst.held;
  }
  if (!sweep_->isActive()) sweep_->start();
}

void BurstLog::closeQuiet(bool all) {
  const qint64 now = clock_.elapsed();
  for (auto it = bursts_.begin(); it != bursts_.end();) {
    // Sweeps are kQuietMs apart, so a summary can come nearly two intervals after the last line.
    if (!all && now - it->lastAt < kQuietMs) {
      ++it;
      continue;
    }
    if (it->held > 0) printLine(summary(it.key(), it->held));
    it = bursts_.erase(it);
  }
  if (bursts_.isEmpty()) sweep_->stop();
}
