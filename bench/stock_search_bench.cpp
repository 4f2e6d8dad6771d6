// The title bar's stock search over stock lists of 20,000 (today's) and
// 80,000 instruments, built as the splash files them (names of the kinds
// listed names have, pinyin search texts, a few indexes and hot plates among
// the stocks). "0" is the widest query (most codes contain it: the list holds
// nearly every stock); "zg" is a typical pinyin query that only the third run
// answers.
//
// BM_TypedKeyToShownList is what a user meets: a key pressed in the real
// search field until its card's list has been painted, for the first key of
// a broad text ("6") and the keys that follow it ("60", "600"). Goal: under
// 2 ms at 80,000 for each. "key_to_list_ms" is the wall time a user waits,
// "ui_cpu_ms" the UI thread's CPU time in it (what the key costs whatever
// else the machine is busy with). "x_bare_walk" is the wall time over the
// bare walk of the map that reads each listed stock's code and nothing else,
// measured in the same run.
//
// BM_StockSuggestions* time the index's scan alone, and BM_LayOutIndex its
// laying out (the splash does it slice by slice as it files the list).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QHash>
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
#include "pages/splash/splash_state.h"
#include "pages/splash/stock_search_index.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/bean/stock_info.h"
#include "utils/common/pinyin_helper.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"
#include "widgets/stock_suggestion_model.h"
#include "widgets/stock_suggestion_popup.h"

#include "qt_bench_main.h"
#include "stock_list_text.h"
#include "temp_folders.h"
#include "thread_cpu.h"

namespace {

constexpr int kSizes[] = {bench_data::kInstruments, 80000};

const StockMap& stocks(int size) {
  static QHash<int, StockMap> maps;
  StockMap& m = maps[size];
  if (!m.isEmpty()) return m;
  m.reserve(size);
  const char* markets[] = {"101", "102", "103", "104", "105", "106"};
  for (int i = 0; i < size; ++i) {
    auto stock = std::make_shared<StockInfo>();
    stock->code = QString::number(100000 + i);
    stock->name = QString::fromUtf8(bench_data::stockName(i));
    stock->marketNo = QString::fromLatin1(markets[i % 6]);
    stock->innerCode = stock->code + QLatin1Char('_') + stock->marketNo;
    // One in a hundred is an index or a hot plate.
    stock->kind = i % 100 == 1 ? 2 : i % 100 == 2 ? 3 : 1;
    if (*stock->kind == 1) stock->searchPinyin = PinyinHelper::searchPinyin(stock->name);
    m.putIfAbsent(stock->innerCode, stock);
  }
  return m;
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
  const StockMap& map = stocks(int(state.range(0)));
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
  const StockMap& map = stocks(int(state.range(0)));
  for (auto _ : state) {
    StockSearchIndex index;
    index.cover(map);
    benchmark::DoNotOptimize(index);
  }
  state.SetItemsProcessed(state.iterations() * map.size());
}
BENCHMARK(BM_LayOutIndex)->Apply(sizes);

// The main window's search field over a splash state of `size` stocks.
struct SearchWindow {
  bench_data::TempFolders folders;
  SplashState splash;
  QWidget window;
  StockSearchField* field = nullptr;
  QImage shown;

  explicit SearchWindow(int size) {
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-bench-search"));
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    for (const auto& entry : stocks(size)) splash.stockListMaps.putIfAbsent(entry.first, entry.second);
    splash.stockSearchIndex.cover(splash.stockListMaps);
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
    platform::Get::reset();
  }

  // One key as the keyboard delivers it, then what the screen needs before
  // the list can be seen: the events it caused and a paint of the rows.
  void press(QChar key) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
    QApplication::sendEvent(field->lineEdit(), &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(key));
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

// Key `keyAt` of "600" (0: the first key of the text), typed after the ones
// before it.
void typed(benchmark::State& state, int keyAt) {
  const int size = int(state.range(0));
  SearchWindow w(size);
  const QString text = QStringLiteral("600");
  qint64 nanos = 0;
  std::int64_t cpuNanos = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    state.PauseTiming();
    w.clear();
    for (int i = 0; i < keyAt; ++i) w.press(text[i]);
    state.ResumeTiming();
    const std::int64_t cpuBefore = bench_cpu::threadNanos();
    timer.start();
    w.press(text[keyAt]);
    nanos += timer.nsecsElapsed();
    cpuNanos += bench_cpu::threadNanos() - cpuBefore;
  }
  const double perKey = double(nanos) / 1e9 / double(state.iterations());
  state.counters["key_to_list_ms"] = perKey * 1e3;
  state.counters["ui_cpu_ms"] = double(cpuNanos) / 1e6 / double(state.iterations());
  state.counters["rows"] = double(w.field->popup()->model()->rowCount());
  state.counters["x_bare_walk"] = perKey / bareWalkSeconds(stocks(size));
}

void BM_TypedKeyToShownList_First(benchmark::State& state) { typed(state, 0); }
void BM_TypedKeyToShownList_Second(benchmark::State& state) { typed(state, 1); }
void BM_TypedKeyToShownList_Third(benchmark::State& state) { typed(state, 2); }
BENCHMARK(BM_TypedKeyToShownList_First)->Apply(sizes);
BENCHMARK(BM_TypedKeyToShownList_Second)->Apply(sizes);
BENCHMARK(BM_TypedKeyToShownList_Third)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) { return bench_app::run(argc, argv); }
