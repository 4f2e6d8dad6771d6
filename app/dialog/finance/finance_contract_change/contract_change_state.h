// What the ratio-change dialog holds: the house's ratio and line lists, the
// picked ratio with its lines, and where the change request stands.
#pragma once

#include <QList>
#include <QString>

#include "services/bean/configuration_item.h"

struct ContractChangeState {
  // One confirmation sends one change: the confirm action does nothing while
  // a change is on its way or after it went through.
  enum class Submit { Idle, Sending, Sent };

  QList<ConfigurationItem> levelRateList;
  QList<ConfigurationItem> warnLineList;
  QList<ConfigurationItem> closeLineList;
  QString ratioStr;
  QString warnLineStr;
  QString closeLineStr;
  Submit submit = Submit::Idle;
};
