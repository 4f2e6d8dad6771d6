// A map that keeps its keys in insertion order, as the start-up caches are
// read: the market list shows the stocks of a market in the order of the
// stock list.
//
// The entries sit in one array in that order; the look-up is an open table
// of entry numbers over it (4 bytes a slot, at most half of them taken), so
// a key costs no node of its own and filing tens of thousands of stocks
// allocates nothing per stock.
//
// Given `KeyOf`, a function object giving the key a value already holds, an
// entry is the value alone and the key is read from it, instead of a copy of
// it kept beside every value; the value's key must then not change while the
// map holds it. Either way an entry reads as a pair, `first` the key and
// `second` the value.
#pragma once

#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QtGlobal>
#include <bit>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

template <class K, class V, class KeyOf = void>
class LinkedMap {
  static constexpr bool kKeyOfValue = !std::is_void_v<KeyOf>;
  using Stored = std::conditional_t<kKeyOfValue, V, std::pair<K, V>>;

 public:
  using Entry = std::pair<K, V>;

  // An entry of a map whose keys are read from its values.
  struct EntryView {
    const K& first;
    const V& second;
  };
  class ViewIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = EntryView;
    using difference_type = qsizetype;
    using pointer = void;
    using reference = EntryView;

    ViewIterator() = default;
    explicit ViewIterator(const V* at) : at_(at) {}
    EntryView operator*() const { return {KeyOf()(*at_), *at_}; }
    struct Arrow {
      EntryView view;
      const EntryView* operator->() const { return &view; }
    };
    Arrow operator->() const { return {**this}; }
    ViewIterator& operator++() {
      ++at_;
      return *this;
    }
    ViewIterator operator++(int) { return ViewIterator(at_++); }
    ViewIterator operator+(qsizetype n) const { return ViewIterator(at_ + n); }
    bool operator==(const ViewIterator&) const = default;

   private:
    const V* at_ = nullptr;
  };
  using const_iterator =
      std::conditional_t<kKeyOfValue, ViewIterator, typename QList<Entry>::const_iterator>;

  // Stores `value` under `key` unless the key is already there (the first
  // entry wins); answers whether it was stored.
  bool putIfAbsent(const K& key, V value)
    requires(!kKeyOfValue)
  {
    return put(key, [&] { return Stored(key, std::move(value)); });
  }
  // Stores `value` under its own key unless the key is already there.
  bool putIfAbsent(V value)
    requires(kKeyOfValue)
  {
    const K& key = KeyOf()(value);
    return put(key, [&] { return std::move(value); });
  }

  bool contains(const K& key) const { return find(key) != nullptr; }
  // The value under `key`, or nullptr.
  const V* find(const K& key) const {
    if (slots_.empty()) return nullptr;
    const quint32 slot = slots_[probe(key)];
    return slot == kEmpty ? nullptr : &valueOf(entries_[slot - 1]);
  }
  // The value under `key`, or `fallback`.
  V value(const K& key, const V& fallback = V()) const {
    const V* found = find(key);
    return found ? *found : fallback;
  }

  qsizetype size() const { return entries_.size(); }
  bool isEmpty() const { return entries_.isEmpty(); }
  void clear() {
    entries_.clear();
    slots_.clear();
  }

  QList<K> keys() const {
    QList<K> result;
    result.reserve(entries_.size());
    for (const Stored& e : entries_) result.append(keyOf(e));
    return result;
  }
  QList<V> values() const {
    QList<V> result;
    result.reserve(entries_.size());
    for (const Stored& e : entries_) result.append(valueOf(e));
    return result;
  }

  // Room for `n` entries in all, so that filing up to them neither moves
  // the entries nor builds the table again.
  void reserve(qsizetype n) {
    entries_.reserve(n);
    if (std::size_t(n) * 2 > slots_.size()) rehash(std::size_t(n));
  }

  // Entries in insertion order.
  const_iterator begin() const {
    if constexpr (kKeyOfValue)
      return ViewIterator(entries_.constData());
    else
      return entries_.cbegin();
  }
  const_iterator end() const {
    if constexpr (kKeyOfValue)
      return ViewIterator(entries_.constData() + entries_.size());
    else
      return entries_.cend();
  }

 private:
  static constexpr quint32 kEmpty = 0;  // a taken slot holds its entry's number + 1

  static const K& keyOf(const Stored& e) {
    if constexpr (kKeyOfValue)
      return KeyOf()(e);
    else
      return e.first;
  }
  static const V& valueOf(const Stored& e) {
    if constexpr (kKeyOfValue)
      return e;
    else
      return e.second;
  }

  // Appends the entry `make()` gives unless `key` is there already.
  template <class Make>
  bool put(const K& key, Make make) {
    if (std::size_t(entries_.size() + 1) * 2 > slots_.size()) rehash(std::size_t(entries_.size() + 1));
    quint32& slot = slots_[probe(key)];
    if (slot != kEmpty) return false;
    slot = quint32(entries_.size()) + 1;
    entries_.append(make());
    return true;
  }

  std::size_t hashOf(const K& key) const { return qHash(key, QHashSeed::globalSeed()); }

  // Where the slot holding `key` is, or the empty slot where it belongs.
  // The table is never full, so the probe ends.
  std::size_t probe(const K& key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hashOf(key) & mask;; at = (at + 1) & mask) {
      const quint32 slot = slots_[at];
      if (slot == kEmpty || keyOf(entries_[slot - 1]) == key) return at;
    }
  }

  // A table for `count` entries: a power of two at least twice as large.
  void rehash(std::size_t count) {
    slots_.assign(std::bit_ceil(std::max<std::size_t>(count * 2, 16)), kEmpty);
    const std::size_t mask = slots_.size() - 1;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
      std::size_t at = hashOf(keyOf(entries_[i])) & mask;
      while (slots_[at] != kEmpty) at = (at + 1) & mask;
      slots_[at] = quint32(i) + 1;
    }
  }

  QList<Stored> entries_;
  std::vector<quint32> slots_;
};
