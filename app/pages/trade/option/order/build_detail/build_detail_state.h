// The order detail's state: the contract an exercise order exercises, once
// loaded (the exercise modify dialog needs it).
#pragma once

#include <optional>

#include "services/bean/trade_option_model.h"

struct BuildDetailState {
  std::optional<TradeOptionModel> optionModel;
};
