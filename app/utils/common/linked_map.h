// A map that keeps its keys in insertion order, as the start-up caches are
// read: the market list shows the stocks of a market in the order of the
// stock list.
//
// The entries sit in one array in that order; the look-up is an open table
// of entry numbers over it (4 bytes a slot, at most half of them taken), so
// a key costs no node of its own and filing tens of thousands of stocks
// allocates nothing per stock.
#pragma once

#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QtGlobal>
#include <bit>
#include <utility>
#include <vector>

template <class K, class V>
class LinkedMap {
 public:
  using Entry = std::pair<K, V>;

  // Stores `value` under `key` unless the key is already there (the first
  // entry wins); answers whether it was stored.
  bool putIfAbsent(const K& key, V value) {
    if (std::size_t(entries_.size() + 1) * 2 > slots_.size()) rehash(std::size_t(entries_.size() + 1));
    quint32& slot = slots_[probe(key)];
    if (slot != kEmpty) return false;
    slot = quint32(entries_.size()) + 1;
    entries_.append(Entry(key, std::move(value)));
    return true;
  }

  bool contains(const K& key) const { return find(key) != nullptr; }
  // The value under `key`, or nullptr.
  const V* find(const K& key) const {
    if (slots_.empty()) return nullptr;
    const quint32 slot = slots_[probe(key)];
    return slot == kEmpty ? nullptr : &entries_[slot - 1].second;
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
    for (const Entry& e : entries_) result.append(e.first);
    return result;
  }
  QList<V> values() const {
    QList<V> result;
    result.reserve(entries_.size());
    for (const Entry& e : entries_) result.append(e.second);
    return result;
  }

  // Room for `n` entries in all, so that filing up to them neither moves
  // the entries nor builds the table again.
  void reserve(qsizetype n) {
    entries_.reserve(n);
    if (std::size_t(n) * 2 > slots_.size()) rehash(std::size_t(n));
  }

  // Entries in insertion order.
  typename QList<Entry>::const_iterator begin() const { return entries_.cbegin(); }
  typename QList<Entry>::const_iterator end() const { return entries_.cend(); }

 private:
  static constexpr quint32 kEmpty = 0;  // a taken slot holds its entry's number + 1

  std::size_t hashOf(const K& key) const { return qHash(key, QHashSeed::globalSeed()); }

  // Where the slot holding `key` is, or the empty slot where it belongs.
  // The table is never full, so the probe ends.
  std::size_t probe(const K& key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hashOf(key) & mask;; at = (at + 1) & mask) {
      const quint32 slot = slots_[at];
      if (slot == kEmpty || entries_[slot - 1].first == key) return at;
    }
  }

  // A table for `count` entries: a power of two at least twice as large.
  void rehash(std::size_t count) {
    slots_.assign(std::bit_ceil(std::max<std::size_t>(count * 2, 16)), kEmpty);
    const std::size_t mask = slots_.size() - 1;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
      std::size_t at = hashOf(entries_[i].first) & mask;
      while (slots_[at] != kEmpty) at = (at + 1) & mask;
      slots_[at] = quint32(i) + 1;
    }
  }

  QList<Entry> entries_;
  std::vector<quint32> slots_;
};
