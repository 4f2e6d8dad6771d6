// Texts nested deeper than a tree may be: they are refused before a tree is
// built, since copying, writing or comparing one runs a call per level (a
// reply of 60 kB nested 30,000 deep ran the stack out). The scan skips what
// stands in strings.
#include <gtest/gtest.h>

#include "services/bean/message_records.h"
#include "utils/http/base_response.h"
#include "utils/json/json_depth.h"
#include "utils/json/json_record.h"

namespace {

QByteArray nested(int depth, char open = '[', char close = ']') {
  return QByteArray(depth, open) + QByteArray(depth, close);
}

TEST(JsonDepth, TheScanCountsOnlyArraysAndObjectsOutsideStrings) {
  const struct {
    const char* name;
    QByteArray text;
    int maxDepth;
    bool within;
  } cases[] = {
      {"flat", "{\"a\":1,\"b\":[1,2,3]}", 2, true},
      {"one too deep", "{\"a\":[[1]]}", 2, false},
      {"at the limit", nested(512), 512, true},
      {"one past the limit", nested(513), 512, false},
      {"objects", "{\"a\":{\"b\":{\"c\":{}}}}", 3, false},
      {"brackets in a string", "[\"[[[[{{{{\"]", 1, true},
      {"an escaped quote keeps the string open", "[\"\\\"[[[[\"]", 1, true},
      {"an escaped backslash closes it", "[\"\\\\\",[[1]]]", 2, false},
      {"siblings do not add up", "[[1],[2],[3],[4]]", 2, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Json::withinDepth(c.text, c.maxDepth), c.within) << c.name;
}

TEST(JsonDepth, ATextNestedTooDeepIsNoJsonAndTakesNothingDown) {
  for (const QByteArray& deep : {nested(30000), nested(30000, '{', '}'),
                                 "{\"code\":\"0\",\"msg\":\"\",\"data\":" + nested(30000) + "}"}) {
    EXPECT_FALSE(Json::parse(deep).has_value());
    EXPECT_FALSE(Json::readText<RespMessage>(deep));
    EXPECT_FALSE(baseResponseFromJson(deep));
  }
  // A reply as deep as a reply ever is reads as before.
  const QByteArray ordinary = "{\"code\":\"0\",\"msg\":\"\",\"data\":" + nested(Json::kMaxDepth - 1) + "}";
  const auto response = baseResponseFromJson(ordinary);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->code, "0");
}

}  // namespace
