#include "dialog/trade/trade_algorithm/trade_algorithm_detail/trade_algorithm_detail_logic.h"

#include "platform/get.h"
#include "widgets/td_dialog_layer.h"

void TradeAlgorithmDetailLogic::getCancelDetail(QWidget* dialog) {
  // Deletes this controller: nothing of it is used afterwards.
  platform::Get::removeIfSame(this);
  TdDialogLayer::close(dialog);
}
