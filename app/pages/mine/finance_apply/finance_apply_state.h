// What the financing application panel holds: the chosen period and ratio
// with the lines of that ratio, the house's four lists, and the contract
// the panel shows read-only once there is one.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/configuration_item.h"
#include "services/bean/resp_finance_record.h"

struct FinanceApplyState {
  // One press sends one application: the button takes no press while an
  // application is on its way; after the answer it takes presses again
  // (the panel turns read-only only when a contract comes into force).
  enum class Submit { Idle, Sending };

  QString periodStr;
  QString periodId;
  QString ratioStr;
  QString ratioId;
  // The lines of the chosen ratio; "" when the lists give it none.
  QString warnLineStr;
  QString closeLineStr;
  QList<ConfigurationItem> effectMonthList;
  QList<ConfigurationItem> levelRateList;
  QList<ConfigurationItem> warnLineList;
  QList<ConfigurationItem> closeLineList;
  // 0 while the panel takes an application; else the contract it shows.
  qint64 applyId = 0;
  QList<RespFinanceRecord> modelList;
  Submit submit = Submit::Idle;
  // The stock trading account (from the main shell) and the user's
  // organisation type (-1 may not apply).
  QString accountNo;
  std::optional<qint64> organUserType;
};
