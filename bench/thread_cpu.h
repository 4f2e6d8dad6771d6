// CPU time of the calling thread. A benchmark that runs the event loop waits
// in it for long stretches; the UI thread's share of the wall time is what it
// costs, whatever else the machine is busy with.
#pragma once

#include <time.h>

#include <cstdint>

namespace bench_cpu {

inline std::int64_t threadNanos() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace bench_cpu
