// The settings bus: settings refreshes, the financing-record refresh, the
// capital-flow filter and the financing period and ratio picks.
#pragma once

#include <QString>

#include "utils/eventbus/event_bus.h"

// Created on first use, never closed.
EventBus& settingEventBus();

struct RefreshBasicInfo {};
struct RefreshModifyEmail {};
struct RefreshModifyPhone {};
struct RefreshFinanceRecord {};

// An entry of the capital-flow filter.
struct ProfitLossRecord {
  QString label;
  int value = 0;
};

// A picked financing period.
struct EventPopPeriodResult {
  QString content;
  QString id;
};

// A picked financing ratio.
struct EventPopRatioResult {
  QString content;
  QString id;
};
