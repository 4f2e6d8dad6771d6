// The detail dialog's controller: registered while the dialog is open; its
// close removes it and closes the dialog.
#pragma once

#include "dialog/trade/trade_algorithm/trade_algorithm_detail/trade_algorithm_detail_state.h"
#include "platform/controller.h"

class QWidget;

class TradeAlgorithmDetailLogic : public platform::Controller {
  Q_OBJECT
 public:
  TradeAlgorithmDetailState& state() { return state_; }

  // Removes this controller from the locator and closes the dialog showing
  // `dialog`.
  void getCancelDetail(QWidget* dialog);

 private:
  TradeAlgorithmDetailState state_;
};
