#include "utils/json/json_modes.h"

#include <string>

namespace Json::Modes {

namespace {

QString fromStd(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string toStd(const QString& s) {
  const QByteArray utf8 = s.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// Compact JSON text; invalid UTF-8 cannot come from the parser or from a
// QString, but replacing it keeps dump() from ever throwing.
std::string dumpCompact(const ordered_json& value) {
  return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace

bool readText(const ordered_json& value, QString& out) {
  const auto* s = value.get_ptr<const ordered_json::string_t*>();
  if (!s) return false;
  out = fromStd(*s);
  return true;
}

// The parser stores non-negative integers as unsigned; get_ptr of the signed
// type answers for both, so the unsigned one is asked first everywhere.

bool readInteger(const ordered_json& value, qint64& out) {
  if (const auto* u = value.get_ptr<const ordered_json::number_unsigned_t*>()) {
    if (*u > static_cast<ordered_json::number_unsigned_t>(std::numeric_limits<qint64>::max())) {
      return false;
    }
    out = static_cast<qint64>(*u);
    return true;
  }
  if (const auto* i = value.get_ptr<const ordered_json::number_integer_t*>()) {
    out = static_cast<qint64>(*i);
    return true;
  }
  return false;
}

bool readNumber(const ordered_json& value, double& out) {
  if (const auto* f = value.get_ptr<const ordered_json::number_float_t*>()) {
    out = *f;
    return true;
  }
  if (const auto* u = value.get_ptr<const ordered_json::number_unsigned_t*>()) {
    out = static_cast<double>(*u);
    return true;
  }
  if (const auto* i = value.get_ptr<const ordered_json::number_integer_t*>()) {
    out = static_cast<double>(*i);
    return true;
  }
  return false;
}

bool readNumber(const ordered_json& value, JsonNumber& out) {
  if (const auto* f = value.get_ptr<const ordered_json::number_float_t*>()) {
    out = JsonNumber(static_cast<double>(*f));
    return true;
  }
  if (const auto* u = value.get_ptr<const ordered_json::number_unsigned_t*>()) {
    out = JsonNumber(static_cast<quint64>(*u));
    return true;
  }
  if (const auto* i = value.get_ptr<const ordered_json::number_integer_t*>()) {
    out = JsonNumber(static_cast<qint64>(*i));
    return true;
  }
  return false;
}

bool readBoolean(const ordered_json& value, bool& out) {
  const auto* b = value.get_ptr<const ordered_json::boolean_t*>();
  if (!b) return false;
  out = *b;
  return true;
}

QString textForm(const ordered_json& value) {
  if (const auto* s = value.get_ptr<const ordered_json::string_t*>()) return fromStd(*s);
  if (const auto* u = value.get_ptr<const ordered_json::number_unsigned_t*>()) {
    return QString::number(static_cast<quint64>(*u));
  }
  if (const auto* i = value.get_ptr<const ordered_json::number_integer_t*>()) {
    return QString::number(static_cast<qint64>(*i));
  }
  // null, booleans, decimals (shortest text that reads back the same double,
  // with ".0" on whole values), objects and arrays: their JSON text.
  return fromStd(dumpCompact(value));
}

ordered_json writeText(const QString& text) { return ordered_json(toStd(text)); }

ordered_json writeInteger(qint64 value) {
  return ordered_json(static_cast<ordered_json::number_integer_t>(value));
}

ordered_json writeNumber(double value) {
  return ordered_json(static_cast<ordered_json::number_float_t>(value));
}

ordered_json writeNumber(const JsonNumber& value) {
  switch (value.kind()) {
    case JsonNumber::Kind::Integer: return writeInteger(value.integerValue());
    case JsonNumber::Kind::Unsigned:
      return ordered_json(static_cast<ordered_json::number_unsigned_t>(value.unsignedValue()));
    case JsonNumber::Kind::Real: return writeNumber(value.realValue());
  }
  return ordered_json();
}

ordered_json writeBoolean(bool value) { return ordered_json(value); }

QString describe(const ordered_json& value) {
  QString text;
  switch (value.type()) {
    case ordered_json::value_t::null: return QStringLiteral("null");
    case ordered_json::value_t::object: return QStringLiteral("an object");
    case ordered_json::value_t::array: return QStringLiteral("an array");
    case ordered_json::value_t::string: text = QStringLiteral("string "); break;
    case ordered_json::value_t::boolean: text = QStringLiteral("boolean "); break;
    default: text = QStringLiteral("number "); break;
  }
  QString form = fromStd(dumpCompact(value));
  if (form.size() > 40) form = form.left(40) + QStringLiteral("...");
  return text + form;
}

}  // namespace Json::Modes

// A number's text is the one JSON writes for it, so it is defined beside the
// writer rather than in json_number.cpp, which then needs nothing of this file.
QString JsonNumber::toString() const { return Json::Modes::textForm(Json::Modes::writeNumber(*this)); }
