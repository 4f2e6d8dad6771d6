// The heap trim waits for what the UI thread is in the middle of: a hold
// (a list being filed) and the worker's jobs whose answers are still to be
// handled keep it back, and it runs once they are over.
#include "utils/common/reply_worker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>

namespace {

bool trimDone() {
  return QTest::qWaitFor([] { return !ReplyWorker::instance().freedMemoryPending(); }, 5000);
}

TEST(ReplyWorkerTrim, WaitsForAHoldAndForTheJobsBeforeIt) {
  ReplyWorker& worker = ReplyWorker::instance();
  ASSERT_TRUE(trimDone());

  {
    const std::shared_ptr<void> hold = worker.holdFreedMemory();
    worker.returnFreedMemory();
    worker.returnFreedMemory();  // asked again before it starts: one trim
    QCoreApplication::processEvents();
    EXPECT_TRUE(worker.freedMemoryPending()) << "a hold keeps the trim back";
  }
  EXPECT_TRUE(trimDone());

  // A job still running: the trim waits until it has ended.
  QSemaphore go;
  worker.run([&go] { go.acquire(); });
  worker.returnFreedMemory();
  QCoreApplication::processEvents();
  EXPECT_TRUE(worker.freedMemoryPending()) << "a job still running keeps the trim back";
  go.release();
  EXPECT_TRUE(trimDone());
  worker.waitForDone(-1);
}

}  // namespace
