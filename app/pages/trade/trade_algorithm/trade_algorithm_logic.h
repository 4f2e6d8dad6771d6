// The algorithmic-order tab's controller: loads the user's algorithmic
// orders by kind, selects rows (by click or arrow key, which also shows the
// row's stock on the trade screen), and runs the row actions: the detail
// dialog, the jump to the order's child orders, stop, and stop and cancel.
//
// Registered by the tab's view when the tab is first built; later builds of
// the tab find it. It reloads with the filter shown whenever a form placed an
// algorithmic order (EventAlgoListRefresh) and after a successful stop.
#pragma once

#include <memory>
#include <optional>

#include "pages/trade/trade_algorithm/trade_algorithm_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class TradeAlgorithmLogic : public platform::Controller {
  Q_OBJECT
 public:
  // The stop kinds of the stop request.
  static constexpr int kStop = 1;
  static constexpr int kStopAndCancel = 2;

  TradeAlgorithmState& state() { return state_; }
  const TradeAlgorithmState& state() const { return state_; }

  void onInit() override;
  void onClose() override;

  // Asks for the orders of kind `value`: none sends a null kind, 0 no kind.
  void getAlgorithmList(std::optional<int> value);
  void refreshList();
  void changeOrderListType(int kind);

  void onAlgoClick(const std::shared_ptr<TradeAlgorithmDetail>& row);
  // Selects the row and shows its stock on the trade screen.
  void onPositionClick(const std::shared_ptr<TradeAlgorithmDetail>& row);
  void keyBoardDown();
  void keyBoardUp();

  // Shows the orders tab with the child orders of algorithmic order `uid`.
  static void orderSkipAction(int uid);
  void orderDetailDialog(const std::shared_ptr<TradeAlgorithmDetail>& row);
  void orderTerminateDialog(const std::shared_ptr<TradeAlgorithmDetail>& row);
  void terminateAndRevocationDialog(const std::shared_ptr<TradeAlgorithmDetail>& row);
  // Posts the stop of kind `stopType` for the order with `id`.
  void stop(int stopType, qint64 id);

 signals:
  // The selection moved by key to row `index`: the view scrolls to it.
  void scrollToRow(int index);

 private:
  void select(int index);

  TradeAlgorithmState state_;
  Subscription streamRefresh_;
};
