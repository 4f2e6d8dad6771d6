// The largest gap between two ticks of a 1 ms timer on the UI thread, in
// wall time and in the thread's own CPU time. The CPU time is the work that
// held the thread; the wall time also counts whatever else the machine ran.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdint>

#include "thread_cpu.h"

namespace bench_cpu {

class HoldProbe {
 public:
  HoldProbe() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    since_.start();
    cpuSince_ = threadNanos();
    timer_.start();
  }
  double longestMs() const { return double(std::max(longest_, since_.elapsed())); }
  double longestCpuMs() const { return double(std::max(longestCpu_, threadNanos() - cpuSince_)) / 1e6; }

 private:
  void tick() {
    longest_ = std::max(longest_, since_.restart());
    const std::int64_t cpu = threadNanos();
    longestCpu_ = std::max(longestCpu_, cpu - cpuSince_);
    cpuSince_ = cpu;
  }

  QTimer timer_;
  QElapsedTimer since_;
  qint64 longest_ = 0;
  std::int64_t cpuSince_ = 0;
  std::int64_t longestCpu_ = 0;
};

}  // namespace bench_cpu
