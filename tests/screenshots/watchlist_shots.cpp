/*
 * Saves five pictures of the watchlist: empty, all markets, one market, sorted, and the compact
 * panel. The page and the panel share one OptionalLogic, which is fed a built reply and then
 * pushes made from fixtures, so filters and sorting carry over from one picture to the next.
 * quoteRows() runs after each change of the page's list and before its save.
 */
#include "screenshots/watchlist_shots.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/optional/optional_logic.h"
#include "pages/optional/optional_test_support.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/router.h"
#include "router/td_router.h"
#include "screenshots/market_shots.h"
#include "screenshots/shot_support.h"
#include "services/bean/stock_quote_merge.h"
#include "services/protobuf/HqMsg.pb.h"
#include "widgets/optioanl_list_view.h"

namespace {

// Stocks of every market, mixed.
QStringList watchlistCodes(const SplashState& splash) {
  // Takes the n-th stock of each market in turn, skipping markets that are too short, and stops at
  // 14. With long enough maps that is four full rounds of three, then two from the round for n =
  // 5.
  QStringList codes;
  for (int n : {3, 0, 7, 2, 5, 9, 1})
    for (const StockMap* market : {&splash.hsStockListMaps, &splash.hkStockListMaps, &splash.usStockListMaps})
      if (n < market->size() && codes.size() < 14) codes.append((market->begin() + n)->first);
  return codes;
}

// Every row quoted, a few of them just moved (their cells sweep).
void quoteRows(OptionalLogic& logic) {
  shots::waitOutToasts(200, 3000);
  for (const auto& row : logic.state().stockAllListMaps) StockQuoteMerge::mergePush(*row, market_shots::quoteOf(*row, 0));
  // Chooses the current market again after the quotes were merged straight into the rows, past the
  // logic.
  logic.changeMarket(logic.state().marketType);
  for (int row : {1, 4}) {
    // A filtered list may have fewer than five rows, so row 4 is checked first. These pushes go
    // through the logic, unlike the merge above.
    if (row < logic.rowCount()) logic.handleMarket(market_shots::quoteOf(*logic.rowAt(row), 1));
  }
  // Keeps the event loop running for 350 ms so that the cells can animate before the picture.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 350) QCoreApplication::processEvents();
}

}  // namespace

int renderWatchlistShots(MyApp& root, const QString& out, const QString& language) {
  SplashState& splash = platform::Get::find<SplashLogic>().state();
  market_shots::fillStocks(splash);
  const QSize before = root.size();
  if (!shots::openMainTab(root, MainState::kOptionalPage)) return -1;
  OptionalLogic& logic = platform::Get::find<OptionalLogic>();
  int written = 0;
  auto save = [&](QWidget& widget, const char* name) {
    if (!shots::save(&widget, out, QStringLiteral("watchlist_") + QLatin1String(name), language)) return false;
    ++written;
    return true;
  };

  // The empty watchlist first: no server answers the load.
  shots::waitOutToasts(200, 3000);
  if (!save(root, "empty")) return -1;

  // The codes at index 2 and the row at index 3 are used below, so the fixtures must supply at
  // least four.
  const QStringList codes = watchlistCodes(splash);
  (*splash.stockListMaps.find(codes[2]))->tradeState = 1;
  logic.onOptionalList(optional_test::replyOf(splash, codes));
  logic.onStockClick(2);
  logic.state().selectedIndex = 2;
  quoteRows(logic);
  if (!save(root, "all")) return -1;

  logic.onChooseMarket(2);  // 港股
  quoteRows(logic);
  if (!save(root, "hk")) return -1;

  // Back to all markets first, so the sorted picture isn't limited to the Hong Kong rows.
  logic.onChooseMarket(0);
  logic.sort(QStringLiteral("涨跌幅"));
  quoteRows(logic);
  if (!save(root, "sorted_by_change")) return -1;

  // The compact panel as the stock page shows it, a fifth of the window wide;
  // one of its stocks is held.
  logic.state().stockAllListMaps[3]->hasPosition = true;
  // The panel is a separate widget on the same logic, so it shows the sorted list; clicks go to
  // the same handler as the page's.
  OptionalListView panel(logic, [&logic](const std::shared_ptr<StockInfo>& stock) { logic.onStockClick(stock); });
  panel.resize(273, 700);
  panel.show();
  if (!save(panel, "panel")) return -1;
  panel.hide();

  // With the earlier call this makes three sorts on the same column; then an empty reply clears
  // the list before the page is left.
  logic.sort(QStringLiteral("涨跌幅"));
  logic.sort(QStringLiteral("涨跌幅"));
  logic.onOptionalList(optional_test::replyOf(splash, {}));
  root.router()->back();
  root.resize(before);
  shots::settle();
  return written;
}
