#include "pages/splash/stock_search_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kListedStock = 1;

bool isListedStock(const StockInfo& stock) { return stock.kind && *stock.kind == kListedStock; }

// One UTF-16 unit in lower case; ASCII without a table look-up. Codes and
// names are lowered unit by unit, the way the query's units are compared.
inline char16_t lowerUnit(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
  return QChar::isSurrogate(c) ? c : char16_t(QChar::toLower(c));
}

#if defined(__SSE2__)
// Eight units from `at` on.
inline __m128i unitsAt(const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
#endif

// The bit of one unit in a text's signature: figures and lower-case Latin
// letters each have a bit of their own, every other unit shares one of the
// remaining 28 with others.
inline int unitBit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'z') return 10 + (c - u'a');
  return 36 + int((quint32(c) * 2654435761u) >> 16) % 28;
}

// Which units a text holds, one bit per unitBit(): a text lacking a bit of
// the query's cannot hold it.
inline quint64 signatureOf(std::u16string_view text) {
  quint64 signature = 0;
  for (const char16_t c : text) signature |= quint64(1) << unitBit(c);
  return signature;
}

// Whether the text [begin, end) of `data` (`size` units in all) holds
// `query`.
inline bool holds(const char16_t* data, std::size_t size, std::size_t begin, std::size_t end,
                  std::u16string_view query) {
  const std::size_t length = query.size();
  if (end - begin < length) return false;
  // The last place a match may start and still end within the text.
  const std::size_t lastStart = end - length;
  std::size_t at = begin;
#if defined(__SSE2__)
  // Eight places at a time, each compared on the query's first two units
  // at once (a code is one block); the rest is compared where both hold.
  const __m128i firsts = _mm_set1_epi16(short(query[0]));
  const __m128i seconds = _mm_set1_epi16(short(length > 1 ? query[1] : query[0]));
  for (; at <= lastStart && at + 9 <= size; at += 8) {
    __m128i hits = _mm_cmpeq_epi16(unitsAt(data + at), firsts);
    if (length > 1) hits = _mm_and_si128(hits, _mm_cmpeq_epi16(unitsAt(data + at + 1), seconds));
    // One bit per place (of the two its unit sets); none past the last
    // start.
    auto mask = unsigned(_mm_movemask_epi8(hits)) & 0x5555u;
    const std::size_t places = std::min<std::size_t>(8, lastStart - at + 1);
    if (places < 8) mask &= (1u << (2 * places)) - 1;
    for (; mask != 0; mask &= mask - 1) {
      const std::size_t place = at + std::size_t(std::countr_zero(mask)) / 2;
      if (length <= 2 || std::equal(query.begin() + 2, query.end(), data + place + 2)) return true;
    }
  }
#endif
  // The texts are a few units long: a plain loop beats a general search.
  for (const char16_t* here = data + at; here <= data + lastStart; ++here)
    if (*here == query[0] && std::equal(query.begin() + 1, query.end(), here + 1)) return true;
  return false;
}

// The first position from `from` on where `query` may start: its first unit
// (and its second, when it has one) is there. Eight units are compared at a
// time where the processor allows it; the rest is compared by the caller.
inline std::size_t nextCandidate(const char16_t* data, std::size_t size, std::size_t from, std::u16string_view query) {
  const char16_t first = query[0];
#if defined(__SSE2__)
  const __m128i firsts = _mm_set1_epi16(short(first));
  if (query.size() == 1) {
    for (; from + 8 <= size; from += 8) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
      if (const auto mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(block, firsts))))
        return from + std::size_t(std::countr_zero(mask)) / 2;
    }
  } else {
    const __m128i seconds = _mm_set1_epi16(short(query[1]));
    for (; from + 9 <= size; from += 8) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from + 1));
      const __m128i both = _mm_and_si128(_mm_cmpeq_epi16(here, firsts), _mm_cmpeq_epi16(next, seconds));
      if (const auto mask = unsigned(_mm_movemask_epi8(both))) return from + std::size_t(std::countr_zero(mask)) / 2;
    }
  }
#endif
  for (; from < size; ++from)
    if (data[from] == first) return from;
  return size;
}

}  // namespace

void StockSearchIndex::Column::add(QStringView text, bool lowerCase) {
  const char16_t* data = text.utf16();
  if (lowerCase) {
    for (qsizetype i = 0; i < text.size(); ++i) units.push_back(lowerUnit(data[i]));
  } else {
    units.append(data, std::size_t(text.size()));
  }
  signatures.push_back(signatureOf(std::u16string_view(units).substr(starts.back())));
  starts.push_back(quint32(units.size()));
}

void StockSearchIndex::Column::reserve(qsizetype entries, qsizetype moreUnits) {
  units.reserve(units.size() + std::size_t(moreUnits));
  starts.reserve(starts.size() + std::size_t(entries));
  signatures.reserve(signatures.size() + std::size_t(entries));
}

void StockSearchIndex::Column::find(std::u16string_view query, std::vector<quint32>& found) const {
  if (query.empty()) return;
  const quint64 wanted = signatureOf(query);
  // Several figures and Latin letters are in many texts' signatures (pinyin
  // texts hold most letters): the texts are scanned for them at once.
  if (query.size() > 1 && wanted < (quint64(1) << 36)) return scan(query, found);
  // A figure or a Latin letter alone is held by exactly the texts with its
  // bit: their units need no reading.
  const bool bitSuffices = query.size() == 1 && unitBit(query[0]) < 36;
  const char16_t* data = units.data();
  const std::size_t size = units.size();
  const std::size_t count = signatures.size();
  for (std::size_t entry = 0; entry < count; ++entry) {
    if ((signatures[entry] & wanted) != wanted) continue;
    if (bitSuffices || holds(data, size, starts[entry], starts[entry + 1], query)) found.push_back(quint32(entry));
  }
}

void StockSearchIndex::Column::scan(std::u16string_view query, std::vector<quint32>& found) const {
  const char16_t* data = units.data();
  const std::size_t size = units.size();
  const std::size_t last = starts.size() - 1;
  const std::size_t rest = (query.size() - 1) * sizeof(char16_t);
  std::size_t entry = 0;
  for (std::size_t pos = nextCandidate(data, size, 0, query); pos < size;
       pos = nextCandidate(data, size, pos, query)) {
    // The entry holding `pos`: a gallop from the last one, as the
    // candidates come in order.
    if (starts[entry + 1] <= pos && starts[entry + 2] > pos) {
      // Most often the next entry (a common letter is in most texts); the
      // candidate lies before the buffer's end, so that entry is not the
      // last one's end.
      ++entry;
    } else if (starts[entry + 1] <= pos) {
      std::size_t low = entry + 1;
      std::size_t step = 1;
      while (low + step < last && starts[low + step] <= pos) {
        low += step;
        step *= 2;
      }
      const auto high = std::ptrdiff_t(std::min(low + step, last));
      entry = std::size_t(std::upper_bound(starts.begin() + std::ptrdiff_t(low) + 1, starts.begin() + high, pos) -
                          starts.begin()) - 1;
    }
    const std::size_t end = starts[entry + 1];
    // A match running into the next entry's text is no match of this one,
    // nor is any later in the same entry.
    if (pos + query.size() > end) {
      pos = end;
      continue;
    }
    if (rest != 0 && std::memcmp(data + pos + 1, query.data() + 1, rest) != 0) {
      ++pos;
      continue;
    }
    found.push_back(quint32(entry));
    pos = end;
  }
}

void StockSearchIndex::Column::find(std::u16string_view query, const std::vector<quint32>& among,
                                    std::vector<quint32>& found) const {
  if (query.empty()) return;
  const quint64 wanted = signatureOf(query);
  const char16_t* data = units.data();
  const std::size_t size = units.size();
  for (const quint32 entry : among) {
    if ((signatures[entry] & wanted) == wanted && holds(data, size, starts[entry], starts[entry + 1], query))
      found.push_back(entry);
  }
}

void StockSearchIndex::cover(const StockMap& stocks) {
  for (auto it = stocks.begin() + covered_; it != stocks.end(); ++it) {
    const std::shared_ptr<StockInfo>& stock = it->second;
    if (!stock || !isListedStock(*stock)) continue;
    stocks_.append(stock);
    codes_.add(stock->code, true);
    names_.add(stock->name, true);
    // The pinyin text is compared as stored.
    pinyin_.add(stock->searchPinyin, false);
  }
  covered_ = stocks.size();
}

void StockSearchIndex::reserve(qsizetype stocks, qsizetype codeUnits, qsizetype nameUnits, qsizetype pinyinUnits) {
  stocks_.reserve(stocks_.size() + stocks);
  codes_.reserve(stocks, codeUnits);
  names_.reserve(stocks, nameUnits);
  pinyin_.reserve(stocks, pinyinUnits);
}

StockMatches StockSearchIndex::suggestions(const QString& text, const StockMatches* previous) const {
  StockMatches m;
  if (text.isEmpty()) return m;
  m.query_ = text.toLower();
  m.stocks_ = stocks_;
  const std::u16string_view query(reinterpret_cast<const char16_t*>(m.query_.utf16()), std::size_t(m.query_.size()));
  const Column* columns[] = {&codes_, &names_, &pinyin_};
  // The earlier matches hold every match of a text that holds their text,
  // when they were made of this very list: it detaches from them as it
  // grows, so a list that has grown since is another list.
  const bool narrow = previous && !previous->query_.isEmpty() &&
                      previous->stocks_.constData() == stocks_.constData() && m.query_.contains(previous->query_);
  for (int run = 0; run < StockMatches::kRunCount; ++run) {
    std::vector<quint32>& found = m.runs_[std::size_t(run)];
    if (narrow) {
      // At most what matched before: one allocation, no growing.
      const std::vector<quint32>& among = previous->runs_[std::size_t(run)];
      found.reserve(among.size());
      columns[run]->find(query, among, found);
    } else {
      columns[run]->find(query, found);
    }
  }
  return m;
}
