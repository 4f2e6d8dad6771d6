// Helpers of the market record tests.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <optional>
#include <ostream>
#include <string>

#include "utils/json/json_record.h"

namespace market_testing {

using Json::ordered_json;

inline ordered_json j(const std::string& text) {
  std::optional<ordered_json> json = Json::parse(QByteArray::fromStdString(text));
  EXPECT_TRUE(json.has_value()) << "bad test JSON " << text;
  return json.value_or(ordered_json());
}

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
