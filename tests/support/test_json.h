// Test data written as JSON text.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>
#include <string>

#include "utils/json/json_record.h"

namespace testing_support {

// The JSON value of `text`; text that does not parse fails the test, so a
// typo in the test data never passes as null.
inline Json::ordered_json j(const std::string& text) {
  std::optional<Json::ordered_json> json = Json::parse(QByteArray::fromStdString(text));
  EXPECT_TRUE(json.has_value()) << "bad test JSON " << text;
  return json.value_or(Json::ordered_json());
}

}  // namespace testing_support
