// What the statement dialog holds: the range (29 days back to today at
// first) and the statements of the range, one per date.
#pragma once

#include <QList>
#include <QString>

#include "services/bean/statement_records.h"

struct MineStatementState {
  // "yyyy-MM-dd".
  QString startDate;
  QString endDate;
  QList<RespStatement> modelList;
  // A statement is being mailed: the "发送" buttons take no press.
  bool sending = false;
};
