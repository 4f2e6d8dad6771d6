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
#if defined(__GLIBC__)
  // Every arena's free pages, the UI thread's included.
  run([] { malloc_trim(0); });
#endif
}
