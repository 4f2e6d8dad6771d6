/*
 * Loads the deals of the last query and shows them one per row. The controller swaps the reply's
 * rows into its state and calls update(), on which the page's table reloads and asks rowCount()
 * and cell() again. The column list and the switch in cell() are tied only by position, so they
 * must change together.
 */
#include "pages/trade/trade_history/order_deal_history.h"

#include "common/color/fixed_colors.h"
#include "common/tool/app_tool.h"
#include "common/tool/decimal_format.h"
#include "pages/trade/trade_list/trade_list_support.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/api/trade_info_api.h"
#include "utils/common/reply_worker.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/td_dialog_layer.h"

// The first load shows the indicator; later position events reload quietly.
void OrderDealHistoryLogic::onInit() { start<EventPositionRefresh>(true); }

void OrderDealHistoryLogic::getOrderDealList(bool withLoading) {
  // Without a stock login nothing is sent: the rows stay as they are and no update is raised.
  if (!canLoad()) return;
  const HistoryQuery& q = lastQuery();
  TradeInfoApi::getOrderDealList(
      this, ReqStockOrderDealList{.startDate = q.start, .endDate = q.end, .codeOrname = q.text},
      [this, withLoading](const RespStockOrderDealList& reply) {
        // The rows replaced may be thousands: they are let go off the UI thread.
        ReplyWorker::instance().release(std::exchange(state_.rows, reply.data));
        // Only a load with the indicator reports an empty result, so pushed reloads do not repeat
        // the message.
        if (reply.data.isEmpty() && withLoading) TdDialogLayer::toast(translate(QStringLiteral("暂无数据")));
        update();
      },
      [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); }, withLoading);
}

OrderDealHistoryPage::OrderDealHistoryPage(QWidget* parent)
    : HistoryTablePage(parent), logic_(platform::Get::putIfAbsent<OrderDealHistoryLogic>()) {
  build(logic_, [] {
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // At the smallest window (1366 px) two shares cut "买入" to "…" as they
    // cut "Direction", and nine cut the seconds off a deal's time: the
    // direction takes the spacer's share beside its own, in every language,
    // and the time two more.
    return QList<TradeListColumn>{{.titleKey = QStringLiteral("成交编号"), .width = 160},
                                  {.titleKey = QStringLiteral("名称"), .weight = 6},
                                  {.titleKey = QStringLiteral("代码"), .weight = 4},
                                  {.titleKey = QStringLiteral("币种2"), .weight = 4},
                                  {.titleKey = QStringLiteral("方向"), .weight = 4},
                                  {.titleKey = QStringLiteral("成交价格"), .weight = 6, .alignment = right},
                                  {.titleKey = QStringLiteral("成交数量"), .weight = 6, .alignment = right},
                                  {.titleKey = QStringLiteral("手续费"), .weight = 6, .alignment = right},
                                  {.titleKey = QStringLiteral("盈亏"), .weight = 6, .alignment = right},
                                  {.weight = 0},
                                  {.titleKey = QStringLiteral("成交时间"), .weight = 11}};
  });
}

int OrderDealHistoryPage::rowCount() const { return int(logic_.state().rows.size()); }

// Expects a row below rowCount() and does not check it. Column 9 is the spacer without a title; it
// has no case and falls to the default, an empty cell, so the time is column 10.
TradeListCell OrderDealHistoryPage::cell(int row, int column) const {
  const StockOrderDealInfo& deal = logic_.state().rows[row];
  switch (column) {
    case 0: return {.text = QString::number(deal.dealNo)};
    case 1: return {.text = deal.contractName};
    case 2: return {.text = deal.contractNo};
    case 3: return {.text = deal.currency};
    case 4: return {.text = deal.tradeFlagStr};
    case 5:
      // The number of decimals depends on the stock, looked up by its inner code. The colour is
      // the same for buys and sells.
      return {.text = decimal::fixedText(deal.tradePrice, getFixed(deal.innerCode)), .color = TdFixedColors::rise()};
    case 6: return {.text = AppTool::formatMoney(deal.tradeNums)};
    case 7: return {.text = decimal::fixedText(deal.sxf, 2)};
    case 8: return {.text = trade_list::signedMoney(deal.yk), .color = trade_list::signedColor(deal.yk)};
    case 10: return {.text = deal.tradeTime};
    default: return {};
  }
}
