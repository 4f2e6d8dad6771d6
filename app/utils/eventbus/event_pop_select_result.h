// The pick-list bus: bank, country, province, city and transfer-target picks,
// a saved bank card, a submitted option enquiry. Picks carry the picker's own
// entry, not a copy.
#pragma once

#include <memory>

#include "utils/eventbus/event_bus.h"

class LoadBankType;
class LoadCountryType;
class ProvinceModel;
class CityModel;
class MyTransferListModel;

// Created on first use, never closed.
EventBus& eventPopBus();

struct EventPopBankResult {
  std::shared_ptr<const LoadBankType> item;
};

struct EventPopCountryResult {
  std::shared_ptr<const LoadCountryType> item;
};

// The province with its cities.
struct EventPopProvinceResult {
  std::shared_ptr<const ProvinceModel> item;
};

struct EventPopCityResult {
  std::shared_ptr<const CityModel> item;
};

struct EventPopTransferResult {
  std::shared_ptr<const MyTransferListModel> item;
};

// A bank card was added or changed.
struct EventBankCardResult {
  bool value = true;
};

// An option enquiry was submitted.
struct EventOptionQuery {};
