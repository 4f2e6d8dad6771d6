// The "me" page's own state: which of its three tabs is shown. Everything
// else on the page belongs to the parts embedded in it.
#pragma once

#include "platform/page_controller.h"
#include "platform/rx.h"

struct MineState {
  // The tabs, in strip order.
  static constexpr int kCapitalFlowTab = 0;
  static constexpr int kFinanceRecordTab = 1;
  static constexpr int kBankCardTab = 2;
  static constexpr int kTabCount = 3;

  // The selected tab; capital flow at first.
  platform::Rx<int> listSelectedType{kCapitalFlowTab};
  // The tab page shown, following the selection without animation.
  platform::PageController pageController{kCapitalFlowTab};
};
