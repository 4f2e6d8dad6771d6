// The expiry-way dialog's controller: the pick and the request
// ({id, types}: the shown way — the pick, or the contract's own way when
// nothing was picked). One press sends one request.
#pragma once

#include <QString>
#include <functional>

#include "dialog/finance/finance_expire_way/finance_expire_way_state.h"
#include "platform/controller.h"
#include "services/bean/resp_finance_record.h"

class QWidget;

class FinanceExpireWayLogic : public platform::Controller {
  Q_OBJECT
 public:
  static inline const QString kWays = QStringLiteral("expireWays");
  static inline const QString kSubmit = QStringLiteral("expireSubmit");

  FinanceExpireWayState& state() { return state_; }

  // The way the dialog shows for `record`.
  int shownWay(const RespFinanceRecord& record) const;

  void getChange(int value);
  // Sends the shown way; on success calls `onDone` with it.
  void renewalLevelRecord(const RespFinanceRecord& record, std::function<void(int way)> onDone);
  void getExpireCanCel(QWidget* context);

 private:
  FinanceExpireWayState state_;
};
