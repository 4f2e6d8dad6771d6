// A map that keeps its keys in insertion order, as the start-up caches are
// read: the market list shows the stocks of a market in the order of the
// stock list.
#pragma once

#include <QHash>
#include <QList>
#include <utility>

template <class K, class V>
class LinkedMap {
 public:
  using Entry = std::pair<K, V>;

  // Stores `value` under `key` unless the key is already there (the first
  // entry wins); answers whether it was stored.
  bool putIfAbsent(const K& key, V value) {
    // One look-up: the slot is made, or found taken.
    const qsizetype before = index_.size();
    qsizetype& slot = index_[key];
    if (index_.size() == before) return false;
    slot = entries_.size();
    entries_.append(Entry(key, std::move(value)));
    return true;
  }

  bool contains(const K& key) const { return index_.contains(key); }
  // The value under `key`, or nullptr.
  const V* find(const K& key) const {
    const auto at = index_.constFind(key);
    return at == index_.constEnd() ? nullptr : &entries_[at.value()].second;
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
    index_.clear();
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

  void reserve(qsizetype n) {
    entries_.reserve(n);
    index_.reserve(n);
  }

  // Entries in insertion order.
  typename QList<Entry>::const_iterator begin() const { return entries_.cbegin(); }
  typename QList<Entry>::const_iterator end() const { return entries_.cend(); }

 private:
  QList<Entry> entries_;
  QHash<K, qsizetype> index_;
};
