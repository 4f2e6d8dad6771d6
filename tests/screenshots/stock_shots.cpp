/*
 * Fills the stock page with made-up quotes and saves each instrument on two chart tabs. For each
 * picture, show writes the stock, its chart reply and a run of pushed quotes into the page's own
 * logic, so the page draws them as if a server had answered. The page has to be open first, and
 * the toasts of its failed loads gone, before any of this starts.
 */
#include "screenshots/stock_shots.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cmath>

#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/stock/stock_logic.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "router/td_router.h"
#include "screenshots/quote_fixtures.h"
#include "screenshots/shot_support.h"
#include "services/protobuf/HqMsg.pb.h"

using namespace quote_fixtures;

namespace {

// Shows `s` with the chart of `tab` as the page would after its replies.
void show(StockLogic& logic, const Instrument& s, int tab, bool chinese) {
  StockState& state = logic.state();
  const QString code = QString::fromLatin1(s.code);
  auto stock = std::make_shared<StockInfo>(s.id, QString::fromUtf8(chinese ? s.zhName : s.enName), code,
                                           code + QLatin1Char('_') + QLatin1String(s.marketNo),
                                           QString::fromLatin1(s.marketNo), s.type, JsonNumber(0.0), JsonNumber(0.0),
                                           JsonNumber(0.0), JsonNumber(0.0), 1, 0, 0, std::nullopt);
  state.stockInfo = stock;
  state.decimal = StockLogic::decimalOf(*stock);
  state.detailList.clear();
  // The feed is reset for the new stock before its tab, trading hours and reply go in, so nothing
  // of the previous instrument is mixed with them.
  state.feed.reset(s.type, false, state.decimal);
  state.feed.setTab(tab);
  state.kChartSelectedType = tab;
  const QDate day(2026, 12, 15);
  state.feed.setTradeTime(QString::fromLatin1(s.hours));
  // Type 2 is drawn on the day before, 2026-12-14, and the pushes below must use the same day to
  // join on to the chart.
  if (tab == 0) state.feed.setMinuteReply(intraday(s, s.type == 2 ? day.addDays(-1) : day));
  else state.feed.setKLineReply(dailyBars(s, day));
  // Takes the part of the hours before the first '|', or the whole text when there is none.
  state.changci = QString::fromLatin1(s.hours).section(QLatin1Char('|'), 0, 0);
  logic.initDelay();
  // The pushes follow the day's last intraday minute.
  const RespStockMinute day0 = intraday(s, s.type == 2 ? day.addDays(-1) : day);
  // The time stamp is what follows the last '|' in strkline. A stamp ending in 160000 gives a
  // start of 15:59:01, 59 seconds earlier.
  const QString lastStamp = day0.data.first().strkline.section(QLatin1Char('|'), -1);
  const QDateTime start = QDateTime::fromString(lastStamp, QStringLiteral("yyyyMMddHHmmss")).addSecs(-59);
  // Steps 0, 2, up to 58 make 30 quotes.
  for (int step = 0; step < 60; step += 2) logic.handleMarket(quoteOf(s, start, step));
  logic.update();
}

}  // namespace

int renderStockShots(MyApp& root, const QString& out, const QString& language) {
  const QSize before = root.size();
  if (!shots::openMainTab(root, MainState::kStockPage)) return -1;
  // No quote server answers here: the failed loads' toasts go first.
  shots::waitOutToasts(200, 3000);

  StockLogic& logic = platform::Get::find<StockLogic>();
  int written = 0;
  for (const Instrument& s : kInstruments) {
    // In show, tab 0 takes the minute reply and 6, like any other value, the daily bars.
    for (int tab : {0, 6}) {
      show(logic, s, tab, language.startsWith(QLatin1String("zh")));
      root.resize(shots::mainSize());
      const QString name = QStringLiteral("stock_%1_%2").arg(QLatin1String(s.key), tab == 0 ? QStringLiteral("minute")
                                                                                         : QStringLiteral("kline"));
      if (!shots::save(&root, out, name, language)) return -1;
      ++written;
    }
  }
  // Pops the main page opened above, so the next set of shots starts from the route this one
  // found.
  root.router()->back();
  root.resize(before);
  shots::settle();
  return written;
}
