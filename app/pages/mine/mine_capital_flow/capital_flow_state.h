// What the capital-flow tab holds: the chosen kind and range, and the
// records shown with the kind they belong to.
#pragma once

#include <QList>
#include <QString>

#include "services/bean/resp_fund_details.h"

struct CapitalFlowState {
  // "yyyy-MM-dd"; seven days back to today at first.
  QString startDate;
  QString endDate;
  // Untranslated label key of the kind chosen in the drop-down.
  QString typeLabel = QStringLiteral("入金记录");
  // Untranslated label key of the kind whose records the list shows. It
  // changes only with the records of that kind, so the list never draws one
  // kind's records in another kind's layout.
  QString listLabel = QStringLiteral("入金记录");
  int typeIndex = 0;
  // The drop-down was opened for an institution user.
  bool hasOrganEntry = false;
  bool dropDown = false;
  QList<FundDetailsInfo> modelList;
  // Counts the replies taken, so a view reloads its list only when the
  // records changed (a reload would lose the scroll position).
  int listVersion = 0;
};
