// The capital-flow, order and position lists from a reply of 10,000 records
// to the first painted rows, as a user meets them: the list's controller
// sends its query through the application's HTTP client to a server on
// 127.0.0.1 (a thread of this program) that answers with the reply's bytes;
// the client reads them, the controller takes the records, and the page
// paints its first rows.
//
// "max_ui_hold_cpu_ms" is the UI thread's own CPU time in the longest gap
// between two ticks of a 1 ms timer on it, from the query to the first
// painted rows: the longest the terminal stops answering (goal: within a
// frame, 16 ms; "frame_share" is it over 16 ms). "max_ui_hold_ms" is the same
// gap in wall time, which also counts whatever else the machine ran.
// "first_rows_ms" is the wall time from the query to the painted rows, and
// "bare_parse_ms" the floor under it measured in the same run: a bare parse
// of the same bytes ("x_bare_parse" is the one over the other).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <functional>
#include <thread>
#include <nlohmann/json.hpp>

#include "common/config/app_theme.h"
#include "hold_probe.h"
#include "list_records.h"
#include "list_server.h"
#include "pages/main/main_logic.h"
#include "services/bean/resp_email_login.h"
#include "pages/mine/mine_capital_flow/capital_flow_page.h"
#include "pages/mine/mine_capital_flow/flow_list_page.h"
#include "pages/splash/splash_state.h"
#include "pages/trade/trade_order_list/trade_order_list_logic.h"
#include "pages/trade/trade_order_list/trade_order_list_page.h"
#include "pages/trade/trade_position/trade_position_logic.h"
#include "pages/trade/trade_position/trade_position_page.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "qt_bench_main.h"
#include "temp_folders.h"
#include "thread_cpu.h"
#include "utils/common/server_endpoints.h"
#include "utils/database/db_manager.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"
#include "widgets/trade_list_view.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kWidth = 1280;
constexpr int kHeight = 600;
constexpr qint64 kUserId = 10001;

// A signed-in stock account in a database and preferences of the
// benchmark's own.
struct SignedIn {
  bench_data::TempFolders folders;
  SignedIn() {
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-bench-reply-rows"));
    DBManager::reopenForTests();
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    // As a sign-in files it, then the stock account's own sign-in.
    const Json::ordered_json data{
        {"list", {{{"accountNo", "88000001"}, {"accountType", "3"}, {"statusStr", "已登录"}, {"status", "1"}}}},
        {"token", "bench-token"},
        {"realName", "林澄"},
        {"userId", kUserId},
        {"mailNo", "l***n@example.com"},
        {"mobile", "13800000000"},
        {"mobileNo", "138****0000"},
        {"mobileType", "86"},
        {"riskAuthState", "1"},
        {"examineStatus", "2"},
        {"mail", "lin@example.com"},
        {"male", "1"},
        {"grantLoginState", 0},
        {"organUserType", 0},
        {"rqstate", 0},
        {"annualState", 0},
        {"annualMark", ""},
        {"state", 1},
        {"algorithmState", 1},
    };
    const Json::Result<RespEmailLogin> login =
        RespEmailLogin::fromJson(Json::ordered_json{{"code", "000000"}, {"msg", "ok"}, {"data", data}});
    if (!login || !DBManager::getInstance().saveUser(*login) || !DBManager::getInstance().isStockLogin()) {
      qFatal("the bench's stock account is not signed in");
    }
  }
  ~SignedIn() {
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-bench-closed"));
    DBManager::reopenForTests();
  }
};

template <class Reply>
QByteArray replyBytes(Reply reply) {
  reply.code = QStringLiteral("0");
  reply.msg = QStringLiteral("成功");
  return Json::writeText(reply);
}

QByteArray flowBytes() {
  RespFundDetails reply;
  reply.data = bench_data::feeRecords(kRecords);
  return replyBytes(std::move(reply));
}

QByteArray orderBytes() {
  RespStockOrderList reply;
  for (int i = 0; i < kRecords; ++i) reply.data.append(bench_data::orderAt(i, kRecords));
  return replyBytes(std::move(reply));
}

QByteArray positionBytes() {
  RespStockPositionList reply;
  for (int i = 0; i < kRecords; ++i) reply.data.append(bench_data::positionAt(i));
  return replyBytes(std::move(reply));
}

// Notes the first paint of the list's rows once it holds them all.
class RowsPainted : public QObject {
 public:
  explicit RowsPainted(TradeListView* view) : view_(view) { view->viewport()->installEventFilter(this); }
  ~RowsPainted() override {
    if (view_) view_->viewport()->removeEventFilter(this);
  }
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && view_->model()->rowCount() == kRecords) painted = true;
    return false;
  }

 private:
  QPointer<TradeListView> view_;
};

// On a thread of its own, as the bytes below are made: the memory the
// benchmark's own work frees must not be left for the UI thread's allocator
// to sort out in the rounds.
template <class Work>
auto onItsOwnThread(Work work) {
  decltype(work()) answer;
  std::thread([&] { answer = work(); }).join();
  return answer;
}

double bareParseMs(const QByteArray& bytes) {
  return onItsOwnThread([&bytes] {
    QElapsedTimer timer;
    timer.start();
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    benchmark::DoNotOptimize(json);
    return double(timer.nsecsElapsed()) / 1e6;
  });
}

// Rounds of: empty the list (`empty`), send the query (`query`), turn the
// loop until the rows are painted; reported as above.
void measure(benchmark::State& state, QByteArray (*makeBytes)(), TradeListView* view,
             const std::function<void()>& empty, const std::function<void()>& query) {
  const QByteArray bytes = onItsOwnThread(makeBytes);
  bench_net::ListServer server(bytes);
  ServerEndpoints::current().businessApiBaseUrl = server.baseUrl();
  double longest = 0, longestCpu = 0, total = 0, bare = 0;
  for (auto _ : state) {
    empty();
    QApplication::processEvents();
    RowsPainted rows(view);
    QElapsedTimer timer;
    {
      bench_cpu::HoldProbe probe;
      timer.start();
      query();
      while (!rows.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      longest = std::max(longest, probe.longestMs());
      longestCpu = std::max(longestCpu, probe.longestCpuMs());
    }
    total += double(timer.nsecsElapsed()) / 1e6;
    bare += bareParseMs(bytes);
    // What the reply left for later turns (its release) before the next.
    QApplication::processEvents();
  }
  const double n = double(state.iterations());
  state.counters["records"] = kRecords;
  state.counters["max_ui_hold_ms"] = longest;
  state.counters["max_ui_hold_cpu_ms"] = longestCpu;
  state.counters["frame_share"] = longestCpu / 16.0;
  state.counters["first_rows_ms"] = total / n;
  state.counters["bare_parse_ms"] = bare / n;
  state.counters["x_bare_parse"] = total / bare;
}

void BM_CapitalFlowReplyToRows(benchmark::State& state) {
  SignedIn signedIn;
  CapitalFlowPage page;
  AppTheme::apply(&page);
  page.resize(kWidth, kHeight);
  page.show();
  CapitalFlowLogic* logic = page.logic();
  logic->chooseKind(QStringLiteral("手续费记录"), 0);
  measure(
      state, flowBytes, page.list()->table(), [&] { page.list()->setRecords({}, QStringLiteral("入金记录")); },
      [&] { logic->queryFlow(); });
}
BENCHMARK(BM_CapitalFlowReplyToRows)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_OrderListReplyToRows(benchmark::State& state) {
  SignedIn signedIn;
  TradeOrderListPage page;
  AppTheme::apply(&page);
  page.resize(kWidth, kHeight);
  page.show();
  auto& logic = platform::Get::find<TradeOrderListLogic>();
  measure(
      state, orderBytes, page.table(),
      [&] {
        logic.state().orderList.clear();
        logic.filterOrderList();
      },
      [&] { logic.getOrderList(0, false); });
  platform::Get::reset();
}
BENCHMARK(BM_OrderListReplyToRows)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PositionListReplyToRows(benchmark::State& state) {
  SignedIn signedIn;
  SplashState splash;
  MainLogic& main = platform::Get::put<MainLogic>(std::make_unique<MainLogic>(splash));
  {
    TradePositionPage page;
    AppTheme::apply(&page);
    page.resize(kWidth, kHeight);
    page.show();
    auto& logic = platform::Get::find<TradePositionLogic>();
    measure(
        state, positionBytes, page.table(),
        [&] {
          main.state().positionList.replace({});
          logic.filterPositionList();
        },
        [&] { main.getPositionList(0, false); });
  }
  platform::Get::reset();
}
BENCHMARK(BM_PositionListReplyToRows)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_app::run(argc, argv); }
