/*
 * Pictures the market list with invented stocks and quotes, all computed from running numbers so
 * that each run shows the same figures. The stocks go into the start-up caches first, then the
 * market tab is opened and each market is chosen in turn. For each one the visible rows are
 * quoted, three of them are moved by a second quote, and the window is saved while their cells are
 * still sweeping. The last picture shows the sub-market list open, which makes nine in all.
 */
#include "screenshots/market_shots.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/market/market_logic.h"
#include "pages/market/market_page.h"
#include "pages/market/market_test_support.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "router/td_router.h"
#include "screenshots/shot_support.h"
#include "services/bean/stock_quote_merge.h"
#include "services/protobuf/HqMsg.pb.h"
#include "widgets/choose_market_btn.h"

namespace {

// A made-up listed company name from a few syllables.
QString madeUpName(int n, bool chinese) {
  // The remainders below must match the array lengths, 14 and 10. The second syllable moves on
  // more slowly than the first: n = 17 takes zh[3] and zh[(5 + 5) % 14], giving "岸云科技".
  static const char* const zh[] = {"海", "港", "湾", "岸", "星", "辰", "远", "航", "金", "石", "云", "峰", "新", "和"};
  static const char* const en[] = {"Harbor", "Bay", "Shore", "Star", "Vista", "Crest", "Peak", "Nova", "Delta", "Quay"};
  if (chinese)
    return QString::fromUtf8(zh[n % 14]) + QString::fromUtf8(zh[(n / 3 + 5) % 14]) + QStringLiteral("科技");
  return QString::fromLatin1(en[n % 10]) + QLatin1Char(' ') + QString::fromLatin1(en[(n / 7 + 3) % 10]) +
         QStringLiteral(" Inc");
}

}  // namespace

namespace market_shots {

void fillStocks(SplashState& splash) {
  // Later language passes find the map filled and return here, so the stocks keep the ids and
  // names of the first pass.
  if (!splash.hsStockListMaps.isEmpty()) return;
  struct Exchange {
    const char* market;
    int type;
    const char* name;
  };
  // The type decides the form of the code and the language of the name: 3 gives six digits, 1
  // gives five digits, 2 gives letters and an English name.
  const Exchange exchanges[] = {{"101", 3, "上交所"}, {"102", 3, "深交所"}, {"103", 1, "港交所"},
                                {"104", 2, "美交所"}, {"105", 2, "纽交所"}, {"106", 2, "纳斯达克"}};
  int n = 0;
  for (const Exchange& e : exchanges) {
    const QString market = QString::fromLatin1(e.market);
    StockMarketInfo info;
    info.id = market;
    info.name = QString::fromUtf8(e.name);
    splash.marketMaps.putIfAbsent(market, info);
    // i restarts for each exchange while n runs on over all six, so the ids go from 1 to 240
    // without a repeat.
    for (int i = 0; i < 40; ++i, ++n) {
      // Numeric codes are padded with zeros on the left: 1200 becomes "001200" and 100 becomes
      // "00100".
      const QString code = e.type == 3   ? QString::number(market == QLatin1String("101") ? 600100 + i * 7 : 1200 + i * 11)
                                             .rightJustified(6, QLatin1Char('0'))
                           : e.type == 1 ? QString::number(100 + i * 13).rightJustified(5, QLatin1Char('0'))
                                         : QString(QChar('A' + i % 26)) + QChar('A' + (i * 7 + n) % 26) +
                                               QChar('A' + (i * 3) % 26);
      auto stock = std::make_shared<StockInfo>(n + 1, madeUpName(n, e.type != 2), code, code + QLatin1Char('_') + market,
                                               market, e.type, JsonNumber(0.0), JsonNumber(0.0), JsonNumber(0.0),
                                               JsonNumber(0.0), 1, 0, i % 9 == 2 ? 1 : 0, std::nullopt);
      market_test::fileStock(splash, stock);
    }
  }
}

// The same stock and step give the same quote. The previous close lies between 5 and 104.75 and
// the change between -10% and +10%. Stock 1 closes at 5 + 37 / 4 = 14.25; step 0 gives 53 % 21 -
// 10 = 1, so +1%, and step 1 gives 60 % 21 - 10 = 8, so +8%. The change repeats every three steps,
// since 3 * 7 is 21.
HqMsg::YsHqInfo quoteOf(const StockInfo& stock, int step) {
  const double preClose = 5 + (stock.id * 37 % 400) / 4.0;
  const double rate = ((stock.id * 53 + step * 7) % 21 - 10) / 100.0;
  const double last = preClose * (1 + rate);
  HqMsg::YsHqInfo q;
  q.set_contractno1(stock.innerCode.toStdString());
  // The step adds minutes, so a later step carries a later time than the one before it.
  q.set_tapidtstamp(QStringLiteral("2026-12-15 10:%1:%2").arg(10 + step, 2, 10, QLatin1Char('0'))
                        .arg(stock.id % 60, 2, 10, QLatin1Char('0'))
                        .toStdString());
  q.set_qlastprice(last);
  q.set_qchangevalue(last - preClose);
  q.set_qchangerate(rate * 100);
  q.set_qpreclosingprice(preClose);
  q.set_qopeningprice(preClose * 1.004);
  // High and low are taken from the further of last price and previous close, so the last, opening
  // and previous closing prices all lie between them.
  q.set_qhighprice(std::max(last, preClose) * 1.012);
  q.set_qlowprice(std::min(last, preClose) * 0.991);
  q.set_qlimitupprice(preClose * 1.1);
  q.set_qlimitdownprice(preClose * 0.9);
  q.set_qtotalqty(120000 + stock.id * 98765 % 50000000);
  q.add_qbidprice(last - 0.01);
  q.add_qbidqty(100 * (stock.id % 90 + 1));
  q.add_qaskprice(last + 0.01);
  q.add_qaskqty(300 * (stock.id % 40 + 1));
  return q;
}

}  // namespace market_shots

namespace {

using market_shots::quoteOf;

// The window's rows quoted, and a few rows just moved (their cells sweep).
void quoteRows(MarketLogic& logic) {
  // The range is half open: `to` is one past the last row quoted.
  const MarketState& s = logic.state();
  const auto [from, to] = logic.window();
  for (int row = from; row < to; ++row) StockQuoteMerge::mergePush(*s.row(row), quoteOf(*s.row(row), 0));
  logic.getStockMarketInit(s.firstIndex + 100);
  logic.getStockMarketInit(s.firstIndex);
  // No quote server answers here: the failed snapshot's toast goes first.
  shots::waitOutToasts(200, 3000);
  // These quotes go through handleMarket(), the path of a live push, and not straight into the row
  // as above. Going from step 0 to step 1 shifts the change by +7 or -14 points, never by zero, so
  // each of these rows really moves.
  for (int row : {1, 4, 7}) {
    if (row < to) logic.handleMarket(quoteOf(*s.row(row), 1));
  }
  // A third of the way through the sweep.
  QElapsedTimer waited;
  // Events are pumped for 350 ms instead of sleeping, because the animation needs them to advance.
  // The caller has to save straight afterwards, or the sweep will have moved on.
  waited.start();
  while (waited.elapsed() < 350) QCoreApplication::processEvents();
}

}  // namespace

int renderMarketShots(MyApp& root, const QString& out, const QString& language) {
  market_shots::fillStocks(platform::Get::find<SplashLogic>().state());
  const QSize before = root.size();
  if (!shots::openMainTab(root, 0)) return -1;
  MarketLogic& logic = platform::Get::find<MarketLogic>();
  int written = 0;
  auto shot = [&](const char* name) {
    root.resize(shots::mainSize());
    if (!shots::save(&root, out, QStringLiteral("market_") + QLatin1String(name), language)) return false;
    ++written;
    return true;
  };
  struct Market {
    int button;
    int entry;  // -1: the button itself
    const char* name;
  };
  // Button 1 has no sub-markets here and is chosen directly; the others go through an entry of
  // their list.
  const Market markets[] = {{1, -1, "hk"},   {0, 1, "shse"}, {0, 2, "szse"}, {2, 0, "us"},
                            {2, 1, "amex"},  {2, 2, "nyse"}, {2, 3, "nasdaq"}, {0, 0, "cn"}};
  for (const Market& m : markets) {
    if (m.entry < 0) logic.onChooseMarketDroDown(m.button);
    else logic.onChooseSubMarket(m.button, m.entry);
    logic.onStockClick(2);
    // Set by hand as well, so the same row is selected in each picture whatever the click did.
    logic.state().selectedIndex = 2;
    quoteRows(logic);
    if (!shot(m.name)) return -1;
  }
  // For button 2 this call opens the list of sub-markets, where for button 1 above it chose the
  // market itself.
  logic.onChooseMarketDroDown(2);
  shots::settle();
  if (!shot("drop_down")) return -1;
  root.router()->back();
  root.resize(before);
  shots::settle();
  return written;
}
