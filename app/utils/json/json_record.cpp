#include "utils/json/json_record.h"

#include <string>

namespace Json {

namespace {

QString keyText(std::string_view key) {
  return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// "key" or "key[3]" (or "[3]" for a top-level list).
QString segment(std::string_view key, qsizetype index) {
  QString s = keyText(key);
  if (index >= 0) s += QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
  return s;
}

}  // namespace

QString Error::toString() const {
  if (path.isEmpty()) return reason;
  return path + QStringLiteral(": ") + reason;
}

// ---- Reader ----------------------------------------------------------------

const ordered_json* Reader::lookup(std::string_view key) {
  // ordered_map is a vector of pairs in document order.
  const auto& entries = static_cast<const ordered_json::object_t::Container&>(*object_);
  const std::size_t n = entries.size();
  if (cursor_ < n && entries[cursor_].first == key) return &entries[cursor_++].second;
  for (std::size_t i = 0; i < n; ++i) {
    if (entries[i].first == key) {
      cursor_ = i + 1;
      return &entries[i].second;
    }
  }
  return nullptr;
}

const ordered_json::object_t& Reader::emptyObject() {
  static const ordered_json::object_t empty;
  return empty;
}

void Reader::failMissing(std::string_view key, const ordered_json* v) {
  failed_ = true;
  error_.path = keyText(key);
  error_.reason = v ? QStringLiteral("required value is null") : QStringLiteral("required key is absent");
}

void Reader::failKind(std::string_view key, qsizetype index, const char* expected, const ordered_json& v) {
  failed_ = true;
  error_.path = segment(key, index);
  error_.reason = QStringLiteral("expected %1, got %2").arg(QLatin1String(expected), Modes::describe(v));
}

void Reader::adoptNested(std::string_view key, qsizetype index, Reader& sub) {
  failed_ = true;
  error_ = std::move(sub.error_);
  const QString prefix = segment(key, index);
  if (error_.path.isEmpty()) {
    error_.path = prefix;
  } else if (!prefix.isEmpty()) {
    error_.path = prefix + QLatin1Char('.') + error_.path;
  }
}

void Reader::text(Key key, QString& field) { required(key, field); }

void Reader::text(Key key, QString& field, const char* defaultText) {
  if (failed_) return;
  const ordered_json* v = lookup(key.read);
  if (isMissing(v)) {
    field = QString::fromUtf8(defaultText);
    return;
  }
  if (!Modes::readText(*v, field)) failKind(key.read, -1, Modes::expected(&field), *v);
}

void Reader::text(Key key, std::optional<QString>& field) { optional(key, field); }

void Reader::code(Key key, QString& field) { anyText(key, field); }

void Reader::anyText(Key key, QString& field) {
  if (failed_) return;
  const ordered_json* v = lookup(key.read);
  field = v ? Modes::textForm(*v) : QStringLiteral("null");
}

void Reader::anyText(Key key, QString& field, const char* defaultText) {
  if (failed_) return;
  const ordered_json* v = lookup(key.read);
  field = isMissing(v) ? QString::fromUtf8(defaultText) : Modes::textForm(*v);
}

void Reader::number(Key key, double& field) { required(key, field); }
void Reader::number(Key key, double& field, double defaultValue) { withDefault(key, field, defaultValue); }
void Reader::number(Key key, std::optional<double>& field) { optional(key, field); }
void Reader::number(Key key, JsonNumber& field) { required(key, field); }
void Reader::number(Key key, JsonNumber& field, JsonNumber defaultValue) {
  withDefault(key, field, defaultValue);
}
void Reader::number(Key key, std::optional<JsonNumber>& field) { optional(key, field); }

void Reader::boolean(Key key, bool& field) { required(key, field); }
void Reader::boolean(Key key, bool& field, bool defaultValue) { withDefault(key, field, defaultValue); }
void Reader::boolean(Key key, std::optional<bool>& field) { optional(key, field); }

void Reader::json(Key key, ordered_json& field) {
  if (failed_) return;
  const ordered_json* v = lookup(key.read);
  field = v ? *v : ordered_json();
}

// ---- Writer ----------------------------------------------------------------

Writer::Writer() : object_(ordered_json::object()) {}

void Writer::put(const Key& key, ordered_json value) {
  if (key.write.empty()) return;
  auto& entries = *object_.get_ptr<ordered_json::object_t*>();
  entries.emplace(std::string(key.write), std::move(value));
}

void Writer::text(Key key, const QString& field) { put(key, Modes::writeText(field)); }

void Writer::text(Key key, const std::optional<QString>& field) {
  put(key, field ? Modes::writeText(*field) : ordered_json());
}

void Writer::number(Key key, double field) { put(key, Modes::writeNumber(field)); }

void Writer::number(Key key, const std::optional<double>& field) {
  put(key, field ? Modes::writeNumber(*field) : ordered_json());
}

void Writer::number(Key key, const JsonNumber& field) { put(key, Modes::writeNumber(field)); }

void Writer::number(Key key, const std::optional<JsonNumber>& field) {
  put(key, field ? Modes::writeNumber(*field) : ordered_json());
}

void Writer::boolean(Key key, bool field) { put(key, Modes::writeBoolean(field)); }

void Writer::boolean(Key key, const std::optional<bool>& field) {
  put(key, field ? Modes::writeBoolean(*field) : ordered_json());
}

void Writer::json(Key key, const ordered_json& field) { put(key, field); }

// ---- Text ------------------------------------------------------------------

std::optional<ordered_json> parse(QByteArrayView utf8) {
  const char* begin = utf8.data();
  const char* end = begin + utf8.size();
  if (begin == nullptr) return std::nullopt;
  ordered_json json = ordered_json::parse(begin, end, nullptr, /*allow_exceptions=*/false,
                                          /*ignore_comments=*/false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

QByteArray dump(const ordered_json& json) {
  const std::string text = json.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace Json
