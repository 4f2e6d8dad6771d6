// The title bar's stock search over stock lists of 20,000 (today's) and
// 80,000 instruments, loaded as the application loads them: the splash's
// stock load from a local server answering with the list's reply (names of
// the kinds listed names have, pinyin search texts, indexes, hot plates and
// plates beside the stocks). "0" is the widest query (most codes contain
// it); "zg" is a typical pinyin query that only the third run answers.
//
// BM_TypedKeysToShownList is what a user meets: keys pressed in the real
// search field, each until its card's list has been painted: "6", "60",
// "600" one after another, "a", "pa", and "平安" as an input method commits
// it. Each key's wall time is printed ("key_ms_*"); the slowest is the
// figure (goal: under 2 ms at 80,000), with the UI thread's CPU time of that
// key beside it. "x_bare_walk" is the slowest key over the bare walk of the
// map that reads each listed stock's code and nothing else, measured in the
// same run.
//
// BM_StockSuggestions* time the index's scan alone, and BM_LayOutIndex its
// laying out (the splash does it slice by slice as it files the list).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QString>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QListView>

#include "common/config/app_theme.h"
#include "pages/main/main_logic.h"
#include "pages/main/widget/stock_search_field.h"
#include "pages/market/market_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/splash/splash_state.h"
#include "pages/splash/stock_search_index.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/bean/stock_info.h"
#include "utils/common/reply_worker.h"
#include "utils/common/server_endpoints.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"
#include "widgets/stock_suggestion_model.h"
#include "widgets/stock_suggestion_popup.h"

#include "list_server.h"
#include "qt_bench_main.h"
#include "stock_list_text.h"
#include "temp_folders.h"
#include "thread_cpu.h"

namespace {

constexpr int kSizes[] = {bench_data::kInstruments, 80000};

// The stock list as the application loads it: the splash's stock load
// from a server on 127.0.0.1 that answers with the list's reply, filed
// slice by slice into the splash's maps and search index. One per size,
// kept for the cases after it.
template <int kSize>
struct LoadedList {
  bench_data::TempFolders folders;
  bench_net::ListServer server{bench_data::stockListText(kSize)};
  SplashLogic logic;

  LoadedList() {
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-bench-search"));
    ServerEndpoints::current().businessApiBaseUrl = server.baseUrl();
    logic.getStockData();
    while (!logic.state().stockLoaded) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    ReplyWorker::instance().waitForDone(-1);
    QApplication::processEvents();
  }
};

SplashState& loadedList(int size) {
  if (size == bench_data::kInstruments) return bench_app::fixture<LoadedList<bench_data::kInstruments>>().logic.state();
  return bench_app::fixture<LoadedList<80000>>().logic.state();
}

// The bare walk: every listed stock's code read once; the best of a few
// rounds, in seconds.
double bareWalkSeconds(const StockMap& map) {
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    QElapsedTimer timer;
    timer.start();
    qsizetype units = 0;
    for (const auto& entry : map) {
      if (entry.second->kind == 1) units += entry.second->code.size();
    }
    benchmark::DoNotOptimize(units);
    best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
  }
  return best;
}

void search(benchmark::State& state, const QString& text) {
  const StockMap& map = loadedList(int(state.range(0))).stockListMaps;
  StockSearchIndex index;
  index.cover(map);
  qsizetype found = 0;
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state) {
    StockMatches result = index.suggestions(text);
    found = result.size();
    benchmark::DoNotOptimize(result);
  }
  const double perQuery = double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
  state.counters["suggestions"] = static_cast<double>(found);
  state.counters["x_bare_walk"] = perQuery / bareWalkSeconds(map);
  state.SetItemsProcessed(state.iterations() * map.size());
}

void sizes(benchmark::internal::Benchmark* b) {
  for (const int n : kSizes) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

void BM_StockSuggestionsZero(benchmark::State& state) { search(state, QStringLiteral("0")); }
void BM_StockSuggestionsPinyin(benchmark::State& state) { search(state, QStringLiteral("zg")); }

BENCHMARK(BM_StockSuggestionsZero)->Apply(sizes);
BENCHMARK(BM_StockSuggestionsPinyin)->Apply(sizes);

// Laying out the index, once per search field.
void BM_LayOutIndex(benchmark::State& state) {
  const StockMap& map = loadedList(int(state.range(0))).stockListMaps;
  for (auto _ : state) {
    StockSearchIndex index;
    index.cover(map);
    benchmark::DoNotOptimize(index);
  }
  state.SetItemsProcessed(state.iterations() * map.size());
}
BENCHMARK(BM_LayOutIndex)->Apply(sizes);

// The main window's search field over the loaded list of `size` stocks.
struct SearchWindow {
  SplashState& splash;
  QWidget window;
  StockSearchField* field = nullptr;
  QImage shown;

  explicit SearchWindow(int size) : splash(loadedList(size)) {
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    platform::Get::put<MarketLogic>(std::make_unique<MarketLogic>(splash));
    MainLogic& logic = platform::Get::put<MainLogic>(std::make_unique<MainLogic>(splash));
    field = new StockSearchField(logic, &window);
    AppTheme::apply(&window);
    window.resize(1000, 400);
    window.show();
    QApplication::setActiveWindow(&window);
    field->lineEdit()->setFocus();
    QApplication::processEvents();
    shown = QImage(field->popup()->listView()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  }
  ~SearchWindow() {
    delete field;
    platform::Get::remove<MainLogic>();
    platform::Get::remove<MarketLogic>();
  }

  // One key as the keyboard (or, for "平安", the input method's commit)
  // delivers it, then what the screen needs before the list can be seen:
  // the events it caused and a paint of the rows.
  void press(const QString& text) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(field->lineEdit(), &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(field->lineEdit(), &up);
    QApplication::processEvents();
    // The card opens by growing over 200 ms; the list is timed as it shows
    // once open.
    StockSuggestionPopup* card = field->popup();
    if (card->height() != StockSuggestionPopup::kHeight) {
      card->setFixedHeight(StockSuggestionPopup::kHeight);
      card->layout()->activate();
    }
    QWidget* rows = card->listView()->viewport();
    if (shown.size() != rows->size()) shown = QImage(rows->size(), QImage::Format_ARGB32_Premultiplied);
    rows->render(&shown);
  }
  void clear() {
    field->lineEdit()->clear();
    QApplication::processEvents();
  }
};

// The keys a user types, each as the text in the field before it and the
// key: "6", "60", "600" typed one after another, "a", "pa", and "平安" as an
// input method commits it.
struct TypedKey {
  const char* name;
  QString before;
  QString key;
};
const TypedKey kKeys[] = {
    {"6", QString(), QStringLiteral("6")},
    {"60", QStringLiteral("6"), QStringLiteral("0")},
    {"600", QStringLiteral("60"), QStringLiteral("0")},
    {"a", QString(), QStringLiteral("a")},
    {"pa", QStringLiteral("p"), QStringLiteral("a")},
    {"ping_an", QString(), QStringLiteral("平安")},
};

// Every key of kKeys, each timed from its press to the list shown, the
// field brought to the text before it first; the slowest key is the figure
// ("slowest_key_ms", goal: under 2 ms at 80,000). "x_bare_walk" is it over
// the bare walk of the map that reads each listed stock's code and nothing
// else, measured in the same run.
void BM_TypedKeysToShownList(benchmark::State& state) {
  const int size = int(state.range(0));
  SearchWindow w(size);
  constexpr int kKeyCount = int(std::size(kKeys));
  qint64 nanos[kKeyCount] = {};
  std::int64_t cpuNanos[kKeyCount] = {};
  QElapsedTimer timer;
  for (auto _ : state) {
    for (int k = 0; k < kKeyCount; ++k) {
      state.PauseTiming();
      w.clear();
      for (const QChar c : kKeys[k].before) w.press(QString(c));
      state.ResumeTiming();
      const std::int64_t cpuBefore = bench_cpu::threadNanos();
      timer.start();
      w.press(kKeys[k].key);
      nanos[k] += timer.nsecsElapsed();
      cpuNanos[k] += bench_cpu::threadNanos() - cpuBefore;
    }
  }
  const double n = double(state.iterations());
  double slowest = 0;
  double slowestCpu = 0;
  for (int k = 0; k < kKeyCount; ++k) {
    const double ms = double(nanos[k]) / 1e6 / n;
    state.counters[std::string("key_ms_") + kKeys[k].name] = ms;
    slowest = std::max(slowest, ms);
    slowestCpu = std::max(slowestCpu, double(cpuNanos[k]) / 1e6 / n);
  }
  state.counters["slowest_key_ms"] = slowest;
  state.counters["slowest_key_ui_cpu_ms"] = slowestCpu;
  state.counters["listed"] = double(w.splash.stockListMaps.size());
  state.counters["x_bare_walk"] = slowest / 1e3 / bareWalkSeconds(w.splash.stockListMaps);
}
BENCHMARK(BM_TypedKeysToShownList)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) { return bench_app::run(argc, argv); }
