/*
 * Loads the deposit notices into state_ on registration and tells the list's watchers; it also
 * closes the dialog and opens the notice that follows.
 */
#include "dialog/trade/trade_golden/td_trade_golden_logic.h"

#include <QPointer>
#include <QWidget>

#include "dialog/trade/trade_startgolden/td_trade_start_golden_page.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "services/api/trade_info_api.h"
#include "widgets/td_dialog_layer.h"

void TdTradeGoldenLogic::onInit() { getTradeGoldenList(); }

void TdTradeGoldenLogic::getTradeGoldenList() {
  TradeInfoApi::getGoldenList(
      this,
      [this](const RespTradeGoldenList& reply) {
        // Stored before update, since the watchers read state_.
        state_.goldenList = reply.data;
        update({kList});
      },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}

void TdTradeGoldenLogic::getGoldenCancel(QWidget* context) {
  // Turns null if the widget is deleted during the removal, so close is then skipped.
  QPointer<QWidget> dialog = context;
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}

void TdTradeGoldenLogic::showStartGolden(QWidget* context) {
  // This controller is removed here; use no member after it.
  getGoldenCancel(context);
  TdDialogLayer::open(new TdTradeStartGoldenPage, false);
}
