// The main of a benchmark that runs under a Qt application: a QApplication
// by default, a QCoreApplication for one that shows nothing. A fixture made
// on first use with bench_app::fixture<T>() holds widgets and timers, which
// must go before the application object does: run() releases every such
// fixture, in the reverse order of their making, before it returns.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <vector>

namespace bench_app {

inline std::vector<std::function<void()>>& releases() {
  static std::vector<std::function<void()>> all;
  return all;
}

template <class T>
T& fixture() {
  static std::unique_ptr<T> made;
  if (!made) {
    made = std::make_unique<T>();
    releases().push_back([] { made.reset(); });
  }
  return *made;
}

template <class Application = QApplication>
int run(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (auto it = releases().rbegin(); it != releases().rend(); ++it) (*it)();
  releases().clear();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_app
