// The order detail's controller: a fresh one per dialog, removed when the
// dialog goes. It loads the contract of an exercise order once the dialog
// shows, and "修改" closes the detail and opens the modify dialog of the
// order's kind.
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/trade/option/order/build_detail/build_detail_state.h"
#include "platform/controller.h"
#include "services/bean/underlying_list_item.h"

// What the order list hands the dialog: the order's contract and kind.
struct BuildDetailArguments {
  qint64 id = 0;
  int type = 0;
};

class BuildDetailLogic : public platform::Controller {
  Q_OBJECT
 public:
  BuildDetailState& state() { return state_; }

  void setDialog(QWidget* dialog) { dialog_ = dialog; }

  // After the dialog shows: the contract of an exercise order.
  void onReady(const std::optional<BuildDetailArguments>& arguments);
  // Type 2 (exercise) only: loads contract `id` into the state.
  void getShouYi(int type, qint64 id);
  void closeDialog();
  void modifyOrder(const UnderlyingListItem& item);

 private:
  void openModify(const UnderlyingListItem& item, const TradeOptionModel& contract);

  BuildDetailState state_;
  QPointer<QWidget> dialog_;
};
