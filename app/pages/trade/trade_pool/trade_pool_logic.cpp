/*
 * Keeps the pool's lines in state_ and calls update() after changing them, which is how the page
 * learns to redraw. onInit() loads the lines and subscribes to the event that loads them again;
 * onClose() ends that subscription.
 */
#include "pages/trade/trade_pool/trade_pool_logic.h"

#include <algorithm>

#include "common/tool/stock_lookup.h"
#include "pages/trade/trade_list/trade_list_support.h"
#include "pages/trade/trade_screen_pick.h"
#include "platform/translations.h"
#include "services/api/trade_info_api.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/td_dialog_layer.h"

void TradePoolLogic::onInit() {
  getPoolList();
  streamOrder_ = eventbus().on<EventRQChange>(this, [this](const EventRQChange&) { getPoolList(); });
}

void TradePoolLogic::onClose() { streamOrder_.cancel(); }

void TradePoolLogic::getPoolList() {
  TradeInfoApi::getTradePoolList(
      this,
      [this](const RespTradePoolList& reply) {
        state_.lines = reply.data;
        if (reply.data.isEmpty()) TdDialogLayer::toast(translate(QStringLiteral("暂无数据")));
        update();
      },
      [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); });
}

void TradePoolLogic::sortCode() {
  const int before = state_.sortType();
  state_.sortType = before == 1 ? 2 : before == 2 ? 0 : 1;
  const bool descending = state_.sortType() == 1;
  std::stable_sort(state_.lines.begin(), state_.lines.end(),
                   [descending](const TradePoolList& a, const TradePoolList& b) {
                     return descending ? b.stockcode < a.stockcode : a.stockcode < b.stockcode;
                   });
  update();
}

void TradePoolLogic::onPoolClick(int line) {
  // A row outside the present lines is ignored, which guards the indexing below.
  if (line < 0 || line >= state_.lines.size()) return;
  resetSelected(line);
  // A stock the start-up list lacks is only highlighted.
  const QString& innerCode = state_.lines[line].innercode;
  if (StockLookup::instance().find(innerCode)) TradeScreenPick::pick(innerCode);
}

void TradePoolLogic::resetSelected(int line) {
  // Sets the flag of every line, so at most one stays highlighted; an index that matches no line
  // clears them all.
  for (int i = 0; i < state_.lines.size(); ++i) state_.lines[i].selected = i == line;
  update();
}
