// The radio choice tile of the fund dialogs: one currency (or other choice)
// of a group, 80 wide, the radio in the accent colour before its label. The
// tile keeps no choice of its own: the dialog stores the group's value and
// pushes it back with setGroupValue, so a value no tile carries (the dialogs
// start at -1 or 0) shows the group with nothing chosen.
//
//   auto* hkd = new ChooseBoxPage(QStringLiteral("HKD"), 1, state.cashIndex,
//                                 [logic](int v) { logic->getCashIndex(v); }, this);
#pragma once

#include <functional>

#include "widgets/radio_list_tile_super.h"

class ChooseBoxPage : public RadioListTileSuper<int> {
 public:
  static constexpr int kWidth = 80;

  // `label` is shown as written (currency codes need no translation).
  ChooseBoxPage(const QString& label, int value, int groupValue, std::function<void(int)> onChanged,
                QWidget* parent = nullptr);
};
