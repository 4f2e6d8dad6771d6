// The orders tab with 5,000 orders at 1920 x 1080: one title click (the
// sort of all rows and of the shown rows) followed by a full repaint of the
// visible rows, which must stay within a frame (16 ms).
//
// The bare baseline, measured in the same run, is what the work cannot do
// without: a std::stable_sort of 5,000 pointers by the same key, and one
// fill and one text per visible cell. "x_bare" is the ratio of the two.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <memory>
#include <vector>

#include "cell_paint.h"
#include "list_records.h"
#include "common/config/app_theme.h"
#include "pages/trade/trade_order_list/trade_order_list_logic.h"
#include "pages/trade/trade_order_list/trade_order_list_page.h"
#include "platform/get.h"
#include "qt_bench_main.h"
#include "temp_folders.h"
#include "utils/translation/messages.h"

namespace {

constexpr int kRows = 5000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Fixture {
  // No database or preferences of the machine's user are touched.
  bench_data::TempFolders folders;
  std::unique_ptr<TradeOrderListPage> page;
  TradeOrderListLogic* logic = nullptr;

  Fixture() {
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    page = std::make_unique<TradeOrderListPage>();
    AppTheme::apply(page.get());
    page->resize(kWidth, kHeight);
    page->show();
    logic = &platform::Get::find<TradeOrderListLogic>();
    for (int i = 0; i < kRows; ++i) {
      logic->state().orderList.append(std::make_shared<StockOrderInfo>(bench_data::orderAt(i, kRows)));
    }
    logic->filterOrderList();
    QCoreApplication::processEvents();
  }
};

Fixture& fixture() { return bench_app::fixture<Fixture>(); }

QList<QRect> visibleCells(const TradeListView& view) {
  return bench_paint::visibleCells(view, trade_list::kRowHeight, view.model()->columnCount(), kWidth);
}

double bareNanos(const QList<QRect>& cells, QImage& image) {
  std::vector<std::shared_ptr<StockOrderInfo>> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back(std::make_shared<StockOrderInfo>(bench_data::orderAt(i, kRows)));
  return bench_paint::bareTextNanos(cells, image, QStringLiteral("12.34"), Qt::AlignRight, [&rows](int round) {
    std::stable_sort(rows.begin(), rows.end(), [ascending = round % 2 == 0](const auto& a, const auto& b) {
      return ascending ? a->orderAmount < b->orderAmount : b->orderAmount < a->orderAmount;
    });
  });
}

void BM_SortAndFullRepaint(benchmark::State& state) {
  Fixture& f = fixture();
  TradeListView* view = f.page->table();
  QWidget* viewport = view->viewport();
  QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
  QElapsedTimer timer;
  qint64 sortNanos = 0, paintNanos = 0;
  for (auto _ : state) {
    timer.start();
    // Ascending, descending, back to the time order: every click re-sorts.
    f.logic->sortOrderAmount();
    sortNanos += timer.nsecsElapsed();
    timer.start();
    viewport->render(&image);
    paintNanos += timer.nsecsElapsed();
    // The window's own repaint that the click asked for is the one measured
    // above; it is dropped here, outside the timing.
    state.PauseTiming();
    QCoreApplication::sendPostedEvents();
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  const double total = double(sortNanos + paintNanos) / n;
  const QList<QRect> cells = visibleCells(*view);
  const double bare = bareNanos(cells, image);
  state.counters["rows"] = kRows;
  state.counters["cells"] = double(cells.size());
  state.counters["sort_ms"] = double(sortNanos) / n / 1e6;
  state.counters["repaint_ms"] = double(paintNanos) / n / 1e6;
  state.counters["total_ms"] = total / 1e6;
  state.counters["bare_ms"] = bare / 1e6;
  state.counters["x_bare"] = total / bare;
  state.counters["frame_share"] = total / 1e6 / 16.0;
}
BENCHMARK(BM_SortAndFullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_app::run(argc, argv); }
