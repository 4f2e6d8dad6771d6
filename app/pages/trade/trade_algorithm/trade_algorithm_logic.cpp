/*
 * Loads the algorithmic orders from the server and keeps their list, filter and selection in one
 * state, calling update() after a change to the rows. Every load goes through getAlgorithmList:
 * the first with no kind, then on a filter change, on the refresh event and after a stop. A good
 * reply replaces all the row objects, while a failed one leaves the list as it was and shows the
 * message.
 */
#include "pages/trade/trade_algorithm/trade_algorithm_logic.h"

#include "dialog/trade/trade_algorithm/trade_algorithm_detail/trade_algorithm_detail_view.h"
#include "dialog/trade/trade_algorithm/trade_algorithm_over.h"
#include "dialog/trade/trade_algorithm/trade_algorithm_over_and_revoke.h"
#include "pages/trade/trade_screen_pick.h"
#include "platform/toaster.h"
#include "services/api/trade_info_api.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/td_dialog_layer.h"

void TradeAlgorithmLogic::onInit() {
  getAlgorithmList(std::nullopt);
  streamRefresh_ = eventbus().on<EventAlgoListRefresh>(this, [this](const EventAlgoListRefresh&) { refreshList(); });
}

void TradeAlgorithmLogic::onClose() { streamRefresh_.cancel(); }

void TradeAlgorithmLogic::getAlgorithmList(std::optional<int> value) {
  api::JsonValue body = api::JsonValue::object();
  if (!value) {
    body["algoType"] = nullptr;
  } else if (*value != 0) {
    body["algoType"] = *value;
  }
  TradeInfoApi::getAlgorithmList(
      this, body,
      [this](const TradeAlgorithmList& reply) {
        // New row objects are made, so a currentRow from before is no longer found in the list,
        // even for the same order.
        state_.algoList.clear();
        for (const TradeAlgorithmDetail& row : reply.data)
          state_.algoList.append(std::make_shared<TradeAlgorithmDetail>(row));
        update();
      },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}

void TradeAlgorithmLogic::refreshList() { getAlgorithmList(state_.algoType()); }

void TradeAlgorithmLogic::changeOrderListType(int kind) {
  state_.algoType = kind;
  getAlgorithmList(kind);
}

// Relies on at most one row being selected, as clearing stops at the first one found. currentRow
// is not set here, so the arrow keys go on from the last onPositionClick.
void TradeAlgorithmLogic::onAlgoClick(const std::shared_ptr<TradeAlgorithmDetail>& row) {
  for (const auto& other : state_.algoList) {
    if (other->selected) {
      other->selected = false;
      break;
    }
  }
  row->selected = true;
  update();
}

void TradeAlgorithmLogic::onPositionClick(const std::shared_ptr<TradeAlgorithmDetail>& row) {
  onAlgoClick(row);
  state_.currentRow = row;
  TradeScreenPick::pick(row->innerCode);
}

void TradeAlgorithmLogic::select(int index) {
  onPositionClick(state_.algoList[index]);
  emit scrollToRow(index);
}

void TradeAlgorithmLogic::keyBoardDown() {
  const auto& rows = state_.algoList;
  if (rows.isEmpty()) return;
  // With three rows, row 1 leads to 2 and row 2 wraps to 0.
  const qsizetype at = state_.currentRow ? rows.indexOf(state_.currentRow) : -1;
  // A remembered row that a reload dropped counts as none.
  select(at < 0 || at == rows.size() - 1 ? 0 : int(at + 1));
}

void TradeAlgorithmLogic::keyBoardUp() {
  const auto& rows = state_.algoList;
  if (rows.isEmpty()) return;
  if (!state_.currentRow) return select(0);
  const qsizetype at = rows.indexOf(state_.currentRow);
  // With three rows, row 2 leads to 1 and row 0 wraps to 2, as does a remembered row no longer
  // listed.
  select(at <= 0 ? int(rows.size() - 1) : int(at - 1));
}

void TradeAlgorithmLogic::orderSkipAction(int uid) { eventbus().fire(EventSkipToOrderPage{uid}); }

void TradeAlgorithmLogic::orderDetailDialog(const std::shared_ptr<TradeAlgorithmDetail>& row) {
  TdDialogLayer::open(new TradeAlgorithmDetailPage(*row), false);
}

void TradeAlgorithmLogic::orderTerminateDialog(const std::shared_ptr<TradeAlgorithmDetail>& row) {
  // The id is copied out so that the dialog's callback needs no row, which a reload may have
  // replaced meanwhile; a row without an id gives 0.
  const qint64 id = row->id.value_or(0);
  TdDialogLayer::open(new TradeAlgorithmOver([this, id] { stop(kStop, id); }), false);
}

void TradeAlgorithmLogic::terminateAndRevocationDialog(const std::shared_ptr<TradeAlgorithmDetail>& row) {
  const qint64 id = row->id.value_or(0);
  TdDialogLayer::open(new TradeOverAndRevocation([this, id] { stop(kStopAndCancel, id); }), false);
}

void TradeAlgorithmLogic::stop(int stopType, qint64 id) {
  api::JsonValue body = api::JsonValue::object();
  body["stopType"] = stopType;
  body["id"] = id;
  TradeInfoApi::tradeAlgoStopOperate(
      this, body, [this](const BaseResponse&) { refreshList(); },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}
