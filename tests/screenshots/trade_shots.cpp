/*
 * Drives the trade screen through a fixed series of states and saves a picture of each, with the
 * data written straight into the logic objects' state. renderTradeShots opens the trade tab, takes
 * the account panel through three login states, then fills in an account, the lists and a stock,
 * and goes on to the algorithmic orders and options mode. show() supplies the chart and quotes,
 * algoRow() the order rows. Each picture builds on the state left by the one before, so the order
 * of steps matters and every expanded area is folded again before moving on.
 */
#include "screenshots/trade_shots.h"

#include <QCoreApplication>

#include "dialog/trade/trade_algorithm/trade_algorithm_detail/trade_algorithm_detail_view.h"
#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/stock/stock_logic.h"
#include "pages/trade/trade_algorithm/trade_algorithm_logic.h"
#include "pages/trade/trade_logic.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "router/td_router.h"
#include "screenshots/quote_fixtures.h"
#include "screenshots/shot_support.h"
#include "widgets/td_dialog_layer.h"

using namespace quote_fixtures;

namespace {

// Shows `s` on chart tab `tab` as the screen would after its replies and a
// minute of pushes.
void show(TradeLogic& logic, const Instrument& s, int tab, bool chinese) {
  TradeState& state = logic.state();
  const QString code = QString::fromLatin1(s.code);
  state.stockInfo = std::make_shared<StockInfo>(
      s.id, QString::fromUtf8(chinese ? s.zhName : s.enName), code, code + QLatin1Char('_') + QLatin1String(s.marketNo),
      QString::fromLatin1(s.marketNo), s.type, JsonNumber(0.0), JsonNumber(0.0), JsonNumber(0.0), JsonNumber(0.0), 1, 0,
      0, std::nullopt);
  // The number of decimals is worked out from the stock just stored, and the feed is reset with
  // it, so the stock has to be set before both of these lines.
  state.fixed = StockLogic::decimalOf(*state.stockInfo);
  state.feed.reset(s.type, false, state.fixed);
  state.feed.setTab(tab);
  // The chosen tab is held twice, in the feed and in the screen's state; the two must get the same
  // value.
  state.kChartSelectedType = tab;
  const QDate day(2026, 12, 15);
  state.feed.setTradeTime(QString::fromLatin1(s.hours));
  const RespStockMinute minutes = intraday(s, day);
  // Tab 0 is the intraday chart; any other tab gets daily bars, as tab 6 does for the K-line
  // picture.
  if (tab == 0) {
    state.feed.setMinuteReply(minutes);
  } else {
    state.feed.setKLineReply(dailyBars(s, day));
  }
  // The stamp is whatever follows the last '|' in the first entry, so the reply must hold at least
  // one entry. A stamp of 20261215101500 gives a start of 10:14:01, 59 seconds earlier.
  const QString lastStamp = minutes.data.first().strkline.section(QLatin1Char('|'), -1);
  const QDateTime start = QDateTime::fromString(lastStamp, QStringLiteral("yyyyMMddHHmmss")).addSecs(-59);
  // Steps 0, 2, ... 58 make thirty pushes through the same handler, after the chart's reply is in
  // place.
  for (int step = 0; step < 60; step += 2) logic.handleMarket(quoteOf(s, start, step));
  logic.update();
}

std::shared_ptr<TradeAlgorithmDetail> algoRow(qint64 id, const char* kind, const char* status, bool chinese) {
  auto row = std::make_shared<TradeAlgorithmDetail>();
  row->id = id;
  row->uid = id;
  row->algoName = QString::fromLatin1(kind);
  row->name = QString::fromUtf8(chinese ? "港湾航运" : "Harbor Shipping");
  row->code = QStringLiteral("00873");
  row->innerCode = QStringLiteral("00873_103");
  row->price = QStringLiteral("48.200");
  row->num = QStringLiteral("120000");
  row->tradeType = 1;
  row->tradeTypeName = QString::fromUtf8(chinese ? "买" : "Buy");
  row->startTime = QStringLiteral("2026-12-15 10:00");
  row->endTime = QStringLiteral("2026-12-15 11:30");
  row->weiTuoRate = QStringLiteral("45.00%");
  row->cengJiaoRate = QStringLiteral("30.00%");
  row->status = QString::fromLatin1(status);
  // The label follows the first character of `status`: '1' and '2' have their own texts and
  // anything else reads as stopped, so "3" gives "Stopped".
  row->statusName = QString::fromUtf8(chinese ? (status[0] == '1' ? "运行中" : status[0] == '2' ? "执行中" : "已终止")
                                              : (status[0] == '1' ? "Running" : status[0] == '2' ? "Working" : "Stopped"));
  row->priceTypeName = QString::fromUtf8(chinese ? "限价" : "Limit");
  row->createTime = QStringLiteral("2026-12-15 09:58:12");
  row->mark = QString();
  // Only a "Trigger" row carries a condition and a price; VWAP and TWAP rows leave both fields as
  // constructed.
  if (row->algoName == QStringLiteral("Trigger")) {
    row->trigger_condition = QStringLiteral(">=");
    row->trigger_price = QStringLiteral("48.5");
  }
  return row;
}

}  // namespace

// A complete run returns 23: four for the account and the charts, five list tabs, four for the
// algorithmic orders and their dialogs, and ten in options mode.
int renderTradeShots(MyApp& root, const QString& out, const QString& language) {
  const bool chinese = language.startsWith(QLatin1String("zh"));
  const QSize before = root.size();
  MainPage* main = shots::openMainTab(root, MainState::kTradePage);
  if (!main) return -1;
  // No quote or business server answers here: the failed loads' toasts go
  // first.
  shots::waitOutToasts(200, 3000);

  MainState& mainState = main->logic().state();
  TradeLogic& logic = platform::Get::find<TradeLogic>();
  int written = 0;
  // Resizes before every save so that all pictures have the same window size, and counts a picture
  // only once it is written. The callers turn false into -1.
  auto shot = [&](const QString& name) {
    root.resize(shots::mainSize());
    if (!shots::save(&root, out, name, language)) return false;
    ++written;
    return true;
  };

  // Not opened, then opened and not logged in: the account panel's prompts.
  mainState.loginType = MainState::kNoStockAccount;
  main->logic().update({main_update::kUserAccount, main_update::kUnitAsset});
  if (!shot(QStringLiteral("trade_empty"))) return -1;
  mainState.loginType = MainState::kStockAccountOpened;
  main->logic().update({main_update::kUserAccount, main_update::kUnitAsset});
  if (!shot(QStringLiteral("trade_not_logged_in"))) return -1;

  // Logged in, with the algorithmic-order tab, a stock and its charts.
  mainState.loginType = MainState::kStockAccountLoggedIn;
  DBUserTradeAccount account;
  account.accountNo = QStringLiteral("80012345");
  account.userId = 10001;
  mainState.stockTradeAccount = account;
  auto asset = [](double current, double available) {
    auto info = std::make_shared<UnitAssetInfo>();
    info->currentCash = current;
    info->fycash = available;
    return info;
  };
  // The two currencies show different cases: a positive balance with three decimals, and a
  // negative balance with nothing available.
  mainState.hkdUnitAsset = asset(1258300.456, 986512.3);
  mainState.cnhUnitAsset = asset(-2500.5, 0);
  main->logic().update({main_update::kUserAccount, main_update::kUnitAsset});
  TradeState& state = logic.state();
  // The pages and the titles below are parallel lists: index 2 is the algorithmic orders in both.
  // changeListType() takes the same index, so reordering one list means reordering the other,
  // `listNames` and the calls further down.
  state.listPages = {TradeState::ListPage::Positions, TradeState::ListPage::Orders, TradeState::ListPage::Algorithms,
                     TradeState::ListPage::History, TradeState::ListPage::LendingPool};
  state.listTitles = {QStringLiteral("持仓"), QStringLiteral("委托"), QStringLiteral("算法单"), QStringLiteral("历史"),
                      QStringLiteral("券池")};
  ++state.listPagesVersion;
  logic.update();
  shots::waitOutToasts(200, 3000);
  show(logic, kInstruments[0], 0, chinese);
  if (!shot(QStringLiteral("trade_stock_minute"))) return -1;
  show(logic, kInstruments[0], 6, chinese);
  if (!shot(QStringLiteral("trade_stock_kline"))) return -1;

  // Each list tab under the order area, as a laptop's window shows it too.
  const char* listNames[] = {"positions", "orders", "algorithms_tab", "history", "pool"};
  // The bound matches both `listNames` and the five pages set above; a page added there needs a
  // name here.
  for (int i = 0; i < 5; ++i) {
    logic.changeListType(i);
    shots::settle();
    if (!shot(QStringLiteral("trade_list_") + QLatin1String(listNames[i]))) return -1;
  }
  logic.changeListType(0);

  TradeAlgorithmLogic& algorithms = platform::Get::find<TradeAlgorithmLogic>();
  // The rows arrive only after the loop above, so "algorithms_tab" was taken before they were put
  // in and "trade_algorithms" shows them, one for each status label.
  algorithms.state().algoList = {algoRow(5003, "Trigger", "1", chinese), algoRow(5002, "VWAP", "2", chinese),
                                 algoRow(5001, "TWAP", "3", chinese)};
  // The selected row is the "2" one, which the stop dialog below is also opened for.
  algorithms.state().algoList[1]->selected = true;
  algorithms.update();
  logic.changeListType(2);
  if (!shot(QStringLiteral("trade_algorithms"))) return -1;
  // The call is a toggle: the first expands the list for the picture, the second folds it again.
  logic.changeTradeTypeList();
  if (!shot(QStringLiteral("trade_algorithms_expanded"))) return -1;
  logic.changeTradeTypeList();

  TdDialogLayer::open(new TradeAlgorithmDetailPage(*algorithms.state().algoList[0]), false);
  // The result is kept rather than tested at once, so that the dialog is closed even when the save
  // fails. The stop dialog below does the same.
  const bool detail = shot(QStringLiteral("trade_algorithm_detail"));
  root.overlay()->closeTop();
  if (!detail) return -1;
  algorithms.terminateAndRevocationDialog(algorithms.state().algoList[1]);
  const bool stop = shot(QStringLiteral("trade_algorithm_stop"));
  root.overlay()->closeTop();
  if (!stop) return -1;

  // Top type 1 is options mode; it stays on until the matching call with 0 near the end.
  logic.changeTopType(1);
  if (!shot(QStringLiteral("trade_options"))) return -1;
  logic.changeOptionExpandOrder();
  if (!shot(QStringLiteral("trade_options_expanded"))) return -1;
  logic.changeOptionExpandOrder();
  // Each option tab, under the enquiry area and with the whole height.
  const char* optionNames[] = {"positions", "enquiries", "orders", "history"};
  // Each round takes two pictures and toggles the height twice, so the next tab starts folded
  // again.
  for (int i = 0; i < 4; ++i) {
    logic.changeOptionListType(i);
    shots::waitOutToasts(100, 3000);
    if (!shot(QStringLiteral("trade_options_") + QLatin1String(optionNames[i]))) return -1;
    logic.changeOptionExpandOrder();
    if (!shot(QStringLiteral("trade_options_") + QLatin1String(optionNames[i]) + QStringLiteral("_expanded"))) return -1;
    logic.changeOptionExpandOrder();
  }
  logic.changeOptionListType(0);
  logic.changeTopType(0);

  // Leaves the trade screen and gives the window back the size it had on entry.
  root.router()->back();
  root.resize(before);
  shots::settle();
  return written;
}
