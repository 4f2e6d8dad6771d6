/*
 * Pictures the option tabs and their detail dialogs as separate widgets instead of saving the main
 * window. Each tab is built and sized, its failed loads are waited out, and then made-up rows are
 * put in and redrawn. The positions tab is the exception in where its rows live: they belong to
 * the main shell's state, so the main logic must exist before anything is built. Contracts and
 * orders come from shared builders, so the same ones appear in the lists and in the details. A
 * full pass writes eight pictures.
 */
#include "screenshots/option_list_shots.h"

#include <QScrollBar>

#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/trade/option/option_history/option_history_page.h"
#include "pages/trade/option/option_order_list/option_order_list_page.h"
#include "pages/trade/option/option_pop_detail/option_pop_detail_page.h"
#include "pages/trade/option/option_query/option_query_page.h"
#include "pages/trade/option/option_trade/option_trade_page.h"
#include "pages/trade/option/order/build_detail/build_detail_page.h"
#include "platform/get.h"
#include "pages/trade/option/option_common/option_table.h"
#include "platform/router.h"
#include "router/td_router.h"
#include "screenshots/shot_support.h"

namespace {

// The tabs stand alone here with no main window to give them a size, so each gets this one.
constexpr QSize kTab(1366, 420);

// The loads of a freshly built tab find no server: let their replies land
// before the rows are filled in.
void waitForReplies() { shots::wait(300); }

EnquiryList enquiry(qint64 id, const char* name, const char* code, int status, const char* statusText,
                    const char* remark) {
  EnquiryList e;
  e.id = id;
  e.uids = id;
  e.stockName = QString::fromUtf8(name);
  e.stockCode = QString::fromUtf8(code);
  e.principal = QStringLiteral("1000");
  e.cny = QStringLiteral("HKD");
  e.optionCateStr = QStringLiteral("看涨");
  e.optionStyleStr = QStringLiteral("欧式");
  e.exerciseDate = QStringLiteral("T+5");
  e.createDate = QStringLiteral("2026-12-15 09:30:12");
  // Status 1 is an enquiry still waiting for its answer, so it has no reply time.
  e.replyDate = status == 1 ? QString() : QStringLiteral("2026-12-15 09:40:12");
  e.remark = QString::fromUtf8(remark);
  e.status = status;
  e.statusStr = QString::fromUtf8(statusText);
  return e;
}

QList<std::shared_ptr<EnquiryList>> enquiries() {
  auto replied = std::make_shared<EnquiryList>(enquiry(9001, "港湾银行", "00388", 2, "已回复", "尽快回复"));
  for (const char* structs : {"100%", "105%"}) {
    EnquiryList quote = *replied;
    quote.structs = QString::fromUtf8(structs);
    quote.timeLimit = QStringLiteral("3M");
    // Picks the rate from the second and third characters: "100%" has '0' and '0' and gets 5.80%,
    // while "105%" has '0' and '5' and gets 6.05%.
    quote.optionRate = structs[1] == '0' && structs[2] == '0' ? QStringLiteral("5.80%") : QStringLiteral("6.05%");
    quote.isOrder = 1;
    quote.orderState = 2;
    replied->itemList.append(quote);
  }
  // Opened so that the quotes inside the enquiry are seen as well as its own row.
  replied->isExpanded = true;
  return {replied, std::make_shared<EnquiryList>(enquiry(9002, "东岸科技", "600519", 1, "待回复", "")),
          std::make_shared<EnquiryList>(enquiry(9003, "北辰能源", "01088", 3, "已下单",
                                                "a remark long enough to be cut with an ellipsis in its column"))};
}

// Builds a contract whose filled fields depend on its status. Status 2 gets an amount that can
// still be exercised and the flag that goes with it; status 4 gets a last price. In other states
// those fields stay empty, which shows the columns without a value.
TradeOptionModel contract(qint64 id, int status, const char* statusText, const char* yk) {
  TradeOptionModel c;
  c.id = id;
  // The id ends the number, so id 3001 gives "OTC202612013001".
  c.contractNo = QStringLiteral("OTC20261201%1").arg(id);
  c.buySelldirection = QStringLiteral("买入");
  c.structStr = QStringLiteral("100%看涨");
  c.accountCurrency = QStringLiteral("HKD");
  c.commodity = QStringLiteral("港湾银行");
  c.code = QStringLiteral("00388");
  c.principal = QStringLiteral("2000000");
  c.principalCny = QStringLiteral("HKD");
  c.canNominalPrincipal = status == 2 ? QStringLiteral("2000000") : QString();
  c.canNominalPrice = QStringLiteral("12.5");
  c.openPrice = 12.5;
  c.price = 13.25;
  c.lastPrice = status == 4 ? QStringLiteral("13.1") : QString();
  c.cny = QStringLiteral("HKD");
  c.tradeDate = QStringLiteral("2026-12-01");
  c.timeLimit = QStringLiteral("3M");
  c.canNominalDate = QStringLiteral("2026-12-08");
  // Three months after the trade date, in line with the "3M" term.
  c.dueDate = QStringLiteral("2027-03-01");
  c.optionStyleStr = QStringLiteral("欧式");
  c.optionRate = QStringLiteral("6.50%");
  // The principal times the rate: 2000000 * 6.50% = 130000. Change one and the others have to
  // follow.
  c.optionFee = QStringLiteral("130000");
  c.mType = 1;
  c.status = status;
  c.statusStr = QString::fromUtf8(statusText);
  c.ykmoney = QString::fromUtf8(yk);
  c.isCanNominal = status == 2 ? 1 : 0;
  return c;
}

UnderlyingListItem order(qint64 id, int type, int state, const char* stateText, int canUpdate) {
  UnderlyingListItem o;
  o.id = id;
  o.orderNo = QStringLiteral("OP20261215%1").arg(id);
  o.orderType = type;
  o.accountCurrency = QStringLiteral("HKD");
  o.stockCode = QStringLiteral("00388");
  o.stockName = QStringLiteral("港湾银行");
  o.principal = QStringLiteral("1000000");
  // From state 5 on the order counts as dealt, and the dealt amount and price are filled in; below
  // that both are empty.
  o.principalDeal = state >= 5 ? QStringLiteral("1000000") : QString();
  o.orderPriceDeal = state >= 5 ? QStringLiteral("12.3") : QString();
  o.cny = QStringLiteral("HKD");
  o.orderState = state;
  o.orderStateStr = QString::fromUtf8(stateText);
  // Type 2 orders refer to an existing contract, and this is the number contract() gives id 3002.
  // Other orders have no contract yet.
  o.contractNo = type == 2 ? QStringLiteral("OTC202612013002") : QString();
  o.createDate = QStringLiteral("2026-12-15 10:01:02");
  o.canUpdate = canUpdate;
  o.priceType = 1;
  o.priceTypeStr = QStringLiteral("限价");
  o.orderPrice = QStringLiteral("12.5");
  o.optionRate = QStringLiteral("6.50%");
  // Worked out like the fee of a contract: 1000000 * 6.50% = 65000.
  o.frozenFee = QStringLiteral("65000");
  o.optionStyleStr = QStringLiteral("欧式");
  o.optionCateStr = QStringLiteral("看涨");
  o.timeLimit = QStringLiteral("3M");
  o.structs = QStringLiteral("100%");
  o.exerciseDate = QStringLiteral("T+5");
  return o;
}

}  // namespace

int renderOptionListShots(MyApp& root, const QString& out, const QString& language) {
  // The positions read the main shell's contracts.
  if (!platform::Get::isRegistered<MainLogic>()) root.router()->toNamed(TdRouter::main);
  shots::settle();
  // Opening the main page should have registered the logic; without it, the find() for the
  // positions has nothing to return.
  if (!platform::Get::isRegistered<MainLogic>()) return -1;
  int written = 0;
  // Saves the widget it is given, not the main window, so what lies open in `root` doesn't matter.
  const auto shot = [&](QWidget& widget, const char* name) {
    if (!shots::save(&widget, out, QString::fromLatin1(name), language)) return false;
    ++written;
    return true;
  };

  OptionQueryPage query;
  query.resize(kTab);
  waitForReplies();
  query.logic().state().enquiryRows = enquiries();
  query.logic().update();
  if (!shot(query, "option_enquiries")) return -1;

  MainLogic& main = platform::Get::find<MainLogic>();
  OptionTradePage positions;
  positions.resize(kTab);
  waitForReplies();
  // A contract waiting for an upload, one in force and one under review. Just the one in force has
  // a profit figure, with three decimals to show how the column formats it.
  main.state().optionList = {std::make_shared<TradeOptionModel>(contract(3001, 6, "待上传", "")),
                             std::make_shared<TradeOptionModel>(contract(3002, 2, "生效中", "2000000.456")),
                             std::make_shared<TradeOptionModel>(contract(3003, 1, "待审核-新增", ""))};
  // The rows are in the main state, so the main logic is told to update and not the page.
  main.update({main_update::kOptionList});
  if (!shot(positions, "option_positions")) return -1;
  // The right end: profit and loss, and the links.
  positions.table()->horizontalScrollBar()->setValue(positions.table()->horizontalScrollBar()->maximum());
  if (!shot(positions, "option_positions_right")) return -1;

  OptionOrderListPage orders;
  orders.resize(kTab);
  waitForReplies();
  OptionOrderListState& o = orders.logic().state();
  // Two opening orders with different progress and one that refers to a contract; the dealt one is
  // the one that can't be changed.
  o.rows = {order(7001, 1, 3, "交易中", 1), order(7002, 2, 1, "待风控确认", 1), order(7003, 1, 5, "已交易", 0)};
  o.total = 75;
  o.pages = 3;
  // The middle of three pages, so there is a page to go to in both directions.
  o.currentPage = 2;
  orders.setOptionExpanded(true);
  orders.logic().update();
  if (!shot(orders, "option_orders")) return -1;

  OptionHistoryPage history;
  history.resize(kTab);
  waitForReplies();
  // Exercised and expired: the first has a last price, the second has none.
  history.logic().state().rows = {std::make_shared<TradeOptionModel>(contract(3004, 4, "已行权", "")),
                                  std::make_shared<TradeOptionModel>(contract(3005, 5, "已到期", ""))};
  history.logic().update();
  if (!shot(history, "option_history")) return -1;

  {
    // The second argument repeats the contract's own status, so both have to be changed together.
    OptionPopDetailPage upload(contract(3001, 6, "待上传", ""), 6);
    if (!shot(upload, "option_contract_detail_upload")) return -1;
  }
  {
    TradeOptionModel exercised = contract(3004, 4, "已行权", "");
    OptionExerciseDetail e;
    e.id = 1;
    e.exerciseStyle = QStringLiteral("全部行权");
    e.exerciseDate = QStringLiteral("2026-12-14");
    e.nominalPrincipal = QStringLiteral("2000000");
    e.exercisePrice = QStringLiteral("13.10");
    // Agrees with the contract: the price rose from 12.5 to 13.10, and (13.10 - 12.5) / 12.5 *
    // 2000000 = 96000. The amount exercised is the whole principal, as the style "全部行权" says.
    e.exerciseClearSum = QStringLiteral("96000.00");
    exercised.optionexerciseList = {e};
    OptionPopDetailPage detail(exercised, exercised.status, OptionTexts::DetailForm::History);
    if (!shot(detail, "option_contract_detail_history")) return -1;
  }
  {
    BuildDetailPage detail(order(7001, 1, 3, "交易中", 1));
    // No size is given to this page, so it takes the one its contents ask for.
    detail.adjustSize();
    if (!shot(detail, "option_order_detail")) return -1;
  }
  return written;
}
