#include "utils/json/json_parse.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "utils/json/json_depth.h"

namespace Json {

namespace {

using Entries = ordered_json::object_t::Container;

// An object keeps its keys in a vector in document order; from this many
// keys on, a repeated key is found through a hash of them rather than by
// walking the vector.
constexpr std::size_t kIndexFrom = 16;

std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

// An array or object still open, and what it has taken so far.
struct Open {
  ordered_json* node;
  bool array;
  // An array's items so far.
  qsizetype items = 0;
  // An object's keys by hash (their places in the vector), once it has
  // kIndexFrom of them.
  std::unique_ptr<std::unordered_multimap<std::size_t, std::size_t>> index;

  Entries& entries() { return static_cast<Entries&>(*node->get_ptr<ordered_json::object_t*>()); }

  ordered_json* find(const std::string& key) {
    Entries& all = entries();
    if (!index) {
      for (auto& entry : all) {
        if (entry.first == key) return &entry.second;
      }
      return nullptr;
    }
    const auto [first, last] = index->equal_range(hashOf(key));
    for (auto it = first; it != last; ++it) {
      if (all[it->second].first == key) return &all[it->second].second;
    }
    return nullptr;
  }

  // The value under `key`: a repeated key keeps its first place and takes
  // the new value, as nlohmann's parser does.
  ordered_json* put(std::string&& key, ordered_json&& value) {
    if (ordered_json* existing = find(key)) {
      *existing = std::move(value);
      return existing;
    }
    Entries& all = entries();
    all.emplace_back(std::move(key), std::move(value));
    if (index) {
      index->emplace(hashOf(all.back().first), all.size() - 1);
    } else if (all.size() == kIndexFrom) {
      index = std::make_unique<std::unordered_multimap<std::size_t, std::size_t>>();
      index->reserve(2 * kIndexFrom);
      for (std::size_t i = 0; i < all.size(); ++i) index->emplace(hashOf(all[i].first), i);
    }
    return &all.back().second;
  }
};

// nlohmann's SAX events made into the tree. Every event answers whether to
// go on.
class Builder {
 public:
  using string_t = ordered_json::string_t;
  using binary_t = ordered_json::binary_t;

  explicit Builder(const ParseLimits& limits) : limits_(limits) {}

  bool null() { return scalar(ordered_json()); }
  bool boolean(bool value) { return scalar(ordered_json(value)); }
  bool number_integer(ordered_json::number_integer_t value) { return scalar(ordered_json(value)); }
  bool number_unsigned(ordered_json::number_unsigned_t value) { return scalar(ordered_json(value)); }
  bool number_float(ordered_json::number_float_t value, const string_t&) { return scalar(ordered_json(value)); }
  // The parser hands over its own buffer, which it clears before the next
  // token: the text is taken, not copied.
  bool string(string_t& value) { return scalar(ordered_json(std::move(value))); }
  bool binary(binary_t& value) { return scalar(ordered_json::binary(std::move(value))); }
  bool key(string_t& name) {
    if (dropping_ == 0) key_ = std::move(name);
    return true;
  }
  bool start_object(std::size_t) { return open(ordered_json::value_t::object); }
  bool start_array(std::size_t) { return open(ordered_json::value_t::array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  Parsed take() {
    Parsed out;
    out.outcome = Parsed::Outcome::Parsed;
    out.json = std::move(root_);
    out.cut = cut_;
    return out;
  }
  bool tooManyValues() const { return tooMany_; }

 private:
  enum class Admit { Keep, Drop, Stop };

  // Whether the next value is kept, dropped with all it holds (an array's
  // item past the cap), or ends the reading (one value too many).
  Admit admit() {
    if (!open_.empty() && open_.back().array && limits_.maxRows >= 0 && open_.back().items >= limits_.maxRows) {
      cut_ = true;
      return Admit::Drop;
    }
    if (limits_.maxValues >= 0 && ++values_ > limits_.maxValues) {
      tooMany_ = true;
      return Admit::Stop;
    }
    return Admit::Keep;
  }

  ordered_json* place(ordered_json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Open& parent = open_.back();
    if (!parent.array) return parent.put(std::move(key_), std::move(value));
    auto& items = *parent.node->get_ptr<ordered_json::array_t*>();
    items.push_back(std::move(value));
    ++parent.items;
    return &items.back();
  }

  bool scalar(ordered_json&& value) {
    if (dropping_ > 0) return true;
    switch (admit()) {
      case Admit::Drop: return true;
      case Admit::Stop: return false;
      case Admit::Keep: break;
    }
    place(std::move(value));
    return true;
  }

  // An array or object stays where it was placed while it is open: its
  // parent takes nothing else until it closes.
  bool open(ordered_json::value_t kind) {
    if (++depth_ > kMaxDepth) return false;
    if (dropping_ > 0) {
      ++dropping_;
      return true;
    }
    switch (admit()) {
      case Admit::Drop:
        dropping_ = 1;
        return true;
      case Admit::Stop:
        return false;
      case Admit::Keep:
        break;
    }
    ordered_json* node = place(ordered_json(kind));
    open_.push_back(Open{node, kind == ordered_json::value_t::array, 0, nullptr});
    return true;
  }

  bool close() {
    --depth_;
    if (dropping_ > 0) {
      --dropping_;
      return true;
    }
    open_.pop_back();
    return true;
  }

  const ParseLimits limits_;
  ordered_json root_;
  std::vector<Open> open_;
  std::string key_;
  int depth_ = 0;
  // The depth inside a dropped item; 0 when none is being skipped.
  int dropping_ = 0;
  qsizetype values_ = 0;
  bool cut_ = false;
  bool tooMany_ = false;
};

// The value of the four hex digits at `at`, or -1 when they are not four
// hex digits before `end`.
int hexQuad(const char* at, const char* end) {
  if (end - at < 4) return -1;
  int value = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = at[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return -1;
    }
    value = value * 16 + digit;
  }
  return value;
}

// The bytes of the character or escape starting at `at`, inside a JSON text
// that ends before `end`.
qsizetype unitLength(const char* at, const char* end) {
  const auto lead = static_cast<unsigned char>(*at);
  qsizetype length = 1;
  if (lead == '\\') {
    length = at + 1 < end && at[1] == 'u' ? 6 : 2;
  } else if ((lead >> 5) == 0x6) {
    length = 2;
  } else if ((lead >> 4) == 0xE) {
    length = 3;
  } else if ((lead >> 3) == 0x1E) {
    length = 4;
  }
  return std::min<qsizetype>(length, end - at);
}

// Whether the text may end before `at`: not between the two escapes of a
// surrogate pair (the parser refuses half of one).
bool mayEndBefore(const char* at, const char* end) {
  if (end - at < 2 || at[0] != '\\' || at[1] != 'u') return true;
  const int value = hexQuad(at + 2, end);
  return value < 0xDC00 || value > 0xDFFF;
}

// Where a text whose content starts at `content` and ends before `end` is
// cut so that at most `maxBytes` of it are kept.
const char* cutPoint(const char* content, const char* end, qsizetype maxBytes) {
  const char* limit = content + maxBytes;
  const char* cut = content;
  for (const char* at = content; at <= limit && at < end; at += unitLength(at, end)) {
    if (mayEndBefore(at, end)) cut = at;
  }
  return cut;
}

// The quote that ends a text whose content starts at `content`, or null
// when none does before `end`: the first quote after an even run of
// backslashes (each pair stands for one).
const char* closingQuote(const char* content, const char* end) {
  for (const char* from = content; from < end;) {
    const auto* quote = static_cast<const char*>(std::memchr(from, '"', end - from));
    if (!quote) return nullptr;
    const char* run = quote;
    while (run > content && run[-1] == '\\') --run;
    if ((quote - run) % 2 == 0) return quote;
    from = quote + 1;
  }
  return nullptr;
}

}  // namespace

QByteArray cutLongTexts(QByteArrayView utf8, qsizetype maxBytes) {
  QByteArray out;
  const char* const end = utf8.data() + utf8.size();
  const char* copied = utf8.data();
  const char* at = utf8.data();
  while (at < end) {
    const auto* quote = static_cast<const char*>(std::memchr(at, '"', end - at));
    if (!quote) break;
    const char* content = quote + 1;
    const char* close = closingQuote(content, end);
    // A text never closed: the parser refuses it as it is.
    if (!close) break;
    if (close - content > maxBytes) {
      const char* cut = cutPoint(content, close, maxBytes);
      out.append(copied, cut - copied);
      out.append(kCutMark);
      copied = close;
    }
    at = close + 1;
  }
  if (!out.isNull()) out.append(copied, end - copied);
  return out;
}

Parsed parseBounded(QByteArrayView utf8, const ParseLimits& limits) {
  if (utf8.data() == nullptr) return {};
  const QByteArray shortened = limits.maxStringBytes >= 0 ? cutLongTexts(utf8, limits.maxStringBytes) : QByteArray();
  const QByteArrayView text = shortened.isNull() ? utf8 : QByteArrayView(shortened);
  Builder builder(limits);
  const char* begin = text.data();
  const bool parsed = ordered_json::sax_parse(begin, begin + text.size(), &builder, nlohmann::json::input_format_t::json,
                                              /*strict=*/true, /*ignore_comments=*/false);
  if (parsed) {
    Parsed out = builder.take();
    out.textCut = !shortened.isNull();
    return out;
  }
  Parsed failed;
  if (builder.tooManyValues()) failed.outcome = Parsed::Outcome::TooManyValues;
  return failed;
}

}  // namespace Json
