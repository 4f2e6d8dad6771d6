// The statement dialog's controller: lists the statements of a range shorter
// than 30 days and has the server mail one of them to the client.
//
// The list loads as soon as the controller is registered and again after
// every range accepted. List queries are numbered and only the latest one's
// reply is taken, so a slow reply of an earlier range never replaces the
// statements of a later one. The token of the list request is the session's.
#pragma once

#include <QString>

#include "dialog/mine/mine_statement/mine_statement_state.h"
#include "platform/controller.h"
#include "platform/date_range_picker.h"

class QWidget;

class MineStatementLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Ranges of this many whole days or more are refused (1 to 31 January).
  static constexpr int kRefusedSpanDays = 30;

  MineStatementLogic();

  MineStatementState& state() { return state_; }

  void onInit() override;
  void getStatementList();
  // A confirmed range from the picker: taken, and the list reloaded, when it
  // spans fewer than 30 days.
  void updateTime(const platform::DateRange& range);
  // Has the statement of row `index` mailed.
  void sendModel(int index);
  // Removes the controller from the locator, then closes the dialog.
  void closePage(QWidget* context);

 private:
  MineStatementState state_;
  int querySeq_ = 0;
};
