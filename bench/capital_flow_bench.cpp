// The capital-flow list with one reply of 10,000 fee records (a busy
// month's commissions) at 1280 x 600: the time from taking the records to
// the first painted rows, and the repaint after a scroll of one screen.
//
// The bare baseline, measured in the same run, is what the work cannot do
// without: for the load, a copy of the 10,000 records; for both, one fill
// and one preformatted text per visible cell. "x_bare" is the ratio of the
// two. Cells are formatted only as they are painted, so neither time grows
// with the number of records.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>

#include "cell_paint.h"
#include "list_records.h"
#include "pages/mine/mine_capital_flow/flow_list_page.h"
#include "platform/translations.h"
#include "qt_bench_main.h"
#include "temp_folders.h"
#include "utils/translation/messages.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kWidth = 1280;
constexpr int kHeight = 600;

struct Fixture {
  bench_data::TempFolders folders;
  QList<FundDetailsInfo> records = bench_data::feeRecords(kRecords);
  FlowListPage page;

  Fixture() {
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    page.resize(kWidth, kHeight);
    page.show();
    QCoreApplication::processEvents();
  }
};

Fixture& fixture() { return bench_app::fixture<Fixture>(); }

QList<QRect> visibleCells(const TradeListView& view) {
  return bench_paint::visibleCells(view, trade_list::kRowHeight, view.model()->columnCount(), kWidth);
}

// One fill and one text per visible cell.
double barePaintNanos(const QList<QRect>& cells, QImage& image) {
  return bench_paint::bareTextNanos(cells, image, QStringLiteral("1,234.56"), Qt::AlignLeft);
}

double bareCopyNanos(const QList<FundDetailsInfo>& records) {
  const int rounds = 5;
  QElapsedTimer timer;
  qint64 nanos = 0;
  for (int round = 0; round < rounds; ++round) {
    timer.start();
    QList<FundDetailsInfo> copy = records;
    copy.detach();
    benchmark::DoNotOptimize(copy.data());
    nanos += timer.nsecsElapsed();
  }
  return double(nanos) / rounds;
}

void BM_LoadToFirstPaintedRows(benchmark::State& state) {
  Fixture& f = fixture();
  TradeListView* view = f.page.table();
  QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QElapsedTimer timer;
  qint64 nanos = 0;
  for (auto _ : state) {
    // Another kind first, so each round takes the records and the layout anew.
    state.PauseTiming();
    f.page.setRecords({}, QStringLiteral("入金记录"));
    QCoreApplication::sendPostedEvents();
    state.ResumeTiming();
    timer.start();
    f.page.setRecords(f.records, QStringLiteral("手续费记录"));
    view->viewport()->render(&image);
    nanos += timer.nsecsElapsed();
  }
  const double total = double(nanos) / double(state.iterations());
  const QList<QRect> cells = visibleCells(*view);
  const double bare = bareCopyNanos(f.records) + barePaintNanos(cells, image);
  state.counters["records"] = kRecords;
  state.counters["cells"] = double(cells.size());
  state.counters["first_paint_ms"] = total / 1e6;
  state.counters["bare_ms"] = bare / 1e6;
  state.counters["x_bare"] = total / bare;
  state.counters["frame_share"] = total / 1e6 / 16.0;
}
BENCHMARK(BM_LoadToFirstPaintedRows)->Unit(benchmark::kMillisecond);

void BM_ScrollRepaint(benchmark::State& state) {
  Fixture& f = fixture();
  TradeListView* view = f.page.table();
  f.page.setRecords(f.records, QStringLiteral("手续费记录"));
  QCoreApplication::processEvents();
  QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QScrollBar* bar = view->verticalScrollBar();
  const int step = view->viewport()->height();
  QElapsedTimer timer;
  qint64 nanos = 0;
  for (auto _ : state) {
    const int next = bar->value() + step > bar->maximum() ? 0 : bar->value() + step;
    timer.start();
    bar->setValue(next);
    view->viewport()->render(&image);
    nanos += timer.nsecsElapsed();
    state.PauseTiming();
    QCoreApplication::sendPostedEvents();
    state.ResumeTiming();
  }
  const double total = double(nanos) / double(state.iterations());
  const QList<QRect> cells = visibleCells(*view);
  const double bare = barePaintNanos(cells, image);
  state.counters["records"] = kRecords;
  state.counters["scroll_repaint_ms"] = total / 1e6;
  state.counters["bare_ms"] = bare / 1e6;
  state.counters["x_bare"] = total / bare;
  state.counters["frame_share"] = total / 1e6 / 16.0;
}
BENCHMARK(BM_ScrollRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_app::run(argc, argv); }
