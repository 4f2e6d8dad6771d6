// The deposit list's controller: loads the client's deposit notices once, as
// soon as it is registered; the list is not reloaded while the dialog stays
// open. A refused load shows the reply's message and leaves the list empty.
#pragma once

#include <QString>

#include "dialog/trade/trade_golden/td_trade_golden_state.h"
#include "platform/controller.h"

class QWidget;

class TdTradeGoldenLogic : public platform::Controller {
  Q_OBJECT
 public:
  // The update identifier of the list area.
  static inline const QString kList = QStringLiteral("tradeGoldenList");

  TdTradeGoldenState& state() { return state_; }

  void onInit() override;
  void getTradeGoldenList();
  // Removes the controller from the locator, then closes the dialog that
  // shows `context`.
  void getGoldenCancel(QWidget* context);
  // Closes the list as getGoldenCancel does, then opens the deposit notice
  // (a click beside it does not close it). The notice does not come back
  // here.
  void showStartGolden(QWidget* context);

 private:
  TdTradeGoldenState state_;
};
