#include "utils/common/pinyin_helper.h"

#include <QHash>
#include <QList>
#include <vector>

#include "utils/common/pinyin_table.h"

namespace {

// Readings that company and place names need, where the character's first
// reading in the table is another one.
struct Phrase {
  const char16_t* text;
  const char* readings;  // syllables separated by blanks
};
constexpr Phrase kPhrases[] = {
    // 行: "xing" alone, "hang" for banks and trades.
    {u"银行", "yin hang"},
    {u"商行", "shang hang"},
    {u"投行", "tou hang"},
    {u"行业", "hang ye"},
    {u"车行", "che hang"},
    // 长: "zhang" alone, "chang" in place and brand names.
    {u"长城", "chang cheng"},
    {u"长江", "chang jiang"},
    {u"长安", "chang an"},
    {u"长春", "chang chun"},
    {u"长沙", "chang sha"},
    {u"长虹", "chang hong"},
    {u"长电", "chang dian"},
    {u"长园", "chang yuan"},
    {u"长白", "chang bai"},
    {u"长青", "chang qing"},
    {u"长源", "chang yuan"},
    {u"长信", "chang xin"},
    {u"长久", "chang jiu"},
    {u"长期", "chang qi"},
    {u"长航", "chang hang"},
    {u"长药", "chang yao"},
    {u"长缆", "chang lan"},
    {u"长盈", "chang ying"},
    {u"长鹰", "chang ying"},
    {u"长高", "chang gao"},
    {u"长寿", "chang shou"},
    // 重: "zhong" alone.
    {u"重庆", "chong qing"},
    // 乐: "le" alone, "yue" for music.
    {u"音乐", "yin yue"},
    {u"乐器", "yue qi"},
    // 藏: "cang" alone, "zang" for Tibet and treasures.
    {u"西藏", "xi zang"},
    {u"藏药", "zang yao"},
    {u"宝藏", "bao zang"},
    {u"藏格", "zang ge"},
    // Place names.
    {u"厦门", "xia men"},
    {u"蚌埠", "beng bu"},
    {u"六安", "lu an"},
    {u"番禺", "pan yu"},
    {u"东莞", "dong guan"},
    {u"人参", "ren shen"},
    {u"空调", "kong tiao"},
    {u"调味", "tiao wei"},
};

// Characters whose name reading is the usual one everywhere.
struct CharReading {
  char16_t character;
  const char* reading;
};
constexpr CharReading kCharReadings[] = {
    {u'都', "du"},
    {u'地', "di"},
    {u'曾', "zeng"},
};

constexpr int kMaxPhrase = 4;

class Table {
 public:
  static const Table& instance() {
    static const Table table;
    return table;
  }

  // The syllable of a character, or nullptr when it has no reading.
  const QString& syllable(quint16 index) const { return syllables_[index - 1]; }

  const QString* reading(char16_t c) const {
    const int slot = slotOf(c);
    if (slot < 0) return nullptr;
    const quint16 index = byChar_[size_t(slot)];
    return index == 0 ? nullptr : &syllables_[index - 1];
  }

  // The phrase starting at `at`: its length and the indexes of its
  // syllables (see syllable()), or 0.
  int phraseAt(const QString& text, qsizetype at, const QList<quint16>** readings) const {
    const int slot = slotOf(text[at].unicode());
    if (slot < 0 || !startsPhrase_[size_t(slot)]) return 0;
    for (int length = kMaxPhrase; length >= 2; --length) {
      if (at + length > text.size()) continue;
      // Looked up in place: every stock's name is walked at start-up.
      const auto found = phrases_.constFind(QString::fromRawData(text.constData() + at, length));
      if (found != phrases_.constEnd()) {
        *readings = &found.value();
        return length;
      }
    }
    return 0;
  }

 private:
  Table() {
    size_t total = 0;
    for (const auto& range : pinyin_table::kRanges) total += size_t(range[1] - range[0] + 1);
    byChar_.assign(total, 0);
    startsPhrase_.assign(total, false);
    syllables_.reserve(size_t(pinyin_table::kSyllableCount));
    for (int i = 0; i < pinyin_table::kSyllableCount; ++i) {
      const quint16 index = intern(QString::fromLatin1(pinyin_table::kSyllables[i].pinyin));
      for (const char16_t* c = pinyin_table::kSyllables[i].characters; *c; ++c) {
        const int slot = slotOf(*c);
        if (slot >= 0) byChar_[size_t(slot)] = index;
      }
    }
    for (const auto& entry : kCharReadings) {
      const int slot = slotOf(entry.character);
      if (slot >= 0) byChar_[size_t(slot)] = intern(QString::fromLatin1(entry.reading));
    }
    for (const auto& phrase : kPhrases) {
      const QString text = QString::fromUtf16(phrase.text);
      QList<quint16> readings;
      for (const QString& syllable : QString::fromLatin1(phrase.readings).split(QLatin1Char(' ')))
        readings << intern(syllable);
      Q_ASSERT(readings.size() == text.size() && text.size() <= kMaxPhrase);
      phrases_.insert(text, readings);
      // Phrases are of Chinese characters, which all have a slot.
      if (const int slot = slotOf(text[0].unicode()); slot >= 0) startsPhrase_[size_t(slot)] = true;
    }
  }

  // 1-based index of `syllable`, added when new.
  quint16 intern(const QString& syllable) {
    const auto found = indexOf_.constFind(syllable);
    if (found != indexOf_.constEnd()) return found.value();
    syllables_.push_back(syllable);
    const auto index = quint16(syllables_.size());
    indexOf_.insert(syllable, index);
    return index;
  }

  static int slotOf(char16_t c) {
    int base = 0;
    for (const auto& range : pinyin_table::kRanges) {
      if (c >= range[0] && c <= range[1]) return base + int(c - range[0]);
      base += int(range[1] - range[0] + 1);
    }
    return -1;
  }

  std::vector<quint16> byChar_;
  std::vector<QString> syllables_;
  QHash<QString, quint16> indexOf_;
  QHash<QString, QList<quint16>> phrases_;
  // By slot (see slotOf()): whether a phrase starts with the character.
  std::vector<bool> startsPhrase_;
};

// Walks `name` and calls `chinese(syllable)` for each character with a
// reading and `other(c)` for every other UTF-16 unit, in order.
template <class Chinese, class Other>
void walk(const QString& name, Chinese chinese, Other other) {
  const Table& table = Table::instance();
  for (qsizetype i = 0; i < name.size();) {
    const QList<quint16>* readings = nullptr;
    if (const int length = table.phraseAt(name, i, &readings); length > 0) {
      for (const quint16 index : *readings) chinese(table.syllable(index));
      i += length;
      continue;
    }
    const QChar c = name[i++];
    if (const QString* syllable = table.reading(c.unicode()))
      chinese(*syllable);
    else
      other(c);
  }
}

}  // namespace

QString PinyinHelper::shortPinyin(const QString& name) {
  QString result;
  result.reserve(name.size());
  walk(name, [&](const QString& syllable) { result += syllable[0]; }, [&](QChar c) { result += c; });
  return result;
}

QString PinyinHelper::fullPinyin(const QString& name) {
  QString result;
  result.reserve(name.size() * 4);
  walk(name, [&](const QString& syllable) { result += syllable; }, [&](QChar c) { result += c; });
  return result;
}

QString PinyinHelper::searchPinyin(const QString& name) {
  // One walk for both parts: the search text of every stock is built at start-up.
  QString initials;
  QString full;
  initials.reserve(name.size());
  full.reserve(name.size() * 4);
  walk(
      name,
      [&](const QString& syllable) {
        initials += syllable[0];
        full += syllable;
      },
      [&](QChar c) {
        initials += c;
        full += c;
      });
  return initials + full;
}
