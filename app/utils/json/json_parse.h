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
//
// A text (a value or a key) longer than `maxStringBytes` bytes of JSON keeps
// its first bytes up to that bound, cut between characters, followed by an
// ellipsis: a single 60 MB message would otherwise be held three times over
// while it is read, and then laid out by whichever label shows it.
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

// The longest text a value or key keeps, in bytes of its JSON form: far
// more than any screen shows of a message, a name or a title, and more than
// a notice's HTML keeps once it is bounded for layout (html_bounds.h), so a
// notice is read whole up to the point where its bounding would cut it.
inline constexpr qsizetype kMaxStringBytes = qsizetype(1) << 20;

// The mark a cut text ends with.
inline constexpr char kCutMark[] = "\xE2\x80\xA6";

struct ParseLimits {
  // The most items an array keeps (no cap when negative).
  qsizetype maxRows = -1;
  // The most values the text may hold (no bound when negative); the items an
  // array drops do not count.
  qsizetype maxValues = kMaxValues;
  // The longest text kept, in bytes of JSON (no bound when negative).
  qsizetype maxStringBytes = kMaxStringBytes;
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
  // Whether a text was cut at maxStringBytes.
  bool textCut = false;

  bool ok() const { return outcome == Outcome::Parsed; }
};

Parsed parseBounded(QByteArrayView utf8, const ParseLimits& limits = {});

// `utf8` with every JSON text longer than `maxBytes` bytes cut to at most
// that many, at a character boundary (never inside an escape, a UTF-8
// sequence or a surrogate pair), and ended with kCutMark; empty when no text
// is that long (the text is then used as it is). Only the strings are looked
// at: whether the rest is JSON is for the parser to say.
QByteArray cutLongTexts(QByteArrayView utf8, qsizetype maxBytes);

}  // namespace Json
