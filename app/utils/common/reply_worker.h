// The one worker thread that reads large replies (the stock list and its
// cache file) so that the UI thread is never held by their parse.
//
// Jobs run one at a time, in the order they were given. What a job answers
// is handed back to the UI thread, to `done`, in the same order; when
// `context` has been destroyed by then, the answer is dropped and `done` is
// never called. A job must not touch `context` or anything else the UI
// thread owns: it gets its input by value and answers by value.
#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <memory>

class ReplyWorker : public QObject {
  Q_OBJECT
 public:
  // The worker of the process; first used on the UI thread, which is where
  // it hands the answers back.
  static ReplyWorker& instance();
  ~ReplyWorker() override;

  template <class Answer>
  void run(QObject* context, std::function<Answer()> job, std::function<void(Answer&)> done) {
    const bool bound = context != nullptr;
    QPointer<QObject> guard(context);
    start([this, job = std::move(job), done = std::move(done), bound, guard]() mutable {
      auto answer = std::make_shared<Answer>(job());
      QMetaObject::invokeMethod(
          this,
          [done = std::move(done), bound, guard = std::move(guard), answer = std::move(answer)] {
            if (bound && guard.isNull()) return;
            done(*answer);
          },
          Qt::QueuedConnection);
    });
  }

  // A job whose end nobody waits for.
  void run(std::function<void()> job) { start(std::move(job)); }
  // Lets `value` go on the worker, after the jobs given so far: a list of
  // thousands of records takes milliseconds to free, which the UI thread
  // does not spend. Whatever `value` holds must be nobody else's to free:
  // shared data (a QList's, a shared_ptr's) is freed by whoever lets it go
  // last, which may be this job.
  template <class T>
  void release(T value) {
    auto held = std::make_shared<T>(std::move(value));
    start([held = std::move(held)]() mutable { held.reset(); });
  }
  // Once the jobs given so far have ended and their answers are handled
  // (and no hold is alive): hands the memory that the process has freed
  // back to the system. The allocator keeps what a large reply and its
  // reading freed for later use; once the reply is filed, nothing will use
  // most of it again. Done on the worker, as the trim walks the whole heap;
  // asks made before it starts make one trim.
  void returnFreedMemory();
  // While one of these is alive, a trim asked for waits until the last one
  // has gone: the trim keeps each arena locked while it walks it, so a UI
  // thread busy allocating meanwhile (filing a list) would wait for the
  // worker tens of milliseconds. UI thread only.
  [[nodiscard]] std::shared_ptr<void> holdFreedMemory();

  // Blocks until every job given so far has run, or `ms` have passed (their
  // answers may still be on their way to the UI thread); answers whether
  // they have. For tests and benchmarks.
  bool waitForDone(int ms = -1) { return pool_.waitForDone(ms); }
  // Every job given so far has run and its answer, if any, has been
  // handled. Unlike waitForDone(), which lets the pool's thread go once the
  // jobs are done, it leaves the worker as it is: for a wait that turns the
  // event loop. UI thread; for tests and benchmarks.
  bool idle() const { return jobs_ == 0; }
  // A trim asked for has not been given to the worker yet. For benchmarks.
  bool freedMemoryPending() const { return trimAsked_ || trimHeld_; }

 private:
  ReplyWorker();
  // The answers travel back by queued calls, so the futures are not kept.
  // UI thread only, as every call that gives a job.
  void start(std::function<void()> job);

  void jobEnded();
  void startTrim();
  void letGoOfFreedMemory();

  QThreadPool pool_;
  // UI thread: the jobs given whose end it has not heard of yet, the holds
  // alive, a trim asked for and not yet started, and one waiting for the
  // jobs and the holds to end.
  int jobs_ = 0;
  int holds_ = 0;
  bool trimAsked_ = false;
  bool trimHeld_ = false;
};
