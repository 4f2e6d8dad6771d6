// JSON records: every record declares its fields once, in order, and gets a
// strict reader and a writer from that one declaration.
//
//   struct RateInfo {
//     QString name;
//     QString value;
//     template <class V> void fields(V& v) { v.text("name", name); v.text("value", value); }
//     JSON_RECORD(RateInfo)            // RateInfo::fromJson(json), rate.toJson()
//   };
//   struct RespRate {
//     QString code;
//     QList<RateInfo> data;
//     QString msg;
//     template <class V> void fields(V& v) { v.text("code", code); v.list("data", data); v.text("msg", msg); }
//     JSON_RECORD(RespRate)
//   };
//
//   Json::Result<RespRate> r = RespRate::fromJson(reply);   // or Json::read<RespRate>(reply)
//   if (!r) qWarning() << r.error().toString();             // "data[2].value: expected text, got number 1.5"
//
// Reading is strict and all or nothing: the first field that does not fit
// fails the whole record (nested records and list items included) and the
// result carries the failing key path; no partly read record is ever handed
// out. A read always starts from a value-initialised record, so fields that are
// not declared (local fields) keep their initial values. Keys the record does
// not declare are ignored. Nothing here throws.
//
// Writing gives exactly the declared keys in the declared order: the writer
// order. Declare the fields in that order; the reader looks keys up by name,
// so the order only decides which failure is reported first.
//
// Field calls (`v.` inside fields()), by the wording of a record table:
//
//   wording                                        call (field type)
//   text, required                                 v.text(k, f)                      QString
//   text, default "" / "0" / ...                   v.text(k, f, "")                  QString
//   text or null / text, default null              v.text(k, f)                      std::optional<QString>
//   integer (int), required                        v.integer(k, f)                   qint64 or int
//   integer, default 0                             v.integer(k, f, 0)                qint64 or int
//   integer or absent / int, default null          v.integer(k, f)                   std::optional<qint64>
//   real; number converted to a double;            v.number(k, f) / v.number(k, f, 0) double
//     number, stored as a double; real or absent   v.number(k, f)                    std::optional<double>
//   number "taken as received and written back     v.number(k, f) / v.number(k, f, 0) JsonNumber
//     unchanged"; such a number or absent          v.number(k, f)                    std::optional<JsonNumber>
//   bool / flag                                    v.boolean(k, f) / (k, f, false)   bool / std::optional<bool>
//   code: text, a non-text value in its text       v.code(k, f)                      QString
//     form, "null" when missing
//   any, as text (missing or null: "null")         v.anyText(k, f)                   QString
//   any, stored as its text form, default ""       v.anyText(k, f, "")               QString
//   any JSON value (null when missing)             v.json(k, f)                      ordered_json
//   object, required, read as X                    v.record(k, f)                    X
//   X, default when absent                         v.record(k, f, X{...})            X
//   X or absent                                    v.record(k, f)                    std::optional<X>
//   X read from an empty object when absent        v.recordOrEmpty(k, f)             X
//   list of X, required                            v.list(k, f)                      QList<X>
//   list of X, empty when absent (or null)         v.list(k, f, {})                  QList<X>
//   list or absent                                 v.list(k, f)                      std::optional<QList<X>>
//   list of numbers / integers / texts             v.list(k, f)                      QList<double|JsonNumber|qint64|QString>
//   list of X, each item one object shared by all  v.list(k, f)                      QList<std::shared_ptr<X>>
//     its holders
//
// Both number modes take a JSON integer and a decimal alike (12, 12.5, 100.0);
// only a string, boolean, array or object fails. A table's rules say which
// meaning its "number" has: converted to a double, or kept as received. An
// integer must be written without fraction or exponent: 12.0 fails like 12.5.
// Text defaults are given as UTF-8 literals; the writer ignores defaults and
// writes each field as it holds it.
//
// Presence, the same for every mode: "required" fails when the key is absent
// or null; a stated default applies when the key is absent OR null; an
// optional field stays empty when absent or null and is written as null when
// unset. A present value of another JSON kind always fails, defaults or not.
// The modes themselves (what is text, integer, number) are in json_modes.h.
//
// Keys: a plain "name" is read and written under that name;
// Json::renamed("futuresUserID", "futuresUserId") reads one name and writes
// another; Json::readOnly("innerCode") is read but not written.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "utils/json/json_modes.h"
#include "utils/json/json_number.h"

namespace Json {

// The name a field is read under and the name it is written under (empty:
// not written).
struct Key {
  constexpr Key(const char* name) : read(name), write(name) {}  // NOLINT: implicit on purpose
  constexpr Key(std::string_view readName, std::string_view writeName)
      : read(readName), write(writeName) {}
  std::string_view read;
  std::string_view write;
};

constexpr Key renamed(const char* readName, const char* writeName) { return Key(readName, writeName); }
constexpr Key readOnly(const char* name) { return Key(std::string_view(name), std::string_view()); }

// Why a read failed: the key path from the top ("data[3].stockList[17].id",
// "[2].name" for a top-level list, empty for the top level itself) and what
// was wrong there.
struct Error {
  QString path;
  QString reason;
  QString toString() const;
};

// A read record or the reason it could not be read.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}       // NOLINT: implicit
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}   // NOLINT: implicit

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  T& value() & { Q_ASSERT(ok()); return *std::get_if<0>(&state_); }
  const T& value() const& { Q_ASSERT(ok()); return *std::get_if<0>(&state_); }
  T&& value() && { Q_ASSERT(ok()); return std::move(*std::get_if<0>(&state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  // Only when !ok().
  const Error& error() const { Q_ASSERT(!ok()); return *std::get_if<1>(&state_); }

  std::optional<T> toOptional() && {
    if (!ok()) return std::nullopt;
    return std::move(*std::get_if<0>(&state_));
  }

 private:
  std::variant<T, Error> state_;
};

class Reader;
class Writer;

// A type with a fields() declaration.
template <class T>
concept Record = requires(T& t, Reader& r) { t.fields(r); };

// A list item held through a shared pointer: every copy of the list refers to
// the same record objects, so a change made through one holder reaches all.
// Reading makes a fresh object per item; a null pointer is written as null.
template <class T>
struct IsSharedRecord : std::false_type {};
template <Record T>
struct IsSharedRecord<std::shared_ptr<T>> : std::true_type {};
template <class T>
concept SharedRecord = IsSharedRecord<T>::value;

template <class T>
Result<QList<T>> readList(const ordered_json& json);

// Reads one JSON object into a record; the visitor handed to fields().
class Reader {
 public:
  explicit Reader(const ordered_json::object_t& object) : object_(&object) {}

  bool failed() const { return failed_; }
  const Error& error() const { return error_; }

  void text(Key key, QString& field);
  void text(Key key, QString& field, const char* defaultText);
  void text(Key key, std::optional<QString>& field);

  void code(Key key, QString& field);
  void anyText(Key key, QString& field);
  void anyText(Key key, QString& field, const char* defaultText);

  template <std::signed_integral I>
  void integer(Key key, I& field) { required(key, field); }
  template <std::signed_integral I>
  void integer(Key key, I& field, std::type_identity_t<I> defaultValue) {
    withDefault(key, field, defaultValue);
  }
  template <std::signed_integral I>
  void integer(Key key, std::optional<I>& field) { optional(key, field); }

  void number(Key key, double& field);
  void number(Key key, double& field, double defaultValue);
  void number(Key key, std::optional<double>& field);
  void number(Key key, JsonNumber& field);
  void number(Key key, JsonNumber& field, JsonNumber defaultValue);
  void number(Key key, std::optional<JsonNumber>& field);

  void boolean(Key key, bool& field);
  void boolean(Key key, bool& field, bool defaultValue);
  void boolean(Key key, std::optional<bool>& field);

  void json(Key key, ordered_json& field);

  template <Record T>
  void record(Key key, T& field) {
    if (failed_) return;
    const ordered_json* v = lookup(key.read);
    if (isMissing(v)) return failMissing(key.read, v);
    readRecordValue(key.read, *v, field);
  }
  template <Record T>
  void record(Key key, T& field, const T& defaultValue) {
    if (failed_) return;
    const ordered_json* v = lookup(key.read);
    if (isMissing(v)) { field = defaultValue; return; }
    readRecordValue(key.read, *v, field);
  }
  template <Record T>
  void record(Key key, std::optional<T>& field) {
    if (failed_) return;
    const ordered_json* v = lookup(key.read);
    if (isMissing(v)) { field.reset(); return; }
    T value{};
    if (readRecordValue(key.read, *v, value)) field = std::move(value);
  }
  template <Record T>
  void recordOrEmpty(Key key, T& field) {
    if (failed_) return;
    const ordered_json* v = lookup(key.read);
    if (isMissing(v)) {
      Reader sub(emptyObject());
      field.fields(sub);
      if (sub.failed_) adoptNested(key.read, -1, sub);
      return;
    }
    readRecordValue(key.read, *v, field);
  }

  template <class T>
  void list(Key key, QList<T>& field) {
    if (failed_) return;
    const ordered_json* v = lookup(key.read);
    if (isMissing(v)) return failMissing(key.read, v);
    readListValue(key.read, *v, field);
  }
  template <class T>
  void list(Key key, QList<T>& field, const QList<T>& defaultValue) {
    if (failed_) return;
    const ordered_json* v = lookup(key.read);
    if (isMissing(v)) { field = defaultValue; return; }
    readListValue(key.read, *v, field);
  }
  template <class T>
  void list(Key key, std::optional<QList<T>>& field) {
    if (failed_) return;
    const ordered_json* v = lookup(key.read);
    if (isMissing(v)) { field.reset(); return; }
    QList<T> items;
    if (readListValue(key.read, *v, items)) field = std::move(items);
  }

 private:
  template <class T>
  friend Result<QList<T>> readList(const ordered_json& json);

  // The value under `key`, or nullptr when the key is absent.
  const ordered_json* lookup(std::string_view key);
  static bool isMissing(const ordered_json* v) { return v == nullptr || v->is_null(); }
  static const ordered_json::object_t& emptyObject();

  void failMissing(std::string_view key, const ordered_json* v);
  void failKind(std::string_view key, qsizetype index, const char* expected, const ordered_json& v);
  void adoptNested(std::string_view key, qsizetype index, Reader& sub);

  template <class F>
  void required(const Key& key, F& field) {
    if (failed_) return;
    const ordered_json* v = lookup(key.read);
    if (isMissing(v)) return failMissing(key.read, v);
    if (!Modes::readScalar(*v, field)) failKind(key.read, -1, Modes::expected(&field), *v);
  }
  template <class F>
  void withDefault(const Key& key, F& field, const F& defaultValue) {
    if (failed_) return;
    const ordered_json* v = lookup(key.read);
    if (isMissing(v)) { field = defaultValue; return; }
    if (!Modes::readScalar(*v, field)) failKind(key.read, -1, Modes::expected(&field), *v);
  }
  template <class F>
  void optional(const Key& key, std::optional<F>& field) {
    if (failed_) return;
    const ordered_json* v = lookup(key.read);
    if (isMissing(v)) { field.reset(); return; }
    F value{};
    if (!Modes::readScalar(*v, value)) return failKind(key.read, -1, Modes::expected(&value), *v);
    field = std::move(value);
  }

  template <Record T>
  bool readRecordValue(std::string_view key, const ordered_json& v, T& field) {
    const auto* object = v.get_ptr<const ordered_json::object_t*>();
    if (!object) { failKind(key, -1, "an object", v); return false; }
    Reader sub(*object);
    field.fields(sub);
    if (sub.failed_) { adoptNested(key, -1, sub); return false; }
    return true;
  }

  template <class T>
  bool readListValue(std::string_view key, const ordered_json& v, QList<T>& out) {
    const auto* array = v.get_ptr<const ordered_json::array_t*>();
    if (!array) { failKind(key, -1, "an array", v); return false; }
    out.clear();
    out.reserve(static_cast<qsizetype>(array->size()));
    qsizetype index = 0;
    for (const ordered_json& item : *array) {
      T& element = out.emplaceBack();
      if constexpr (Record<T>) {
        const auto* object = item.get_ptr<const ordered_json::object_t*>();
        if (!object) { failKind(key, index, "an object", item); return false; }
        Reader sub(*object);
        element.fields(sub);
        if (sub.failed_) { adoptNested(key, index, sub); return false; }
      } else if constexpr (SharedRecord<T>) {
        const auto* object = item.get_ptr<const ordered_json::object_t*>();
        if (!object) { failKind(key, index, "an object", item); return false; }
        element = std::make_shared<typename T::element_type>();
        Reader sub(*object);
        element->fields(sub);
        if (sub.failed_) { adoptNested(key, index, sub); return false; }
      } else {
        if (!Modes::readScalar(item, element)) {
          failKind(key, index, Modes::expected(&element), item);
          return false;
        }
      }
      ++index;
    }
    return true;
  }

  const ordered_json::object_t* object_;
  // Where the next declared key most likely is: records declare their keys in
  // the order servers send them, so most look-ups hit on the first compare.
  std::size_t cursor_ = 0;
  bool failed_ = false;
  Error error_;
};

// The field calls of a writer (the visitor handed to fields()), shared by the
// two writers below: each comes down to one of a few primitives of `Out`. The
// writers ignore defaults and write each field as it holds it; an unset
// optional field is written as null.
template <class Out>
class WriterCalls {
 public:
  void text(Key key, const QString& field) { out().putText(key, field); }
  void text(Key key, const QString& field, const char*) { text(key, field); }
  void text(Key key, const std::optional<QString>& field) {
    field ? out().putText(key, *field) : out().putNull(key);
  }

  void code(Key key, const QString& field) { text(key, field); }
  void anyText(Key key, const QString& field) { text(key, field); }
  void anyText(Key key, const QString& field, const char*) { text(key, field); }

  template <std::signed_integral I>
  void integer(Key key, const I& field) { out().putInteger(key, field); }
  template <std::signed_integral I>
  void integer(Key key, const I& field, std::type_identity_t<I>) { integer(key, field); }
  template <std::signed_integral I>
  void integer(Key key, const std::optional<I>& field) {
    field ? out().putInteger(key, *field) : out().putNull(key);
  }

  void number(Key key, double field) { out().putNumber(key, JsonNumber(field)); }
  void number(Key key, double field, double) { number(key, field); }
  void number(Key key, const std::optional<double>& field) {
    field ? number(key, *field) : out().putNull(key);
  }
  void number(Key key, const JsonNumber& field) { out().putNumber(key, field); }
  void number(Key key, const JsonNumber& field, const JsonNumber&) { number(key, field); }
  void number(Key key, const std::optional<JsonNumber>& field) {
    field ? number(key, *field) : out().putNull(key);
  }

  void boolean(Key key, bool field) { out().putBoolean(key, field); }
  void boolean(Key key, bool field, bool) { boolean(key, field); }
  void boolean(Key key, const std::optional<bool>& field) {
    field ? boolean(key, *field) : out().putNull(key);
  }

  void json(Key key, const ordered_json& field) { out().putJson(key, field); }

  template <Record T>
  void record(Key key, const T& field) { out().putRecord(key, field); }
  template <Record T>
  void record(Key key, const T& field, const T&) { record(key, field); }
  template <Record T>
  void record(Key key, const std::optional<T>& field) {
    field ? record(key, *field) : out().putNull(key);
  }
  template <Record T>
  void recordOrEmpty(Key key, const T& field) { record(key, field); }

  template <class T>
  void list(Key key, const QList<T>& field) { out().putList(key, field); }
  template <class T>
  void list(Key key, const QList<T>& field, const QList<T>&) { list(key, field); }
  template <class T>
  void list(Key key, const std::optional<QList<T>>& field) {
    field ? list(key, *field) : out().putNull(key);
  }

 private:
  Out& out() { return static_cast<Out&>(*this); }
};

// Writes a record into a JSON object.
class Writer : public WriterCalls<Writer> {
 public:
  Writer();
  ordered_json take() { return std::move(object_); }

  // fields() is declared non-const for the reader; the writer only reads.
  template <Record T>
  static ordered_json writeRecord(const T& record) {
    Writer writer;
    const_cast<T&>(record).fields(writer);
    return writer.take();
  }

  template <class T>
  static ordered_json writeList(const QList<T>& items) {
    ordered_json array = ordered_json::array();
    auto& elements = *array.get_ptr<ordered_json::array_t*>();
    elements.reserve(static_cast<std::size_t>(items.size()));
    for (const T& item : items) {
      if constexpr (Record<T>) {
        elements.push_back(writeRecord(item));
      } else if constexpr (SharedRecord<T>) {
        elements.push_back(item ? writeRecord(*item) : ordered_json());
      } else {
        elements.push_back(Modes::writeScalar(item));
      }
    }
    return array;
  }

 private:
  friend class WriterCalls<Writer>;

  void putText(const Key& key, const QString& field) { put(key, Modes::writeText(field)); }
  void putInteger(const Key& key, qint64 field) { put(key, Modes::writeInteger(field)); }
  void putNumber(const Key& key, const JsonNumber& field) { put(key, Modes::writeNumber(field)); }
  void putBoolean(const Key& key, bool field) { put(key, Modes::writeBoolean(field)); }
  void putNull(const Key& key) { put(key, ordered_json()); }
  void putJson(const Key& key, const ordered_json& field) { put(key, field); }
  template <Record T>
  void putRecord(const Key& key, const T& field) { put(key, writeRecord(field)); }
  template <class T>
  void putList(const Key& key, const QList<T>& field) { put(key, writeList(field)); }

  void put(const Key& key, ordered_json value);

  ordered_json object_;
};

// Appends to a QByteArray through a raw cursor: room is made in large steps
// rather than checked and grown at every piece, and the array is cut to what
// was written when the sink goes.
class TextSink {
 public:
  explicit TextSink(QByteArray& out) : out_(out), size_(out.size()) {
    out_.resize(std::max(out_.capacity(), size_));
    base_ = out_.data();
    capacity_ = out_.size();
  }
  ~TextSink() { out_.resize(size_); }
  TextSink(const TextSink&) = delete;
  TextSink& operator=(const TextSink&) = delete;

  // Room for `n` more bytes from the cursor on; commit() then says where
  // the written part ends.
  char* room(qsizetype n) {
    if (capacity_ - size_ < n) grow(n);
    return base_ + size_;
  }
  void commit(const char* end) { size_ = end - base_; }
  void append(char c) { *room(1) = c, ++size_; }
  void append(const char* text, qsizetype n) {
    std::memcpy(room(n), text, static_cast<std::size_t>(n));
    size_ += n;
  }
  void append(std::string_view text) { append(text.data(), static_cast<qsizetype>(text.size())); }

 private:
  void grow(qsizetype n);

  QByteArray& out_;
  char* base_;
  qsizetype size_;
  qsizetype capacity_;
};

// Writes a record straight into compact JSON text, byte for byte what dump()
// gives for the Writer's object, without building that object first: a list
// of tens of thousands of records is written in a fraction of the time. A
// record's written keys are distinct, as in any JSON object.
class TextWriter : public WriterCalls<TextWriter> {
 public:
  template <Record T>
  static void writeRecord(QByteArray& out, const T& record) {
    TextSink sink(out);
    writeRecord(sink, record);
  }

 private:
  friend class WriterCalls<TextWriter>;

  explicit TextWriter(TextSink& out) : out_(out) {}

  template <Record T>
  static void writeRecord(TextSink& out, const T& record) {
    out.append('{');
    TextWriter writer(out);
    const_cast<T&>(record).fields(writer);
    out.append('}');
  }

  template <class T>
  static void writeList(TextSink& out, const QList<T>& items) {
    out.append('[');
    for (qsizetype i = 0; i < items.size(); ++i) {
      if (i > 0) out.append(',');
      const T& item = items[i];
      if constexpr (Record<T>) {
        writeRecord(out, item);
      } else if constexpr (SharedRecord<T>) {
        if (item) writeRecord(out, *item);
        else out.append("null");
      } else {
        appendScalar(out, item);
      }
    }
    out.append(']');
  }

  // Opens the field: false for a key that is not written.
  bool key(const Key& key);

  void putText(const Key& key, const QString& field) {
    if (this->key(key)) appendScalar(out_, field);
  }
  void putInteger(const Key& key, qint64 field) {
    if (this->key(key)) appendScalar(out_, field);
  }
  void putNumber(const Key& key, const JsonNumber& field) {
    if (this->key(key)) appendScalar(out_, field);
  }
  void putBoolean(const Key& key, bool field) {
    if (this->key(key)) appendScalar(out_, field);
  }
  void putNull(const Key& key) {
    if (this->key(key)) out_.append("null");
  }
  void putJson(const Key& key, const ordered_json& field);
  template <Record T>
  void putRecord(const Key& key, const T& field) {
    if (this->key(key)) writeRecord(out_, field);
  }
  template <class T>
  void putList(const Key& key, const QList<T>& field) {
    if (this->key(key)) writeList(out_, field);
  }

  static void appendScalar(TextSink& out, const QString& value);
  static void appendScalar(TextSink& out, const JsonNumber& value);
  static void appendScalar(TextSink& out, bool value);
  template <std::signed_integral I>
  static void appendScalar(TextSink& out, I value) {
    appendScalar(out, JsonNumber(value));
  }
  static void appendScalar(TextSink& out, double value) { appendScalar(out, JsonNumber(value)); }

  TextSink& out_;
  bool first_ = true;
};

// True for the visitors that write (a record that orders its keys apart for
// writing asks this).
template <class V>
inline constexpr bool isWriter = std::is_base_of_v<WriterCalls<V>, V>;

// Reads a record from a JSON object.
template <Record T>
Result<T> read(const ordered_json& json) {
  const auto* object = json.get_ptr<const ordered_json::object_t*>();
  if (!object) return Error{QString(), QStringLiteral("expected an object, got %1").arg(Modes::describe(json))};
  T record{};
  Reader reader(*object);
  record.fields(reader);
  if (reader.failed()) return reader.error();
  return record;
}

// Reads a JSON array item by item (records from objects, or scalars by the
// item type's mode); any failing item fails the whole list.
template <class T>
Result<QList<T>> readList(const ordered_json& json) {
  Reader reader(Reader::emptyObject());
  QList<T> items;
  if (!reader.readListValue(std::string_view(), json, items)) return reader.error();
  return items;
}

// The record as a JSON object: the declared keys in the declared order.
template <Record T>
ordered_json write(const T& record) { return Writer::writeRecord(record); }

// Decodes UTF-8 JSON text; nullopt for anything that is not exactly one JSON
// value (empty text, garbage, trailing characters, invalid UTF-8) and for a
// text past the bounds of parseBounded() (json_parse.h).
std::optional<ordered_json> parse(QByteArrayView utf8);

// Compact JSON text (no spaces, no indentation), UTF-8.
QByteArray dump(const ordered_json& json);

// parse() then read(): fails on text that is not JSON, empty text included.
template <Record T>
Result<T> readText(QByteArrayView utf8) {
  std::optional<ordered_json> json = parse(utf8);
  if (!json) return Error{QString(), utf8.isEmpty() ? QStringLiteral("empty text") : QStringLiteral("not JSON text")};
  return read<T>(*json);
}

// The same text as dump(write(record)), written straight from the record.
template <Record T>
QByteArray writeText(const T& record) {
  QByteArray text;
  TextWriter::writeRecord(text, record);
  return text;
}

}  // namespace Json

// Gives a record the named reader and writer: `static Json::Result<Type>
// fromJson(const ordered_json&)` and `ordered_json toJson() const`.
#define JSON_RECORD(Type)                                                                      \
  static ::Json::Result<Type> fromJson(const ::Json::ordered_json& json) {                      \
    return ::Json::read<Type>(json);                                                          \
  }                                                                                            \
  ::Json::ordered_json toJson() const { return ::Json::write(*this); }

// A request record, which is only ever written: `ordered_json toJson() const`.
#define JSON_REQUEST_RECORD(Type) \
  ::Json::ordered_json toJson() const { return ::Json::write(*this); }
