// The ratio-change dialog's controller: loads the house's ratios and lines,
// opens the ratio pop-up, takes the pick, and sends the change ({rate}: the
// body names no contract; the server changes the client's contract in
// force) after the change confirmation.
//
// A pick's lines are looked up afresh: a ratio without a warning or closing
// line shows "--", never the previous ratio's line. One confirmation sends
// one change.
#pragma once

#include <QString>

#include "dialog/finance/finance_contract_change/contract_change_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class QWidget;

class ContractChangeLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Update identifier of the whole dialog.
  static inline const QString kDialog = QStringLiteral("contractChange");
  // Object name of the ratio box, where the pop-up is anchored.
  static inline const QString kRatioKey = QStringLiteral("contractChangeRatioKey");
  static constexpr int kRowHeight = 30;
  static constexpr int kMaxRows = 6;
  static constexpr int kBoxHeight = 26;

  ContractChangeState& state() { return state_; }

  // The pop-up's height for `ratios` ratios: a row each, six at most.
  static int popHeight(qsizetype ratios);
  // The ratio box's width: 220 in Chinese, 200 otherwise.
  static int boxWidth();

  void onInit() override;
  void onClose() override;

  void queryConfigure();
  void finishEdit();
  void showPortChange(QWidget* context);
  // "提交": the confirmation, whose action sends the change.
  void getPortConfirm(QWidget* context);
  // Sends the change; `confirmation` is closed at once.
  void changeRate(QWidget* context, QWidget* confirmation);
  void financeChangeCancel(QWidget* context);

 private:
  ContractChangeState state_;
  Subscription streamPort_;
};
