// The "me" page's account overview while held stocks are quoted at 1,000
// quotes a second: each frame (16 ms) some 17 quotes reach the main shell,
// which revalues the positions and announces the assets on every quote; the
// overview redraws its value labels at most once a frame.
//
// One iteration is one simulated second of 60 frames. The shell's work (the
// quotes' delivery and revaluation) and the overview's (its coalescing timer,
// the labels and the repaint, run in each frame's event processing) are timed
// apart; the time between frames is left untimed. Reported: each one's share
// of the UI thread in that second, the overview's share beside the shell's
// ("x_shell"), and the overview's redraws per second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include "held_positions.h"
#include "pages/main/main_logic.h"
#include "pages/mine/account/my_account/my_account_page.h"
#include "pages/splash/splash_state.h"
#include "platform/get.h"
#include "quote_bodies.h"
#include "temp_folders.h"
#include "utils/eventbus/eventbus_util.h"
#include "qt_bench_main.h"

namespace {

constexpr int kQuotesPerSecond = 1000;
constexpr int kFramesPerSecond = 60;
constexpr int kHeld = 50;

// A signed-in client holding `kHeld` Shanghai stocks (a fifth of them short),
// each of them quoted.
void signedInHolder(MainState& s) {
  bench_data::addHeldPositions(s, kHeld, 1);
  s.hkdUnitAsset = std::make_shared<UnitAssetInfo>();
  s.hkdUnitAsset->currency = QStringLiteral("HKD");
  s.hkdUnitAsset->realcash = 1e6;
  s.hkdUnitAsset->currentCash = 1e6;
  s.cnhUnitAsset = std::make_shared<UnitAssetInfo>();
  s.cnhUnitAsset->currency = QStringLiteral("CNH");
  s.cnhUnitAsset->currentCash = 2e5;
  s.loginType = MainState::kStockAccountLoggedIn;
  s.organUserType = -1;
  DBUser user;
  user.realName = QStringLiteral("林澄");
  user.userId = 10001;
  s.dbUser = user;
  DBUserTradeAccount account;
  account.accountNo = QStringLiteral("88000001");
  s.stockTradeAccount = account;
}

void BM_OverviewUnderHeldQuotes(benchmark::State& state) {
  bench_data::TempFolders folders;
  const auto quotes = bench_data::decodeAll(bench_data::quoteBodies(kQuotesPerSecond, kHeld));
  SplashState splash;
  for (const auto& [name, value] : {std::pair{"RATE_CNY_HKD_STOCK_SELL", "1.08"}, {"RATE_CNH_HKD_STOCK_SELL", "1.0825"}}) {
    RateInfo rate{QString::fromLatin1(name), QString::fromLatin1(value)};
    splash.rateMaps.putIfAbsent(rate.name, rate);
  }
  MainLogic& logic = platform::Get::put<MainLogic>(std::make_unique<MainLogic>(splash));
  signedInHolder(logic.state());

  MyAccountPage overview;
  overview.resize(895, 470);
  overview.show();
  logic.update({main_update::kUserAccount, main_update::kUnitAsset});
  QThread::msleep(MyAccountPage::kFrameMs * 2);
  QApplication::processEvents();

  const int redrawsBefore = overview.figureRedraws();
  qint64 shellNanos = 0;
  qint64 overviewNanos = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    qsizetype next = 0;
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
      const qsizetype end = qsizetype(quotes.size()) * (frame + 1) / kFramesPerSecond;
      timer.start();
      for (; next < end; ++next) eventbus().fire(EventMarket{quotes[next]});
      QCoreApplication::sendPostedEvents();  // delivery to the shell and its revaluation
      shellNanos += timer.nsecsElapsed();
      state.PauseTiming();
      QThread::msleep(MyAccountPage::kFrameMs);  // the rest of the frame
      state.ResumeTiming();
      timer.start();
      QApplication::processEvents();  // the overview's frame: its timer, labels and repaint
      overviewNanos += timer.nsecsElapsed();
    }
  }
  const double seconds = double(state.iterations());
  const double shellShare = double(shellNanos) / (seconds * 1e9);
  const double overviewShare = double(overviewNanos) / (seconds * 1e9);
  state.SetItemsProcessed(state.iterations() * kQuotesPerSecond);  // items = quotes
  state.counters["shell_share_of_ui_thread"] = shellShare;
  state.counters["overview_share_of_ui_thread"] = overviewShare;
  state.counters["x_shell"] = overviewShare / shellShare;
  state.counters["overview_redraws_per_s"] = double(overview.figureRedraws() - redrawsBefore) / seconds;
  platform::Get::reset();
}
BENCHMARK(BM_OverviewUnderHeldQuotes)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_app::run(argc, argv); }
