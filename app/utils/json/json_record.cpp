/*
 * Moves record fields between C++ and JSON: Reader pulls them out of an object's ordered entries,
 * Writer builds a tree, and TextWriter appends text straight into a TextSink. Reader methods share
 * one failure state; once it is set, later lookups here are skipped and their fields stay
 * untouched. The sink is used in a fixed order: room() reserves, the caller fills, commit()
 * accepts the end pointer. parse() and dump() convert whole trees.
 */
#include "utils/json/json_record.h"

#include "utils/json/json_depth.h"
#include "utils/json/json_parse.h"

#include <charconv>
#include <cmath>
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
  // Keys asked for in document order match at the cursor with one compare. With entries a, b, c
  // read as a then c, a moves the cursor to 1, c misses there, and the scan finds it at 2 and
  // leaves the cursor at 3.
  if (cursor_ < n && entries[cursor_].first == key) return &entries[cursor_++].second;
  for (std::size_t i = 0; i < n; ++i) {
    if (entries[i].first == key) {
      cursor_ = i + 1;
      return &entries[i].second;
    }
  }
  // A miss leaves the cursor alone, so the key after an absent one still matches at once.
  return nullptr;
}

const ordered_json::object_t& Reader::emptyObject() {
  static const ordered_json::object_t empty;
  return empty;
}

// `v` is the result of lookup(): a null pointer means no such key, anything else is reported as a
// JSON null.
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

// Lifts a nested reader's error one level up. An inner path "price" under key "items" and index 3
// becomes "items[3].price"; an outer level "data" then makes it "data.items[3].price". The error
// is moved out of `sub`.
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
  // The default stands in for a missing value only; one of another kind, such as 12, still fails.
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
  // An absent key reads as the text "null", just as a JSON null does through textForm(), so this
  // form cannot fail.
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
  // The subtree is copied, and an absent key gives a JSON null, so the caller cannot tell the two
  // apart.
  field = v ? *v : ordered_json();
}

// ---- Writer ----------------------------------------------------------------

Writer::Writer() : object_(ordered_json::object()) {}

void Writer::put(const Key& key, ordered_json value) {
  if (key.write.empty()) return;
  auto& entries = *object_.get_ptr<ordered_json::object_t*>();
  // ordered_map's emplace leaves an existing entry alone, so a key put twice keeps its first
  // value.
  entries.emplace(std::string(key.write), std::move(value));
}

// ---- TextWriter --------------------------------------------------------------

namespace {

// A JSON string as nlohmann's dump() writes it: UTF-8 kept, the quote, the
// backslash and control characters escaped.
void appendString(TextSink& out, QByteArrayView utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  // At most six bytes for each byte, and the quotes.
  char* p = out.room(2 + 6 * utf8.size());
  *p++ = '"';
  for (const char byte : utf8) {
    const auto c = static_cast<unsigned char>(byte);
    // Bytes from 0x80 up pass through, which keeps UTF-8 sequences whole. The unsigned cast
    // matters: a signed char would put them below 0x20.
    if (c >= 0x20 && c != '"' && c != '\\') {
      *p++ = byte;
      continue;
    }
    *p++ = '\\';
    switch (c) {
      case '"': *p++ = '"'; break;
      case '\\': *p++ = '\\'; break;
      case '\b': *p++ = 'b'; break;
      case '\f': *p++ = 'f'; break;
      case '\n': *p++ = 'n'; break;
      case '\r': *p++ = 'r'; break;
      case '\t': *p++ = 't'; break;
      default:
        for (const char e : {'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]}) *p++ = e;
    }
  }
  *p++ = '"';
  out.commit(p);
}

}  // namespace

void TextSink::grow(qsizetype n) {
  // Doubling keeps many small appends linear overall. Capacity 1000, size 990 and n 100 give
  // max(2000, 1346) = 2000.
  capacity_ = std::max(2 * capacity_, size_ + n + 256);
  out_.resize(capacity_);
  // The resize may move the buffer, so pointers taken from it earlier are stale.
  base_ = out_.data();
}

bool TextWriter::key(const Key& key) {
  // False tells the caller to write no value; after true one must follow, since the colon is
  // already out.
  if (key.write.empty()) return false;
  if (!first_) out_.append(',');
  first_ = false;
  appendString(out_, QByteArrayView(key.write.data(), qsizetype(key.write.size())));
  out_.append(':');
  return true;
}

void TextWriter::putJson(const Key& key, const ordered_json& field) {
  if (!this->key(key)) return;
  const QByteArray text = dump(field);
  out_.append(text.constData(), text.size());
}

void TextWriter::appendScalar(TextSink& out, const QString& value) {
  // Most texts need no escape and no surrogate: they are encoded straight
  // into the text, without a UTF-8 copy of their own (a stock list writes
  // four texts a record). Any other goes through the codec.
  const char16_t* units = reinterpret_cast<const char16_t*>(value.utf16());
  // A UTF-16 unit outside the surrogates needs at most three UTF-8 bytes, hence room for 3 * n and
  // the quotes.
  const qsizetype n = value.size();
  // Nothing is kept until commit(): a text that needs the codec is written
  // over this one.
  char* p = out.room(2 + 3 * n);
  *p++ = '"';
  // U+00E9, for example, takes the two-byte branch and becomes C3 A9.
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = units[i];
    if (c < 0x80) {
      if (c < 0x20 || c == u'"' || c == u'\\') return appendString(out, value.toUtf8());
      *p++ = char(c);
    } else if (c < 0x800) {
      *p++ = char(0xC0 | (c >> 6));
      *p++ = char(0x80 | (c & 0x3F));
    } else if (QChar::isSurrogate(c)) {
      // A surrogate pair is one four-byte character, which a loop over single units cannot encode.
      return appendString(out, value.toUtf8());
    } else {
      *p++ = char(0xE0 | (c >> 12));
      *p++ = char(0x80 | ((c >> 6) & 0x3F));
      *p++ = char(0x80 | (c & 0x3F));
    }
  }
  *p++ = '"';
  out.commit(p);
}

void TextWriter::appendScalar(TextSink& out, const JsonNumber& value) {
  // The longest number written is far below 64 characters.
  char* digits = out.room(64);
  char* end = digits;
  switch (value.kind()) {
    case JsonNumber::Kind::Integer:
      end = std::to_chars(digits, digits + 64, value.integerValue()).ptr;
      break;
    case JsonNumber::Kind::Unsigned:
      end = std::to_chars(digits, digits + 64, value.unsignedValue()).ptr;
      break;
    case JsonNumber::Kind::Real:
      // dump() writes what is no number as null, and a whole number with ".0".
      if (!std::isfinite(value.realValue())) {
        out.append("null");
        return;
      }
      // std::to_chars would write 3.0 as "3", which reads back as an integer; the library's
      // routine keeps the ".0".
      end = nlohmann::detail::to_chars(digits, digits + 64, value.realValue());
      break;
  }
  out.commit(end);
}

void TextWriter::appendScalar(TextSink& out, bool value) { out.append(value ? "true" : "false"); }

// ---- Text ------------------------------------------------------------------

bool withinDepth(QByteArrayView utf8, int maxDepth) {
  // Brackets inside strings do not count. With maxDepth 2, [[1]] passes and [[[1]]] stops at its
  // third bracket.
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : utf8) {
    if (inString) {
      // The flag lasts one character, so after an escaped backslash the next quote does end the
      // string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// A text nested deeper than kMaxDepth, or of more than kMaxValues values, is
// refused like one that is no JSON.
std::optional<ordered_json> parse(QByteArrayView utf8) {
  // The default limits apply: arrays are not capped, but a text over kMaxStringBytes comes back
  // shortened.
  Parsed parsed = parseBounded(utf8);
  if (!parsed.ok()) return std::nullopt;
  // A member is not moved implicitly on return; without std::move the whole tree would be copied.
  return std::move(parsed.json);
}

QByteArray dump(const ordered_json& json) {
  const std::string text = json.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace Json
