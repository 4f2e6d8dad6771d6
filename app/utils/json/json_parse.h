// Reading JSON text into a tree, bounded and in time linear in the text.
//
// nlohmann's own parser puts each key of an object with a search of the keys
// before it, one by one, when the tree keeps key order: an object of 200,000
// keys takes 2 * 10^10 compares, a minute of the one reply worker. This
// reader appends a key and finds a repeated one through a hash of the keys
// once an object has more than a few, and gives the same tree: a key that
// comes twice keeps its first place and its last value, numbers keep their
// kind (100 and 100.0 differ), text must be valid UTF-8, and nothing may
// follow the one value.
//
// It also bounds what a text may make of the memory: arrays keep at most
// `maxRows` items (the rest are dropped as they start, with everything inside
// them), and a text of more than `maxValues` values, or nested deeper than
// kMaxDepth, is refused.
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include "utils/json/json_modes.h"

namespace Json {

// The most values (scalars, arrays and objects) one text may hold: six times
// the largest reply a screen asks for (the stock list, 20,000 instruments of
// sixteen values), a tree of about a hundred megabytes at most. A 60 MB text
// of small nested lists would otherwise make 31 million values and 700 MB.
inline constexpr qsizetype kMaxValues = 2'000'000;

struct ParseLimits {
  // The most items an array keeps (no cap when negative).
  qsizetype maxRows = -1;
  // The most values the text may hold (no bound when negative); the items an
  // array drops do not count.
  qsizetype maxValues = kMaxValues;
};

struct Parsed {
  enum class Outcome {
    Parsed,
    // Not exactly one JSON value, or nested deeper than kMaxDepth.
    NotJson,
    // More values than the limit: refused as soon as that showed.
    TooManyValues,
  };
  Outcome outcome = Outcome::NotJson;
  // The tree when parsed; null otherwise.
  ordered_json json;
  // Whether an array lost items past maxRows.
  bool cut = false;

  bool ok() const { return outcome == Outcome::Parsed; }
};

Parsed parseBounded(QByteArrayView utf8, const ParseLimits& limits = {});

}  // namespace Json
