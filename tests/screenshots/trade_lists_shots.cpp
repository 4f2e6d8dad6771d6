/*
 * Builds the trade list pages one by one in windows of their own, fills them with made-up rows and
 * saves them, then saves two dialogs over the root window. The pages find their data through logic
 * objects registered with platform::Get, so old ones are removed first, and the shots write rows
 * into the ones found after each page is built. Positions are the exception: they are put into the
 * main shell's book before the page is made. Pages waiting for deletion must be gone before the
 * logic they read is removed, both at the start and at the end.
 */
#include "screenshots/trade_lists_shots.h"

#include <QApplication>
#include <functional>

#include "common/config/app_theme.h"
#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/trade_history/order_deal_history.h"
#include "pages/trade/trade_history/order_hz_record.h"
#include "pages/trade/trade_history/order_record_history.h"
#include "pages/trade/trade_history/trade_history_logic.h"
#include "pages/trade/trade_history/trade_history_page.h"
#include "pages/trade/trade_list/trade_list_filter_bar.h"
#include "pages/trade/trade_order_list/trade_order_list_logic.h"
#include "pages/trade/trade_order_list/trade_order_list_page.h"
#include "pages/trade/trade_pool/trade_pool_logic.h"
#include "pages/trade/trade_pool/trade_pool_page.h"
#include "pages/trade/trade_position/trade_position_logic.h"
#include "pages/trade/trade_position/trade_position_page.h"
#include "platform/date_range_picker.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "screenshots/shot_support.h"
#include "widgets/trade_dialog.h"

namespace {

// Size of the pages shot alone; the two dialogs at the end use the root window instead.
constexpr QSize kListSize(1400, 360);

using shots::save;
using shots::tr;

// One stock shared by all the lists. The texts are UTF-8 and have to be read with fromUtf8, since
// some names are Chinese.
struct Sample {
  const char* code;
  const char* name;
  const char* inner;
  double price;
};
// Made-up stocks, as the sandbox lists them.
const Sample kSamples[] = {{"00881", "港湾银行", "00881_XHKG", 48.35},
                           {"600123", "东岭电力", "600123_XSHG", 12.06},
                           {"HCRS", "Harbor Crest", "HCRS_XNAS", 101.2},
                           {"01266", "海澄地产", "01266_XHKG", 5.5},
                           {"000777", "川江制造", "000777_XSHE", 23.41}};

// Gives five fixed orders, one for each sample. The loop index picks both the sample and the
// status, so the two arrays and the bound of 5 must keep the same length.
QList<StockOrderInfo> orders() {
  const char* const states[] = {"2", "6", "7", "8", "1"};
  QList<StockOrderInfo> rows;
  for (int i = 0; i < 5; ++i) {
    const Sample& s = kSamples[i];
    StockOrderInfo o;
    // Numbers run from 2026121500101 to 2026121500105. The literal does not fit in 32 bits, so the
    // sum is done in a wider type.
    o.orderNo = 2026121500101 + i;
    o.contractNo = QString::fromUtf8(s.code);
    o.contractName = QString::fromUtf8(s.name);
    o.innerCode = QString::fromUtf8(s.inner);
    // Index 2 is tested first because it is even and would otherwise come out as HKD. The rows
    // read HKD, CNY, USD, CNY, HKD.
    o.currency = i == 2 ? QStringLiteral("USD") : i % 2 ? QStringLiteral("CNY") : QStringLiteral("HKD");
    o.tradeFlagStr = i % 2 ? tr("卖出") : tr("买入");
    o.status = QString::fromLatin1(states[i]);
    // Only "7" and "8" have a text of their own; "2", "6" and "1" all read as waiting.
    o.statusStr = o.status == "7" ? tr("已成交") : o.status == "8" ? tr("已撤销") : tr("待成交");
    o.orderPrice = s.price;
    o.orderAmount = 1000 * (i + 1);
    // Status "7" is filled in full and "6" in part: the second row has 400 dealt of 2000. The
    // others have nothing dealt, which also leaves their average price at 0 and their modify time
    // empty.
    o.dealAmount = o.status == "7" ? o.orderAmount : o.status == "6" ? 400 : 0;
    o.avgPrice = o.dealAmount ? s.price : 0;
    o.typeStr = tr("委托");
    // The index becomes the last digit of the minute, 09:30:12 to 09:34:12, which works for
    // one-digit indexes only.
    o.orderDate = QStringLiteral("2026-12-15 09:3%1:12").arg(i);
    o.dModifyTime = o.dealAmount ? QStringLiteral("2026-12-15 10:0%1:45").arg(i) : QString();
    rows.append(o);
  }
  return rows;
}

// Builds the position for sample i, which must be 0 to 4. The type sets the currency and the
// conversion factor, and the remaining amounts are worked out from the sample's price so that the
// columns agree with each other.
std::shared_ptr<StockPositionInfo> position(int i, qint64 type) {
  const Sample& s = kSamples[i];
  auto p = std::make_shared<StockPositionInfo>();
  p->no = QStringLiteral("P%1").arg(i);
  p->contractNo = QString::fromUtf8(s.code);
  p->contractName = QString::fromUtf8(s.name);
  p->innerCode = QString::fromUtf8(s.inner);
  p->type = type;
  p->openType = i == 3 ? 2 : 1;
  p->openTypeStr = p->openType == 1 ? tr("买入") : tr("卖出");
  p->currency = type == 1 ? QStringLiteral("HKD") : type == 2 ? QStringLiteral("USD") : QStringLiteral("CNY");
  p->holdCount = 2000 * (i + 1);
  p->availableCount = p->holdCount;
  // Odd rows were bought 4% above the current price and show a loss, even rows 3% below it and
  // show a gain. Row 0 costs 48.35 * 0.97 = 46.8995, so its 2000 shares gain 2901, or about 3.09%.
  p->avgPrice = s.price * (i % 2 ? 1.04 : 0.97);
  p->currentPrice = s.price;
  p->holdYk = (p->currentPrice - p->avgPrice) * double(p->holdCount);
  p->todayYk = p->holdYk / 3;
  p->ykRate = (p->currentPrice - p->avgPrice) / p->avgPrice * 100;
  p->totalValue = p->currentPrice * double(p->holdCount);
  // Converts to the currency of type 1, HKD, with fixed made-up rates. Row 2 as type 2 is worth
  // 101.2 * 6000 = 607200 USD, which becomes 4736160.
  p->baseTotalValue = p->totalValue * (type == 2 ? 7.8 : type == 3 ? 1.08 : 1);
  p->marginRate = 0.25;
  return p;
}

// Shows `page` in a window of its own at the list size and grabs it.
template <class Page>
bool shoot(Page* page, const std::function<void(Page&)>& fill, const QString& out, const char* name,
           const QString& language) {
  // Takes over the page passed in, so it is deleted when this function returns, whether or not the
  // picture was written.
  std::unique_ptr<Page> owned(page);
  AppTheme::apply(page);
  page->resize(kListSize);
  page->show();
  // Runs after the page is built and shown, because the fill functions look up logic that may not
  // be registered before that. Rows put in here also replace what the page started with.
  fill(*page);
  return save(page, out, QString::fromLatin1(name), language);
}

}  // namespace

int renderTradeListShots(MyApp& root, const QString& out, const QString& language) {
  int written = 0;
  // The trade screen's pictures leave its list controllers registered over
  // the main shell of their own run: these pictures make fresh ones. The
  // pages popped from the root are only deleted later, and they read those
  // controllers: delete them first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // With these gone, the pages built below cannot pick up the rows, sorting or selection of an
  // earlier run.
  platform::Get::remove<TradeOrderListLogic>();
  platform::Get::remove<TradePositionLogic>();
  platform::Get::remove<TradeHistoryLogic>();
  platform::Get::remove<TradePoolLogic>();
  // The positions tab shows the main shell's cache: a shell controller of
  // its own when none is up.
  const bool ownShell = !platform::Get::isRegistered<MainLogic>();
  // The new shell works on the state of the splash logic, which therefore has to be registered
  // already. The flag is kept so that the end removes the shell only if it was put up here.
  if (ownShell) platform::Get::put<MainLogic>(std::make_unique<MainLogic>(platform::Get::find<SplashLogic>().state()));
  PositionBook& book = platform::Get::find<MainLogic>().state().positionList;
  // An existing shell may hold positions from earlier screens; they would appear among the
  // samples.
  book.replace({});
  // The second number is the type, matched to the sample's market: 1 for the two XHKG stocks, 2
  // for XNAS, 3 for XSHG and XSHE. position turns it into HKD, USD and CNY.
  for (const auto& [i, type] : {std::pair{0, 1}, {1, 3}, {2, 2}, {3, 1}, {4, 3}}) book.add(position(i, type));

  // The calls are joined by &&, so the first picture that fails skips the rest. Each page is
  // deleted before the next one is made, which lets three of them be the same history page.
  const bool ok = shoot<TradeOrderListPage>(
                      new TradeOrderListPage,
                      [](TradeOrderListPage& page) {
                        auto& logic = platform::Get::find<TradeOrderListLogic>();
                        logic.state().orderList.clear();
                        for (const StockOrderInfo& o : orders())
                          logic.state().orderList.append(std::make_shared<StockOrderInfo>(o));
                        // The rows have to be in orderList before it is filtered, sorted and
                        // chosen from. The two choices come last, so the picture shows the list
                        // with selected rows.
                        logic.filterOrderList();
                        logic.sortOrderPrice();
                        logic.onOrderChoose(1);
                        logic.onOrderChoose(3);
                        // Puts the keyboard focus on the table, so the picture does not depend on
                        // which control got it when the window opened.
                        page.table()->setFocus();
                      },
                      out, "trade_order_list", language) &&
                  shoot<TradePositionPage>(
                      new TradePositionPage,
                      [](TradePositionPage&) {
                        auto& logic = platform::Get::find<TradePositionLogic>();
                        // No rows are added here: they come from the shell's book filled above.
                        logic.filterPositionList();
                        logic.sortHoldYk();
                        // Needs at least three rows left after filtering; the book holds five.
                        logic.onPositionClick(logic.state().showList[2]);
                      },
                      out, "trade_position", language) &&
                  shoot<TradeHistoryPage>(
                      new TradeHistoryPage,
                      [](TradeHistoryPage&) {
                        // The list type is left as the page opens with it, unlike in the two
                        // history pictures below, which switch it first.
                        auto& deals = platform::Get::find<OrderDealHistoryLogic>();
                        deals.state().rows.clear();
                        for (int i = 0; i < 4; ++i) {
                          StockOrderDealInfo d;
                          d.dealNo = 88001200 + i;
                          d.contractNo = QString::fromUtf8(kSamples[i].code);
                          d.contractName = QString::fromUtf8(kSamples[i].name);
                          d.innerCode = QString::fromUtf8(kSamples[i].inner);
                          d.currency = QStringLiteral("HKD");
                          d.tradeFlagStr = i % 2 ? tr("卖出") : tr("买入");
                          d.tradePrice = kSamples[i].price;
                          d.tradeNums = 1000 * (i + 1);
                          d.sxf = 12.5 * (i + 1);
                          // Only the two sales, rows 1 and 3, carry a result, so the picture has
                          // one gain, one loss and zeros for the purchases.
                          d.yk = i == 1 ? 1520.4 : i == 3 ? -610.25 : 0;
                          d.tradeTime = QStringLiteral("2026-12-15 10:1%1:08").arg(i);
                          deals.state().rows.append(d);
                        }
                        deals.update();
                      },
                      out, "trade_history_deals", language) &&
                  shoot<TradeHistoryPage>(
                      new TradeHistoryPage,
                      [](TradeHistoryPage&) {
                        // Switched before the rows go in, so that nothing the switch does to the
                        // list can undo them.
                        platform::Get::find<TradeHistoryLogic>().changeHistoryListType(TradeHistoryState::kSummary);
                        auto& summary = platform::Get::find<OrderHzRecordLogic>();
                        summary.state().rows.clear();
                        for (int i = 0; i < 3; ++i) {
                          StockHzInfoModel m;
                          m.name = QString::fromUtf8(kSamples[i].name);
                          m.code = QString::fromUtf8(kSamples[i].code);
                          m.innerCode = QString::fromUtf8(kSamples[i].inner);
                          m.cny = QStringLiteral("HKD");
                          m.tradeTypeName = i % 2 ? tr("卖出") : tr("买入");
                          m.price = QString::number(kSamples[i].price);
                          m.num = QString::number(3000 * (i + 1));
                          // Row 0 gives 48.35 * 3000 = "145050.00". The 'f' format keeps two
                          // decimals and avoids the exponent form that the default takes on from a
                          // million.
                          m.money = QString::number(kSamples[i].price * 3000 * (i + 1), 'f', 2);
                          m.yk = i == 1 ? QStringLiteral("820.5") : QStringLiteral("0");
                          m.date = QStringLiteral("2026-12-15");
                          summary.state().rows.append(m);
                        }
                        summary.update();
                      },
                      out, "trade_history_summary", language) &&
                  shoot<TradeHistoryPage>(
                      new TradeHistoryPage,
                      [](TradeHistoryPage&) {
                        platform::Get::find<TradeHistoryLogic>().changeHistoryListType(TradeHistoryState::kOrders);
                        auto& records = platform::Get::find<OrderRecordHistoryLogic>();
                        // The same five orders as in the order list, so the two pictures can be
                        // compared row by row.
                        records.state().rows = orders();
                        records.update();
                      },
                      out, "trade_history_orders", language) &&
                  shoot<TradePoolPage>(
                      new TradePoolPage,
                      [](TradePoolPage&) {
                        auto& pool = platform::Get::find<TradePoolLogic>();
                        pool.state().lines.clear();
                        for (int i : {0, 3, 2}) {
                          TradePoolList line;
                          line.stockcode = QString::fromUtf8(kSamples[i].code);
                          line.stockname = QString::fromUtf8(kSamples[i].name);
                          line.innercode = QString::fromUtf8(kSamples[i].inner);
                          line.currency = i == 2 ? QStringLiteral("USD") : QStringLiteral("HKD");
                          line.totalCredit = 50000;
                          // Falls with the sample index: 50000 for sample 0, 26000 for 3 and 34000
                          // for 2, so used and unused credit both show.
                          line.availableCredit = 50000 - 8000 * i;
                          line.startdate = QStringLiteral("2026-12-01");
                          line.enddate = QStringLiteral("2027-05-31");
                          pool.state().lines.append(line);
                        }
                        // Sorted before the selection is set, so that a later reordering does not
                        // disturb it.
                        pool.sortCode();
                        pool.resetSelected(1);
                      },
                      out, "trade_pool", language);
  if (!ok) return -1;
  // One for each shoot call in the chain above; change it when a page is added or dropped.
  written += 6;

  // The dialogs over the window, once the toasts of earlier screens ran out.
  const QSize before = root.size();
  root.resize(1000, 640);
  // At least a moment: a failed reload's toast may still be on its way.
  shots::waitOutToasts(300, 10000);
  // The confirm callback is empty because the dialog is only pictured and no order stands behind
  // it.
  TradeDialog::open(tr("撤单"), tr("您确认将所选委托合约撤销吗?"), [] {});
  // It slides into its place.
  shots::wait(200);
  if (!save(&root, out, QStringLiteral("trade_dialog"), language)) return -1;
  root.overlay()->closeTop();
  const QDate today = QDate::currentDate();
  // The chosen range runs from six days ago to today, seven days with both ends. It follows the
  // system date, so this picture changes from day to day, while the rows above keep fixed dates.
  platform::DateRangePicker::open({.firstDate = platform::firstPickableDate(today),
                                   .lastDate = today,
                                   .initial = {today.addDays(-6), today},
                                   .locale = QLocale(QLocale::Chinese, QLocale::China)},
                                  {});
  if (!save(&root, out, QStringLiteral("date_range_picker"), language)) return -1;
  // Closed before the root gets its old size back, so the next shots find no dialog over the
  // window.
  root.overlay()->closeTop();
  root.resize(before);
  written += 2;

  // The lists' controllers go with the shots, as they would with the screen,
  // once nothing left to be deleted reads them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  platform::Get::remove<TradeOrderListLogic>();
  platform::Get::remove<TradeHistoryLogic>();
  platform::Get::remove<OrderDealHistoryLogic>();
  platform::Get::remove<OrderHzRecordLogic>();
  platform::Get::remove<OrderRecordHistoryLogic>();
  platform::Get::remove<TradePoolLogic>();
  // Goes after the list logic, and only when it was put up here; a shell that was already running
  // belongs to its own screen.
  if (ownShell) platform::Get::remove<MainLogic>();
  return written;
}
