// The generated reading table (pinyin_table.cpp, written by
// scripts/gen_pinyin_table.py): every Chinese character of the ranges below
// that has a Mandarin reading, grouped under its toneless syllable.
#pragma once

namespace pinyin_table {

struct Syllable {
  // Lower-case, without tone marks; "ü" is written "v".
  const char* pinyin;
  // The characters read that way, as UTF-16 text.
  const char16_t* characters;
};

// The code points the table covers: the unified ideographs with extension A,
// and the compatibility ideographs.
inline constexpr char16_t kRanges[][2] = {{0x3400, 0x9FFF}, {0xF900, 0xFAFF}};

extern const Syllable kSyllables[];
extern const int kSyllableCount;

}  // namespace pinyin_table
