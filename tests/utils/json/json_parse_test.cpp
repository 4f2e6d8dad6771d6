// The bounded reader of JSON text: the same tree as nlohmann's parser gives
// (key order, a repeated key, number kinds, what is refused), in time linear
// in the text however many keys an object has, with lists capped and the
// values of a text bounded.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstring>

#include "utils/http/base_response.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/json/json_depth.h"
#include "utils/json/json_parse.h"
#include "utils/json/json_record.h"

namespace {

using Json::ordered_json;
using Outcome = Json::Parsed::Outcome;

// An object of `keys` keys "k0", "k1", ... holding their numbers; a key
// named in `repeat` comes again at the end with the value -1.
QByteArray wideObject(int keys, const char* repeat = nullptr) {
  QByteArray text = "{";
  for (int i = 0; i < keys; ++i) text += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":" + QByteArray::number(i);
  if (repeat) text += ",\"" + QByteArray(repeat) + "\":-1";
  return text + "}";
}

// The tree as nlohmann's own parser makes it: the dump, and each number's
// kind (the dump alone writes 1 and 1u alike).
std::string reference(const QByteArray& text) {
  const ordered_json json = ordered_json::parse(text.constBegin(), text.constEnd(), nullptr, false);
  return json.is_discarded() ? std::string("discarded") : json.dump();
}

void expectSameKinds(const ordered_json& a, const ordered_json& b) {
  ASSERT_EQ(a.type(), b.type()) << a.dump() << " / " << b.dump();
  if (a.is_object()) {
    auto it = b.begin();
    for (auto mine = a.begin(); mine != a.end(); ++mine, ++it) {
      ASSERT_EQ(mine.key(), it.key());
      expectSameKinds(mine.value(), it.value());
    }
  } else if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) expectSameKinds(a[i], b[i]);
  }
}

TEST(JsonParse, GivesTheTreeNlohmannsParserGives) {
  const struct {
    const char* name;
    QByteArray text;
  } cases[] = {
      {"scalars", R"([null,true,false,0,-1,18446744073709551615,-9223372036854775808,1.5,100.0,1e3,"x"])"},
      {"key order kept", R"({"z":1,"a":2,"m":{"y":[],"b":{}}})"},
      {"a repeated key keeps its first place and its last value", R"({"a":1,"b":2,"a":3})"},
      {"a repeated key holding a container", R"({"a":[1,2],"b":0,"a":{"c":[3]}})"},
      {"a repeated key in an object of many keys", wideObject(40, "k3")},
      {"a repeated key among the first of many", "{\"a\":1," + wideObject(40).mid(1).chopped(1) + ",\"a\":2}"},
      {"text with escapes and UTF-8", R"({"名称":"平安\n\"\u00e9\ud83d\ude00"})"},
      {"a top-level scalar", "  42  "},
      {"empty containers", R"({"a":{},"b":[],"c":[{}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json::Parsed parsed = Json::parseBounded(c.text, {});
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.json.dump(), reference(c.text));
    const ordered_json theirs = ordered_json::parse(c.text.constBegin(), c.text.constEnd());
    expectSameKinds(parsed.json, theirs);
    EXPECT_FALSE(parsed.cut);
  }
}

TEST(JsonParse, RefusesWhatIsNotExactlyOneJsonValue) {
  const struct {
    const char* name;
    QByteArray text;
  } cases[] = {
      {"empty", ""},
      {"garbage", "nope"},
      {"trailing characters", R"({"a":1} x)"},
      {"two values", "1 2"},
      {"unclosed", R"({"a":[1,2)"},
      {"invalid UTF-8", "[\"\xff\"]"},
      {"a comment", "[1] // no"},
      {"a number out of range", "[1e400]"},
      {"nested one past the depth", QByteArray(Json::kMaxDepth + 1, '[') + QByteArray(Json::kMaxDepth + 1, ']')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json::Parsed parsed = Json::parseBounded(c.text, {});
    EXPECT_EQ(parsed.outcome, Outcome::NotJson);
    EXPECT_TRUE(parsed.json.is_null());
    if (!c.text.startsWith("[[")) EXPECT_EQ(reference(c.text), "discarded") << "nlohmann refuses it too";
  }
  EXPECT_TRUE(Json::parseBounded(QByteArray(Json::kMaxDepth, '[') + QByteArray(Json::kMaxDepth, ']'), {}).ok());
}

// Lists keep their first rows; a text of more values than the bound is
// refused, the rows a list drops not counted.
TEST(JsonParse, ListsAreCappedAndTheValuesBounded) {
  const struct {
    const char* name;
    QByteArray text;
    Json::ParseLimits limits;
    Outcome outcome;
    const char* dump;
    bool cut;
  } cases[] = {
      {"rows past the cap dropped with what they hold", R"({"d":[[1,2,3],{"x":[4,5,6]},[7]],"n":1})", {2, -1},
       Outcome::Parsed, R"({"d":[[1,2],{"x":[4,5]}],"n":1})", true},
      {"an object's keys are no rows", R"({"a":1,"b":2,"c":3})", {1, -1}, Outcome::Parsed, R"({"a":1,"b":2,"c":3})",
       false},
      // The object, the list and its three items.
      {"exactly the bound", R"({"a":[1,2,3]})", {-1, 5}, Outcome::Parsed, R"({"a":[1,2,3]})", false},
      {"one value past the bound", R"({"a":[1,2,3]})", {-1, 4}, Outcome::TooManyValues, "null", false},
      {"lists in lists count every value", "[[[1],[2]],[[3],[4]]]", {-1, 10}, Outcome::TooManyValues, "null", false},
      {"dropped rows do not count", "[[1,2,3,4,5,6,7,8,9],[1,2,3,4,5,6,7,8,9]]", {2, 7}, Outcome::Parsed,
       "[[1,2],[1,2]]", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json::Parsed parsed = Json::parseBounded(c.text, c.limits);
    EXPECT_EQ(parsed.outcome, c.outcome);
    EXPECT_EQ(parsed.json.dump(), c.dump);
    EXPECT_EQ(parsed.cut, c.cut);
  }
  // Json::parse keeps the default bound: a list and its items.
  const auto list = [](qsizetype items) { return "[" + QByteArray("0,").repeated(items - 1) + "0]"; };
  EXPECT_TRUE(Json::parse(list(Json::kMaxValues - 1)).has_value());
  EXPECT_FALSE(Json::parse(list(Json::kMaxValues)).has_value());
}

// An object of 200,000 keys, as a 2.6 MB reply may hold: read whole, in
// order, with a repeated key in its first place. Read key by key after a
// search of the keys before each, it took a minute; so did the envelope's
// and the console's copies of such a reply.
TEST(JsonParse, AnObjectOfManyKeysIsReadInTimeLinearInItsSize) {
  constexpr int kKeys = 200000;
  const QByteArray text = wideObject(kKeys, "k7");
  QElapsedTimer clock;
  clock.start();
  const Json::Parsed parsed = Json::parseBounded(text, {});
  ASSERT_TRUE(parsed.ok());
  const auto& entries = *parsed.json.get_ptr<const ordered_json::object_t*>();
  ASSERT_EQ(entries.size(), std::size_t(kKeys));
  EXPECT_EQ(entries.begin()->first, "k0");
  EXPECT_EQ(std::prev(entries.end())->first, "k199999");
  EXPECT_EQ(parsed.json["k7"], -1);
  EXPECT_EQ(parsed.json["k8"], 8);
  EXPECT_EQ(std::next(entries.begin(), 7)->first, "k7");

  // The same keys at a reply's top, beside its code and message.
  ordered_json reply = parsed.json;
  reply["code"] = "0";
  reply["msg"] = "ok";
  const Json::Result<BaseResponse> envelope = envelopeOf(reply);
  ASSERT_TRUE(envelope.ok());
  EXPECT_EQ(envelope->code, "0");
  const ordered_json masked = HttpLogInterceptor::masked(reply, HttpLogInterceptor::maskedKeys());
  EXPECT_EQ(masked.size(), reply.size());
  // A generous bound: each step takes well under a second; done key by key
  // after a search, each took most of a minute.
  EXPECT_LT(clock.elapsed(), 15000);
}

// A text longer than the bound keeps its first bytes, cut between
// characters, and ends in an ellipsis; keys alike. Shorter texts, and the
// rest of the tree, are read as they are.
TEST(JsonParse, LongTextsAreCutBetweenCharacters) {
  const struct {
    const char* name;
    QByteArray text;
    qsizetype maxBytes;
    // The tree read, with every cut text ending in "~" for the ellipsis.
    std::string dump;
  } cases[] = {
      {"within the bound", R"({"m":"abcd","n":[1,"ab"]})", 4, R"({"m":"abcd","n":[1,"ab"]})"},
      {"past the bound", R"({"m":"abcdefghij","n":"ab"})", 4, R"({"m":"abcd~","n":"ab"})"},
      {"a key", R"({"abcdefgh":1,"b":2})", 4, R"({"abcd~":1,"b":2})"},
      {"in a list", R"([0,"abcdefgh",{"x":"abcdefg"}])", 4, R"([0,"abcd~",{"x":"abcd~"}])"},
      {"never inside a UTF-8 character", "[\"平安银行\"]", 4, "[\"平~\"]"},
      {"never inside an escape", R"(["ab\ncd"])", 3, "[\"ab~\"]"},
      {"an escape kept whole", R"(["ab\ncd"])", 4, "[\"ab\\n~\"]"},
      {"an escaped quote does not end the text", R"(["a\"bcdef","x"])", 3, "[\"a\\\"~\",\"x\"]"},
      {"never inside a surrogate pair", R"(["a\ud83d\ude00bc"])", 7, "[\"a~\"]"},
      {"a surrogate pair kept whole", R"(["a\ud83d\ude00bc"])", 13, "[\"a\xF0\x9F\x98\x80~\"]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json::Parsed parsed = Json::parseBounded(c.text, {.maxStringBytes = c.maxBytes});
    ASSERT_TRUE(parsed.ok());
    QByteArray dump = QByteArray::fromStdString(parsed.json.dump());
    dump.replace(Json::kCutMark, "~");
    EXPECT_EQ(dump.toStdString(), c.dump);
    EXPECT_EQ(parsed.textCut, c.dump != reference(c.text));
  }
  // Text that is no JSON stays none, cut or not.
  EXPECT_EQ(Json::parseBounded(R"(["abcdefgh)", {.maxStringBytes = 4}).outcome, Outcome::NotJson);
  EXPECT_EQ(Json::parseBounded("[\"abcdefgh\"] x", {.maxStringBytes = 4}).outcome, Outcome::NotJson);
}

// A reply's one text of 60 MB: read, its tree holds no more than the bound
// of it (the reply's other values as sent), by default.
TEST(JsonParse, AReplysTextIsBoundedByDefault) {
  const QByteArray text = R"({"code":"1","msg":")" + QByteArray(60 << 20, 'x') + R"(","data":{"id":7}})";
  const Json::Parsed parsed = Json::parseBounded(text);
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(parsed.textCut);
  const std::string& msg = parsed.json["msg"].get_ref<const std::string&>();
  EXPECT_EQ(msg.size(), std::size_t(Json::kMaxStringBytes) + std::strlen(Json::kCutMark));
  EXPECT_TRUE(msg.ends_with(Json::kCutMark));
  EXPECT_EQ(parsed.json["data"]["id"], 7);
  EXPECT_EQ(parsed.json["code"], "1");
}

}  // namespace
