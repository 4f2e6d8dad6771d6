// The option positions' controller, registered by the first OptionTradePage
// and kept while the main window lives: it asks the main controller to load
// the contracts with the filters, opens a contract's detail and, for a
// contract that can be exercised now, the exercise dialog. The list reloads
// after the client's own changes to a contract elsewhere: an agreement
// uploaded from the contract detail, an exercise placed, or an exercise
// revoked from the order list.
#pragma once

#include "pages/trade/option/option_trade/option_trade_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"
#include "services/bean/trade_option_model.h"

class OptionTradeLogic : public platform::Controller {
  Q_OBJECT
 public:
  OptionTradeState& state() { return state_; }

  void onInit() override;

  // Loads with the filters as they stand now.
  void getList();
  void resetCondition();
  // A pick-list choice; it applies at the next "查询".
  void selectStatus(int index);
  void exciseOrder(const TradeOptionModel& contract);
  void optionDetail(qint64 id);

 private:
  OptionTradeState state_;
  Subscription orderSubscription_;
  Subscription agreementSubscription_;
  Subscription revokeSubscription_;
};
