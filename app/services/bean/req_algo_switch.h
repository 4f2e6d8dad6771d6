// Switches algorithmic trading on or off for the signed-in user.
#pragma once

#include <optional>

#include "utils/json/json_record.h"

struct ReqAlgoSwitch {
  static constexpr int kOn = 1;
  static constexpr int kOff = 2;

  std::optional<int> status;

  template <class V>
  void fields(V& v) {
    v.integer("status", status);
  }
  JSON_REQUEST_RECORD(ReqAlgoSwitch)
};
