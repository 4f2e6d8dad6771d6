// Each reading mode against one table of JSON inputs, in its three presence
// variants: required, with a default, optional.
#include <gtest/gtest.h>

#include <optional>

#include "utils/json/json_record.h"

namespace {

using Json::ordered_json;

// ---- one-field records, one per mode and variant ----

struct TextReq { QString f; template <class V> void fields(V& v) { v.text("f", f); } };
// The third argument stands in for an absent or null value; a value of the wrong kind still fails.
struct TextDef { QString f; template <class V> void fields(V& v) { v.text("f", f, "dflt"); } };
// The same call as in the required record: the optional field type alone makes the key optional,
// and absent or null leaves it unset.
struct TextOpt { std::optional<QString> f; template <class V> void fields(V& v) { v.text("f", f); } };

struct Int64Req { qint64 f = -1; template <class V> void fields(V& v) { v.integer("f", f); } };
// The field starts at -1 and the default is 7, so a default that was never applied would show up
// as -1 in the table.
struct Int64Def { qint64 f = -1; template <class V> void fields(V& v) { v.integer("f", f, 7); } };
struct Int64Opt { std::optional<qint64> f; template <class V> void fields(V& v) { v.integer("f", f); } };

// The mode is the same as for qint64; the width of the field sets the range that is accepted.
struct IntReq { int f = -1; template <class V> void fields(V& v) { v.integer("f", f); } };
struct IntDef { int f = -1; template <class V> void fields(V& v) { v.integer("f", f, 7); } };
struct IntOpt { std::optional<int> f; template <class V> void fields(V& v) { v.integer("f", f); } };

struct RealReq { double f = -1; template <class V> void fields(V& v) { v.number("f", f); } };
struct RealDef { double f = -1; template <class V> void fields(V& v) { v.number("f", f, 0); } };
struct RealOpt { std::optional<double> f; template <class V> void fields(V& v) { v.number("f", f); } };

struct ExactReq { JsonNumber f; template <class V> void fields(V& v) { v.number("f", f); } };
// Starts at 99 so that the expected "int 0" can only come from the default, which is an integer
// and not a decimal.
struct ExactDef { JsonNumber f = 99; template <class V> void fields(V& v) { v.number("f", f, 0); } };
struct ExactOpt { std::optional<JsonNumber> f; template <class V> void fields(V& v) { v.number("f", f); } };

struct BoolReq { bool f = false; template <class V> void fields(V& v) { v.boolean("f", f); } };
// The default is the opposite of the starting value, so applying it can be seen.
struct BoolDef { bool f = false; template <class V> void fields(V& v) { v.boolean("f", f, true); } };
struct BoolOpt { std::optional<bool> f; template <class V> void fields(V& v) { v.boolean("f", f); } };

// Has no default, yet an absent key does not fail as it does in the text mode: it reads as the
// text "null".
struct AnyText { QString f; template <class V> void fields(V& v) { v.anyText("f", f); } };
struct AnyTextDef { QString f; template <class V> void fields(V& v) { v.anyText("f", f, ""); } };
struct Code { QString f; template <class V> void fields(V& v) { v.code("f", f); } };
// Starts at 5 so that the null expected for an absent key must have been written by the read, not
// left over.
struct AnyJson { ordered_json f = 5; template <class V> void fields(V& v) { v.json("f", f); } };

// ---- rendering a read field as text for the tables ----

QString render(const QString& x) { return x; }
QString render(qint64 x) { return QString::number(x); }
QString render(int x) { return QString::number(x); }
// Seventeen significant digits are enough to tell any two doubles apart, so a value that is
// slightly off cannot pass by rounding.
QString render(double x) { return QString::number(x, 'g', 17); }
QString render(bool x) { return x ? QStringLiteral("true") : QStringLiteral("false"); }
// The prefix makes the kind part of the compared text; 12 gives "int 12" and 12.0 gives "real
// 12.0".
QString render(const JsonNumber& x) {
  return (x.isInteger() ? QStringLiteral("int ") : QStringLiteral("real ")) + x.toString();
}
QString render(const ordered_json& x) { return QString::fromStdString(x.dump()); }
// Keep this below the plain overloads: for built-in types such as int and double, the call inside
// finds only overloads declared before the template.
template <class T>
QString render(const std::optional<T>& x) {
  // "UNSET" keeps an optional without a value apart from one that holds an empty string.
  return x ? render(*x) : QStringLiteral("UNSET");
}

// Reduces a read to one string: the rendered field, or "FAIL" when the read is refused. This lets
// a single table hold values and failures for every field type.
template <class R>
QString outcome(const char* text) {
  const std::optional<ordered_json> json = Json::parse(text);
  if (!json) {
    // A mistake in the table is reported as such and not mixed up with a refused read. ADD_FAILURE
    // is used because the fatal assertions need a function that returns void.
    ADD_FAILURE() << "bad table JSON " << text;
    return {};
  }
  const Json::Result<R> r = Json::read<R>(*json);
  if (!r) return QStringLiteral("FAIL");
  return render(r->f);
}

// One input with the text expected from each presence variant, written the way outcome() gives it.
struct Row {
  const char* json;
  const char* required;
  const char* withDefault;
  const char* optional;
};

// The three record types are named by the caller in column order, required, default, optional; N
// is deduced from the array, so rows can be added without keeping a count.
template <class Req, class Def, class Opt, std::size_t N>
void checkRows(const Row (&rows)[N]) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.json);
    // The tables hold UTF-8, so the expected text is decoded before comparing; the row with
    // Chinese characters needs this.
    EXPECT_EQ(outcome<Req>(row.json), QString::fromUtf8(row.required)) << "required";
    EXPECT_EQ(outcome<Def>(row.json), QString::fromUtf8(row.withDefault)) << "with default";
    EXPECT_EQ(outcome<Opt>(row.json), QString::fromUtf8(row.optional)) << "optional";
  }
}

// Null counts as absent, while a value of another kind fails in all three variants. So {"f":0}
// gives FAIL even where "dflt" or UNSET would be available, and an empty string is a real value
// that does not trigger the default.
TEST(JsonModes, TextTakesJsonStringsOnly) {
  const Row rows[] = {
      {R"({"f":"abc"})", "abc", "abc", "abc"},
      {R"({"f":""})", "", "", ""},
      {R"({"f":"中文 \u00e9 ✓"})", "中文 é ✓", "中文 é ✓", "中文 é ✓"},
      {R"({})", "FAIL", "dflt", "UNSET"},
      {R"({"other":"x"})", "FAIL", "dflt", "UNSET"},
      {R"({"f":null})", "FAIL", "dflt", "UNSET"},
      {R"({"f":0})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":1.5})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":true})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":[]})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":{}})", "FAIL", "FAIL", "FAIL"},
  };
  checkRows<TextReq, TextDef, TextOpt>(rows);
}

// The limits are those of a signed 64-bit value: 9223372036854775807 reads exactly, and one more
// fails instead of wrapping or turning into a decimal.
TEST(JsonModes, IntegerTakesWholeJsonNumbersAsWritten) {
  const Row rows[] = {
      {R"({"f":12})", "12", "12", "12"},
      {R"({"f":0})", "0", "0", "0"},
      {R"({"f":-5})", "-5", "-5", "-5"},
      {R"({"f":9223372036854775807})", "9223372036854775807", "9223372036854775807",
       "9223372036854775807"},
      {R"({"f":-9223372036854775808})", "-9223372036854775808", "-9223372036854775808",
       "-9223372036854775808"},
      {R"({})", "FAIL", "7", "UNSET"},
      {R"({"f":null})", "FAIL", "7", "UNSET"},
      // A fraction part, even ".0", or an exponent makes it a decimal.
      {R"({"f":12.0})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":12.5})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":1e2})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":9223372036854775808})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":"12"})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":true})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":[1]})", "FAIL", "FAIL", "FAIL"},
  };
  checkRows<Int64Req, Int64Def, Int64Opt>(rows);
}

// 2147483648 is one past the largest int and must fail; a silent narrowing would typically give
// -2147483648.
TEST(JsonModes, NarrowIntegerFailsOutsideItsRange) {
  const Row rows[] = {
      {R"({"f":2147483647})", "2147483647", "2147483647", "2147483647"},
      {R"({"f":-2147483648})", "-2147483648", "-2147483648", "-2147483648"},
      {R"({"f":2147483648})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":-2147483649})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":3.0})", "FAIL", "FAIL", "FAIL"},
      {R"({})", "FAIL", "7", "UNSET"},
  };
  checkRows<IntReq, IntDef, IntOpt>(rows);
}

// 18446744073709551615 is accepted although a double cannot hold it exactly: it rounds to the
// nearest one, shown as 1.8446744073709552e+19. Numeric strings are not converted, and the empty
// string is not taken as 0.
TEST(JsonModes, NumberTakesIntegersAndDecimalsAsDouble) {
  const Row rows[] = {
      {R"({"f":12})", "12", "12", "12"},
      {R"({"f":12.5})", "12.5", "12.5", "12.5"},
      {R"({"f":-0.25})", "-0.25", "-0.25", "-0.25"},
      {R"({"f":100.0})", "100", "100", "100"},
      {R"({"f":1e-3})", "0.001", "0.001", "0.001"},
      {R"({"f":18446744073709551615})", "1.8446744073709552e+19", "1.8446744073709552e+19",
       "1.8446744073709552e+19"},
      {R"({})", "FAIL", "0", "UNSET"},
      {R"({"f":null})", "FAIL", "0", "UNSET"},
      {R"({"f":"12.5"})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":""})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":false})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":{}})", "FAIL", "FAIL", "FAIL"},
  };
  checkRows<RealReq, RealDef, RealOpt>(rows);
}

// The same large integer that loses digits as a double stays exact here, and 12.0 remains a
// decimal although its value is whole.
TEST(JsonModes, ExactNumberKeepsIntegerOrDecimal) {
  const Row rows[] = {
      {R"({"f":12})", "int 12", "int 12", "int 12"},
      {R"({"f":12.0})", "real 12.0", "real 12.0", "real 12.0"},
      {R"({"f":12.5})", "real 12.5", "real 12.5", "real 12.5"},
      {R"({"f":-3})", "int -3", "int -3", "int -3"},
      {R"({"f":18446744073709551615})", "int 18446744073709551615", "int 18446744073709551615",
       "int 18446744073709551615"},
      {R"({})", "FAIL", "int 0", "UNSET"},
      {R"({"f":null})", "FAIL", "int 0", "UNSET"},
      {R"({"f":"12"})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":true})", "FAIL", "FAIL", "FAIL"},
  };
  checkRows<ExactReq, ExactDef, ExactOpt>(rows);
}

TEST(JsonModes, BooleanTakesTrueAndFalseOnly) {
  const Row rows[] = {
      {R"({"f":true})", "true", "true", "true"},
      {R"({"f":false})", "false", "false", "false"},
      {R"({})", "FAIL", "true", "UNSET"},
      {R"({"f":null})", "FAIL", "true", "UNSET"},
      {R"({"f":0})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":1})", "FAIL", "FAIL", "FAIL"},
      {R"({"f":"true"})", "FAIL", "FAIL", "FAIL"},
  };
  checkRows<BoolReq, BoolDef, BoolOpt>(rows);
}

// Numbers are written from their parsed value, not their spelling, so 1e2 becomes "100.0". Null
// and absent give "null" without a default and "" with one.
TEST(JsonModes, AnyTextAndCodeTakeEveryValueInItsTextForm) {
  struct TextFormRow {
    const char* json;
    const char* anyText;      // also the code mode
    const char* withDefault;  // anyText with the default ""
  };
  const TextFormRow rows[] = {
      {R"({"f":"x y"})", "x y", "x y"},
      {R"({"f":""})", "", ""},
      {R"({"f":"0"})", "0", "0"},
      {R"({"f":0})", "0", "0"},
      {R"({"f":-3})", "-3", "-3"},
      {R"({"f":101})", "101", "101"},
      {R"({"f":1.5})", "1.5", "1.5"},
      {R"({"f":100.0})", "100.0", "100.0"},
      {R"({"f":1e2})", "100.0", "100.0"},
      {R"({"f":0.1})", "0.1", "0.1"},
      {R"({"f":18446744073709551615})", "18446744073709551615", "18446744073709551615"},
      {R"({"f":true})", "true", "true"},
      {R"({"f":false})", "false", "false"},
      {R"({"f":{"a":1,"b":[2,"c"]}})", R"({"a":1,"b":[2,"c"]})", R"({"a":1,"b":[2,"c"]})"},
      {R"({"f":[]})", "[]", "[]"},
      {R"({"f":null})", "null", ""},
      {R"({})", "null", ""},
  };
  for (const TextFormRow& row : rows) {
    SCOPED_TRACE(row.json);
    EXPECT_EQ(outcome<AnyText>(row.json), QString::fromUtf8(row.anyText));
    EXPECT_EQ(outcome<Code>(row.json), QString::fromUtf8(row.anyText));
    EXPECT_EQ(outcome<AnyTextDef>(row.json), QString::fromUtf8(row.withDefault));
  }
}

// The object row lists "z" before "a" and expects that order back, so a map that sorts its keys
// would fail it.
TEST(JsonModes, JsonKeepsAnyValueAndGivesNullWhenAbsent) {
  const std::pair<const char*, const char*> rows[] = {
      {R"({})", "null"},
      {R"({"f":null})", "null"},
      {R"({"f":3})", "3"},
      {R"({"f":3.0})", "3.0"},
      {R"({"f":"t"})", R"("t")"},
      {R"({"f":{"z":1,"a":2}})", R"({"z":1,"a":2})"},
      {R"({"f":[1,{"b":false}]})", R"([1,{"b":false}])"},
  };
  for (const auto& [json, expected] : rows) {
    SCOPED_TRACE(json);
    EXPECT_EQ(outcome<AnyJson>(json), QString::fromUtf8(expected));
  }
}

// An absent key and a null value give different messages, although both are replaced when there is
// a default. Each message starts with the key and, for a wrong kind, ends with the value found.
TEST(JsonModes, FailureNamesTheKeyAndWhatWasWrong) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"f":12.0})", "f: expected a whole number, got number 12.0"},
      {R"({})", "f: required key is absent"},
      {R"({"f":null})", "f: required value is null"},
      {R"({"f":"12"})", "f: expected a whole number, got string \"12\""},
  };
  for (const Case& c : cases) {
    // The parse result is dereferenced unchecked, so each text in this table has to be valid JSON.
    const Json::Result<Int64Req> r = Json::read<Int64Req>(*Json::parse(c.json));
    // Fatal, because error() on the next line has a meaning only for a failed read.
    ASSERT_FALSE(r.ok()) << c.json;
    EXPECT_EQ(r.error().toString(), QString::fromUtf8(c.message));
  }
}

TEST(JsonModes, WritersGiveEachModeItsJsonKind) {
  EXPECT_EQ(Json::Modes::writeText(QStringLiteral("中")), ordered_json("中"));
  EXPECT_TRUE(Json::Modes::writeInteger(3).is_number_integer());
  EXPECT_TRUE(Json::Modes::writeNumber(3.0).is_number_float());
  // The same call gives an integer or a decimal according to the kind held by the JsonNumber, so 3
  // and 3.0 keep their difference when written.
  EXPECT_TRUE(Json::Modes::writeNumber(JsonNumber(3)).is_number_integer());
  EXPECT_TRUE(Json::Modes::writeNumber(JsonNumber(3.0)).is_number_float());
  // Compared as text, since a detour through double would change the last digits.
  EXPECT_EQ(Json::Modes::writeNumber(JsonNumber(quint64(18446744073709551615ULL))).dump(),
            "18446744073709551615");
  EXPECT_EQ(Json::Modes::writeBoolean(true), ordered_json(true));
}

TEST(JsonNumber, ConvertsAndComparesByKindAndValue) {
  EXPECT_EQ(JsonNumber(), JsonNumber(0));
  // Equality looks at the kind as well as the value, so the default-constructed number above is an
  // integer zero.
  EXPECT_NE(JsonNumber(3), JsonNumber(3.0));
  EXPECT_EQ(JsonNumber(2.5).toDouble(), 2.5);
  EXPECT_EQ(JsonNumber(7).toDouble(), 7.0);
  // Conversion cuts towards zero; rounding down would give -3.
  EXPECT_EQ(JsonNumber(-2.7).toInt64(), -2);
  // Too large a decimal is held at the largest qint64. A bare cast of such a value is undefined in
  // C++.
  EXPECT_EQ(JsonNumber(1e300).toInt64(), std::numeric_limits<qint64>::max());
  EXPECT_EQ(JsonNumber(quint64(18446744073709551615ULL)).kind(), JsonNumber::Kind::Unsigned);
  // 5 fits a qint64, so it is stored as Integer even when built from an unsigned type; the value
  // above does not fit and stays Unsigned.
  EXPECT_EQ(JsonNumber(quint64(5)).kind(), JsonNumber::Kind::Integer);
  EXPECT_EQ(JsonNumber(3.0).toString(), QStringLiteral("3.0"));
  EXPECT_EQ(JsonNumber(12).toString(), QStringLiteral("12"));
}

}  // namespace
