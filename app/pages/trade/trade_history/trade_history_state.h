// The history tab's filter row: the chosen sub-tab, the name-or-code text,
// the date range (today's at first) and the sub-tab the export is for.
#pragma once

#include <QString>

#include "platform/focus_node.h"
#include "platform/rx.h"

struct TradeHistoryState {
  // Sub-tabs.
  static constexpr int kDeals = 0;
  static constexpr int kSummary = 1;
  static constexpr int kOrders = 2;
  // The longest range a query may cover, in whole days.
  static constexpr int kMaxSpanDays = 30;

  platform::Rx<int> historyListType{kDeals};
  QString codeOrName;
  QString startDate;  // yyyy-MM-dd
  QString endDate;
  int exportIndex = kDeals;
  platform::FocusNode focusNode;
};
