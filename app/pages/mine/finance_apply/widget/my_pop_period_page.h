// The pickers of the financing application panel: one 30-high row per
// entry; a click fires EventPopPeriodResult or EventPopRatioResult (the
// entry's `Content` and `ID`) on the settings bus, and the panel's
// controller closes the pop-up.
#pragma once

#include "widgets/configuration_pop_list.h"

class MyPopPeriodPage : public ConfigurationPopList {
  Q_OBJECT
 public:
  explicit MyPopPeriodPage(QList<ConfigurationItem> periods, QWidget* parent = nullptr);
};

class MyPopRatioPage : public ConfigurationPopList {
  Q_OBJECT
 public:
  explicit MyPopRatioPage(QList<ConfigurationItem> ratios, QWidget* parent = nullptr);
};
