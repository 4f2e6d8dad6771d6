// The ratio pop-up of the ratio change: one 30-high row per ratio; a click
// fires EventFinancePortResult with the ratio's `Content` on the finance
// bus, and the dialog's controller closes the pop-up.
#pragma once

#include "widgets/configuration_pop_list.h"

class MyPortChange : public ConfigurationPopList {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 30;
  explicit MyPortChange(QList<ConfigurationItem> ratios, QWidget* parent = nullptr);
};
