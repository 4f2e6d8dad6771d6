#include "utils/socket/reconnect_schedule.h"

#include <QTimer>

ReconnectSchedule::ReconnectSchedule(int limit, std::function<bool()> attempt, std::function<int()> pauseMs,
                                     std::function<void()> gaveUp, QObject* parent)
    : QObject(parent),
      limit_(limit),
      attempt_(std::move(attempt)),
      pauseMs_(std::move(pauseMs)),
      gaveUp_(std::move(gaveUp)),
      timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, [this] { start(true); });
}

bool ReconnectSchedule::isPending() const { return timer_->isActive(); }

void ReconnectSchedule::openNow() {
  closedOnPurpose_ = false;
  // A connection asked for now makes a scheduled one pointless.
  timer_->stop();
  start(false);
}

void ReconnectSchedule::resume() {
  closedOnPurpose_ = false;
  next();
}

void ReconnectSchedule::closeOnPurpose() {
  closedOnPurpose_ = true;
  timer_->stop();
}

void ReconnectSchedule::connected() {
  attemptCounted_ = false;
  count_ = 0;
}

void ReconnectSchedule::attemptFailed() {
  // Only an attempt of the series is followed by the next one; any other
  // attempt that fails changes nothing.
  if (attemptCounted_ && !closedOnPurpose_) next();
}

void ReconnectSchedule::dropped() {
  if (!closedOnPurpose_) next();
}

void ReconnectSchedule::start(bool counted) {
  // Set before the attempt starts, since a failure may be reported at once;
  // an attempt already under way keeps what it was.
  const bool wasCounted = attemptCounted_;
  attemptCounted_ = counted;
  if (!attempt_()) attemptCounted_ = wasCounted;
}

void ReconnectSchedule::next() {
  if (count_ >= limit_) {
    gaveUp_();
    return;
  }
  ++count_;
  timer_->start(pauseMs_());
}
