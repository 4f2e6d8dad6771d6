// The finance bus: bank-card picks of the deposit and withdrawal dialogs and
// the ratio pick of the contract change.
#pragma once

#include <QString>
#include <memory>

#include "utils/eventbus/event_bus.h"

class BankCardListModel;

// Created on first use, never closed.
EventBus& eventFinanceBus();

// The card picked for a deposit; the picker's own entry.
struct EventStartGoldenResult {
  std::shared_ptr<const BankCardListModel> item;
};

// The card picked for a withdrawal; the picker's own entry.
struct EventWithDropResult {
  std::shared_ptr<const BankCardListModel> item;
};

// The ratio picked for a contract change.
struct EventFinancePortResult {
  QString value;
};
