// Helpers of the market record tests.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <optional>
#include <ostream>
#include <string>

#include "support/test_json.h"
#include "utils/json/json_record.h"

namespace market_testing {

using Json::ordered_json;
using testing_support::j;

// The keys of a written object, in order, joined by ",".
inline std::string keysOf(const ordered_json& object) {
  std::string keys;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (!keys.empty()) keys += ',';
    keys += it.key();
  }
  return keys;
}

// `base` with `key` replaced by the JSON text `value`, or removed when
// `value` is null.
inline ordered_json with(ordered_json base, const std::string& key, const char* value) {
  if (value == nullptr) {
    base.erase(key);
  } else {
    base[key] = j(value);
  }
  return base;
}

}  // namespace market_testing
