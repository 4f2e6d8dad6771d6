/*
 * Records the selected tab first, then moves the page controller.
 */
#include "pages/mine/mine_logic.h"

void MineLogic::changeListType(int index) {
  state_.listSelectedType = index;
  state_.pageController.jumpToPage(index);
}
