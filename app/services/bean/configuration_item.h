// One entry of the financing configuration lists of
// "FinanceAppAPI/userApplyRecord/recordPullList" (effectMonthList,
// levelRateList, warnLineList, closeLineList). Both keys are required texts.
#pragma once

#include <QString>

#include "utils/json/json_record.h"

struct ConfigurationItem {
  // Sent back as `leverRate` or `effectMonth` with an application; in the
  // warning- and closing-line lists, the `Content` of the ratio it belongs to.
  QString ID;
  // The display value; a ratio's is sent back as `rate` by a ratio change.
  QString Content;

  template <class V>
  void fields(V& v) {
    v.text("ID", ID);
    v.text("Content", Content);
  }
  JSON_RECORD(ConfigurationItem)
};
