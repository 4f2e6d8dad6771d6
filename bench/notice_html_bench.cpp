// A notice's detail view opened on HTML shaped to hold the UI thread: tables
// nested 20 and 22 deep (each level doubles Qt's layout time, minutes at
// that depth), one unbroken word of a million characters, a 5 MB notice,
// and an ordinary notice of a few kilobytes. One iteration is the whole
// opening: bounding, parsing and laying out the whole document at the
// view's width, as the first paint and the scroll bar's range need it.
//
// The bare baseline, measured in the same run, is what a view cannot do
// without: laying out the same number of characters as plain text with
// breaks. "x_bare" is the ratio of the two; "frame_share" the opening's share
// of one 16 ms frame (the target: no notice holds the thread beyond one).
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextDocument>

#include "common/tool/html_bounds.h"
#include "pages/message/widget/message_html.h"
#include "qt_bench_main.h"

namespace {

constexpr int kWidth = 672;

QString nestedTables(int levels) {
  QString html;
  for (int i = 0; i < levels; ++i) html += QStringLiteral("<table border=1><tr><td>第%1层 ").arg(i);
  html += QStringLiteral("x");
  for (int i = 0; i < levels; ++i) html += QStringLiteral("</td></tr></table>");
  return html;
}

QString ordinaryNotice() {
  QString html = QStringLiteral("<h3>系统维护通知</h3>");
  for (int i = 0; i < 12; ++i)
    html += QStringLiteral("<p>尊敬的客户：本公司将于本周六 02:00 至 06:00 进行系统维护，期间暂停交易服务。"
                           "Trading will pause during the maintenance window.</p>");
  html += QStringLiteral("<table border=1><tr><td>港股</td><td>09:30</td></tr><tr><td>美股</td><td>21:30</td></tr></table>");
  return html;
}

QString notice(int which) {
  switch (which) {
    case 0: return ordinaryNotice();
    case 1: return nestedTables(20);
    case 2: return nestedTables(22);
    case 3: return QString(1'000'000, u'w');
    default: return QStringLiteral("<p>系统维护通知 notice text</p>").repeated(200'000);
  }
}

const char* const kNames[] = {"ordinary", "tables_20", "tables_22", "word_1M", "notice_5MB"};

// Lays a document out whole at the view's width.
void layOut(QTextDocument& document) {
  document.setTextWidth(kWidth);
  benchmark::DoNotOptimize(document.documentLayout()->documentSize());
}

// Plain text of `chars` characters in words of 8, laid out the same way.
double bareNanos(qsizetype chars) {
  const QString text = QStringLiteral("wwwwwww ").repeated(int(chars / 8 + 1)).left(chars);
  QElapsedTimer timer;
  qint64 best = std::numeric_limits<qint64>::max();
  for (int round = 0; round < 5; ++round) {
    QTextDocument document;
    timer.start();
    document.setPlainText(text);
    layOut(document);
    best = std::min(best, timer.nsecsElapsed());
  }
  return double(best);
}

void BM_OpenNotice(benchmark::State& state) {
  const QString html = notice(int(state.range(0)));
  state.SetLabel(kNames[state.range(0)]);
  QElapsedTimer timer;
  qint64 nanos = 0;
  qsizetype laidOut = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MessageHtmlDocument document;
    state.ResumeTiming();
    timer.start();
    const QString bounded = html_bounds::forLayout(html);
    document.setHtml(bounded);
    layOut(document);
    nanos += timer.nsecsElapsed();
    laidOut = document.characterCount();
  }
  const double total = double(nanos) / double(state.iterations());
  const double bare = bareNanos(laidOut);
  state.counters["input_kchars"] = double(html.size()) / 1000.0;
  state.counters["laid_out_kchars"] = double(laidOut) / 1000.0;
  state.counters["open_ms"] = total / 1e6;
  state.counters["bare_ms"] = bare / 1e6;
  state.counters["x_bare"] = total / bare;
  state.counters["frame_share"] = total / 1e6 / 16.0;
}
BENCHMARK(BM_OpenNotice)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_app::run(argc, argv); }
