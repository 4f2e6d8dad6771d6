// The controller of the change of an open order: the order's notional
// (editable when the order may grow beyond 1,000,000), its way and price or
// window, the premium at today's rate against the order's available
// principal, and the change request.
#pragma once

#include <optional>

#include "pages/trade/option/option_order/open_order_logic.h"
#include "services/bean/option_requests.h"
#include "services/bean/underlying_list_item.h"

struct BuildModifyState {
  std::optional<UnderlyingListItem> order;
};

class BuildModifyLogic : public OpenOrderLogic {
  Q_OBJECT
 public:
  using OpenOrderLogic::OpenOrderLogic;

  BuildModifyState& state() { return state_; }
  const BuildModifyState& state() const { return state_; }

  // The form from the order: its notional, price and way, its available
  // principal, then the premium.
  void updatePrice(const UnderlyingListItem& order);
  void reloadOptionRate(const UnderlyingListItem& order, const QString& text);
  void sure(const UnderlyingListItem& order);
  void continueOrder(const ReqModifyOrder& request);

 protected:
  void ratesReloaded() override;

 private:
  BuildModifyState state_;
};
