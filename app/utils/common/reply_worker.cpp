#include "utils/common/reply_worker.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

ReplyWorker& ReplyWorker::instance() {
  static ReplyWorker worker;
  return worker;
}

ReplyWorker::ReplyWorker() {
  // One thread: the jobs keep their order, and a second large reply waits
  // instead of taking another core from the UI.
  pool_.setMaxThreadCount(1);
}

// A job still running finishes before its answer's receiver goes; the answer
// itself is dropped with the receiver's pending events.
ReplyWorker::~ReplyWorker() { pool_.waitForDone(); }

void ReplyWorker::returnFreedMemory() {
  // The trim starts on a later turn of the event loop: what the caller is in
  // the middle of (a reply's handling, its logging) lets its memory go first
  // instead of waiting for the worker's locks. A trim already on its way
  // comes later than this ask, and serves it.
  if (trimAsked_ || trimHeld_) return;
  trimAsked_ = true;
  QMetaObject::invokeMethod(this, [this] { startTrim(); }, Qt::QueuedConnection);
}

void ReplyWorker::start(std::function<void()> job) {
  ++jobs_;
  static_cast<void>(QtConcurrent::run(&pool_, [this, job = std::move(job)]() mutable {
    job();
    job = nullptr;
    // After the job's answer, if any, on the UI thread.
    QMetaObject::invokeMethod(this, [this] { jobEnded(); }, Qt::QueuedConnection);
  }));
}

void ReplyWorker::jobEnded() {
  if (--jobs_ == 0 && trimHeld_) startTrim();
}

void ReplyWorker::startTrim() {
  trimAsked_ = false;
  // Not beside a job of the worker's either: its answer is handled on the UI
  // thread right after it, and that handling allocates.
  if (holds_ > 0 || jobs_ > 0) {
    trimHeld_ = true;
    return;
  }
  trimHeld_ = false;
#if defined(__GLIBC__)
  // Every arena's free pages, the UI thread's included.
  run([] { malloc_trim(0); });
#endif
}

std::shared_ptr<void> ReplyWorker::holdFreedMemory() {
  ++holds_;
  return std::shared_ptr<void>(nullptr, [this](void*) { letGoOfFreedMemory(); });
}

void ReplyWorker::letGoOfFreedMemory() {
  if (--holds_ == 0 && trimHeld_) startTrim();
}
