// The option positions' state: the filters (contract number, name or code,
// status). The contracts themselves are the main shell's (MainState's
// optionList), which the main controller loads and prices.
#pragma once

#include <QStringList>

#include "platform/text_controller.h"

struct OptionTradeState {
  platform::TextController contractNoController;
  platform::TextController codeOrNameController;
  // Status labels (translation keys) and the wire value of each.
  QStringList statusList;
  QStringList statusTypeList;
  int statusIndex = 0;
};
