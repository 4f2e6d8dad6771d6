// The reading modes of the JSON records, each in one place.
//
// Every function here looks at a value that is present and not null; what an
// absent key or a null means (fail, take a default, stay empty) is decided by
// the record reader (json_record.h), the same way for every mode.
//
//   mode          accepts                                  gives
//   text          a JSON string only                       QString
//   integer       a JSON integer only; 12.0, 12.5, "12"    qint64 (or a narrower
//                 fail; a value outside the field's type   signed type)
//                 fails
//   number        a JSON integer or a decimal; "12" fails  double
//   exact number  a JSON integer or a decimal; "12" fails  JsonNumber, kind kept
//   boolean       true or false only                       bool
//   text form     any JSON value (anyText, code)           QString: a string
//                 unchanged, null "null", true "true",
//                 0 "0", 1.5 "1.5", 100.0 "100.0", an
//                 object or array its compact JSON text
//
// "Integer" means a whole JSON number as written: 100.0 carries a fraction part
// and is not an integer, so an id sent as 12.0 fails like one sent as 12.5.
#pragma once

#include <QString>
#include <concepts>
#include <limits>
#include <nlohmann/json.hpp>

#include "utils/json/json_number.h"

namespace Json {

using ordered_json = nlohmann::ordered_json;

namespace Modes {

bool readText(const ordered_json& value, QString& out);
bool readInteger(const ordered_json& value, qint64& out);
bool readNumber(const ordered_json& value, double& out);
bool readNumber(const ordered_json& value, JsonNumber& out);
bool readBoolean(const ordered_json& value, bool& out);
QString textForm(const ordered_json& value);

// A narrower signed integer field (int): a whole number outside its range fails.
template <std::signed_integral I>
  requires(!std::same_as<I, qint64>)
bool readInteger(const ordered_json& value, I& out) {
  qint64 wide = 0;
  if (!readInteger(value, wide)) return false;
  if (wide < std::numeric_limits<I>::min() || wide > std::numeric_limits<I>::max()) return false;
  out = static_cast<I>(wide);
  return true;
}

ordered_json writeText(const QString& text);
ordered_json writeInteger(qint64 value);
ordered_json writeNumber(double value);
ordered_json writeNumber(const JsonNumber& value);
ordered_json writeBoolean(bool value);

// Scalars by C++ type, for list items: QString is text, double a number,
// JsonNumber an exact number, a signed integer type an integer, bool a boolean.
inline bool readScalar(const ordered_json& v, QString& out) { return readText(v, out); }
inline bool readScalar(const ordered_json& v, double& out) { return readNumber(v, out); }
inline bool readScalar(const ordered_json& v, JsonNumber& out) { return readNumber(v, out); }
inline bool readScalar(const ordered_json& v, bool& out) { return readBoolean(v, out); }
template <std::signed_integral I>
bool readScalar(const ordered_json& v, I& out) { return readInteger(v, out); }

inline ordered_json writeScalar(const QString& x) { return writeText(x); }
inline ordered_json writeScalar(double x) { return writeNumber(x); }
inline ordered_json writeScalar(const JsonNumber& x) { return writeNumber(x); }
inline ordered_json writeScalar(bool x) { return writeBoolean(x); }
template <std::signed_integral I>
ordered_json writeScalar(I x) { return writeInteger(x); }

// What a scalar mode expects, for diagnostics ("expected text").
inline const char* expected(const QString*) { return "text"; }
inline const char* expected(const double*) { return "a number"; }
inline const char* expected(const JsonNumber*) { return "a number"; }
inline const char* expected(const bool*) { return "true or false"; }
template <std::signed_integral I>
const char* expected(const I*) {
  return std::same_as<I, qint64> ? "a whole number" : "a whole number in range";
}

// A short description of a rejected value for diagnostics: its kind and, for
// scalars, its text ("number 12.5", "string \"12\"", "object").
QString describe(const ordered_json& value);

}  // namespace Modes
}  // namespace Json
