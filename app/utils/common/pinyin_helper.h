// Chinese-to-pinyin conversion for the stock search text.
//
// A character counts as Chinese when it has a Mandarin reading in the
// generated table (pinyin_table.h); every other character (Latin letters,
// digits, punctuation, full-width forms, characters without a known reading)
// stands unchanged, in its own case. Pinyin is lower case, without tone marks
// and without separators; "ü" is written "v".
//
// Where a character has several readings, the one a company or place name
// needs wins: a small phrase table gives 银行 "yinhang", 长城 "changcheng",
// 重庆 "chongqing", 西藏 "xizang", ... and a few characters take their name
// reading everywhere (都 "du", 地 "di"); see pinyin_helper.cpp.
#pragma once

#include <QString>

class PinyinHelper {
 public:
  // The stock's search text: the initials of the name followed directly by
  // its full pinyin ("招商银行" -> "zsyhzhaoshangyinhang").
  static QString searchPinyin(const QString& name);
  // The first letter of each character's pinyin ("zsyh").
  static QString shortPinyin(const QString& name);
  // Each character's pinyin ("zhaoshangyinhang").
  static QString fullPinyin(const QString& name);
};
