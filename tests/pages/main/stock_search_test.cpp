// What the stock search lists for a text.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "pages/splash/stock_search_index.h"
#include "title_bar_test_support.h"
#include "utils/common/pinyin_helper.h"

namespace {

using title_bar_testing::addInstrument;
using title_bar_testing::codes;

QList<std::shared_ptr<StockInfo>> stockSuggestions(const StockMap& map, const QString& text) {
  StockSearchIndex index;
  index.cover(map);
  return index.suggestions(text).toList();
}

// The search as a plain walk over the records: what the index must give.
QList<std::shared_ptr<StockInfo>> walkSuggestions(const StockMap& map, const QString& text) {
  if (text.isEmpty()) return {};
  const QString query = text.toLower();
  QList<std::shared_ptr<StockInfo>> byCode, byName, byPinyin;
  for (const auto& [key, stock] : map) {
    if (!stock || stock->kind != 1) continue;
    if (stock->code.toLower().contains(query)) byCode << stock;
    if (stock->name.toLower().contains(query)) byName << stock;
    if (stock->searchPinyin.contains(query)) byPinyin << stock;
  }
  return byCode + byName + byPinyin;
}

// Stocks in map order, with an index and a hot plate among them.
StockMap sampleMap() {
  StockMap map;
  addInstrument(map, "600000", QStringLiteral("浦发银行"), 1, "pfyhpufayinhang", "101");
  addInstrument(map, "00700", QStringLiteral("腾讯控股"), 1, "txkgtengxunkonggu", "103");
  addInstrument(map, "000001", QStringLiteral("上证指数"), 2, "", "101");
  addInstrument(map, "AAPL", QStringLiteral("Apple Inc"), 1, "Apple IncApple Inc", "105");
  addInstrument(map, "BK0001", QStringLiteral("白酒板块0"), 3, "", "101");
  addInstrument(map, "TSLA", QStringLiteral("Tesla 2020"), 1, "Tesla 2020Tesla 2020", "104");
  addInstrument(map, "601318", QStringLiteral("中国平安"), 1, "zgpazhongguopingan", "101");
  addInstrument(map, "TCEHY", QStringLiteral("TCEHY ADR"), 1, "TCEHY ADRTCEHY ADR", "106");
  addInstrument(map, "000002", QStringLiteral("万科A"), 1, "wkAwankeA", "102");
  return map;
}

struct SuggestionCase {
  const char* text;
  QStringList expected;  // codes, in list order
};

void PrintTo(const SuggestionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class StockSuggestionsTest : public ::testing::TestWithParam<SuggestionCase> {};

TEST_P(StockSuggestionsTest, ListsCodeThenNameThenPinyinMatches) {
  const StockMap map = sampleMap();
  const SuggestionCase& c = GetParam();
  EXPECT_EQ(codes(stockSuggestions(map, QString::fromUtf8(c.text))), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StockSuggestionsTest,
    ::testing::Values(
        // Every code match first (the index and the hot plate never), then
        // the name matches, then the pinyin matches.
        SuggestionCase{"0", {"600000", "00700", "601318", "000002", "TSLA", "TSLA"}},
        // Upper or lower case: the same list. The pinyin text is taken as
        // stored, so its capitals do not match a query.
        SuggestionCase{"aapl", {"AAPL"}}, SuggestionCase{"AAPL", {"AAPL"}}, SuggestionCase{"Apple", {"AAPL"}},
        SuggestionCase{"apple", {"AAPL"}},
        // Code and name both match: listed twice, among the code matches and
        // again among the name matches.
        SuggestionCase{"tce", {"TCEHY", "TCEHY"}},
        // Pinyin initials and full pinyin.
        SuggestionCase{"zg", {"601318"}}, SuggestionCase{"ZG", {"601318"}},
        SuggestionCase{"pingan", {"601318"}},
        // Name in Chinese.
        SuggestionCase{"平安", {"601318"}},
        // A code that only an index holds lists nothing; the index's
        // neighbours by code still come.
        SuggestionCase{"000001", {}}, SuggestionCase{"00000", {"600000", "000002"}},
        // The hot plate's code and name never match.
        SuggestionCase{"bk", {}},
        // A stock matching in all three runs is listed three times.
        SuggestionCase{"a", {"AAPL", "TSLA", "AAPL", "TSLA", "TCEHY", "000002", "600000", "TSLA", "601318", "000002"}},
        SuggestionCase{"", {}}, SuggestionCase{"zzz", {}}),
    [](const ::testing::TestParamInfo<SuggestionCase>& info) {
      // A readable name from the query: its letters and digits, or its
      // position for a query in Chinese or an empty one.
      std::string name = "q" + std::to_string(info.index);
      for (const char* p = info.param.text; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

// A larger list: Chinese, Latin and mixed-case names, letters in codes, one
// in ten an index or a hot plate (some sharing codes with stocks), empty
// texts, and an inner code given twice.
StockMap generatedMap() {
  static const QStringList pool = QStringLiteral("中国平安银行招商科技长城重庆西藏电力能源控股汽车万科腾讯证券").split(
      QString(), Qt::SkipEmptyParts);
  StockMap map;
  for (int i = 0; i < 600; ++i) {
    QString name;
    for (int k = 0; k < 2 + i % 4; ++k) name += pool[(i * 7 + k * 13 + k * i) % pool.size()];
    if (i % 9 == 4) name = QStringLiteral("Sample Holdings %1").arg(i);
    if (i % 31 == 5) name.clear();
    if (i % 13 == 6) name += QStringLiteral(" ADR");
    const int kind = i % 10 == 3 ? 2 : i % 10 == 7 ? 3 : 1;
    const QString code = i % 11 == 2 ? QStringLiteral("TK%1x").arg(i) : QString::number(600000 + i % 450);
    addInstrument(map, code, name, kind, kind == 1 ? PinyinHelper::searchPinyin(name) : QString(),
                  QString::number(101 + i % 6));
  }
  addInstrument(map, QStringLiteral("600001"), QStringLiteral("重复"), 1, QStringLiteral("cfchongfu"));
  return map;
}

TEST(StockSuggestions, TheIndexGivesWhatTheWalkOverTheRecordsGives) {
  const StockMap map = generatedMap();
  StockSearchIndex index;
  index.cover(map);
  const char* queries[] = {"0",     "00",        "6001",   "600449", "1x",    "tk",    "TK1",  "a",       "A",
                           "s",     "sample h",  "SAMPLE", "adr",    "Adr",   " ",     "zg",   "ZG",      "zgpa",
                           "zhong", "pingan",    "yinhang", "中国",  "银行",  "平安银", "重复", "cfchong", "",
                           "zzzz",  "9999999",   "中国x",   "x中"};
  for (const char* q : queries) {
    const QString text = QString::fromUtf8(q);
    const auto expected = walkSuggestions(map, text);
    const auto found = index.suggestions(text);
    ASSERT_EQ(found.size(), expected.size()) << q;
    for (qsizetype i = 0; i < found.size(); ++i) ASSERT_EQ(found[i].get(), expected[i].get()) << q << " at " << i;
  }
  EXPECT_FALSE(index.suggestions(QStringLiteral("0")).isEmpty());
}

// Texts laid end to end in one buffer: a match must lie within one text,
// whether it starts in a run of its first letter, at a text's first or last
// unit, or runs across the border into the next text (which is no match);
// texts longer and shorter than a block of units the scan takes at once.
TEST(StockSuggestions, MatchesLieWithinOneText) {
  StockMap map;
  const char* names[] = {"aaab", "xa", "bz", "ab", "a", "b", "abcdefghijklmnopqrstuvwxyz", "zyxabcabcabd", "", "aa",
                         "ababababababababab", "q"};
  int i = 0;
  for (const char* name : names) {
    const QString text = QString::fromLatin1(name);
    addInstrument(map, QStringLiteral("C%1").arg(i++), text, 1, text);
  }
  StockSearchIndex index;
  index.cover(map);
  const char* queries[] = {"ab", "aab", "aaab", "aaaab", "ab" "z", "xab", "abz", "az", "ba", "a", "b", "z", "yz",
                           "abcdefghijk", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyzq", "abcabd", "cabd",
                           "bababa", "aq", "qa", "c1", "0c", "zq"};
  for (const char* q : queries) {
    const QString text = QString::fromLatin1(q);
    EXPECT_EQ(codes(index.suggestions(text)), codes(walkSuggestions(map, text))) << q;
    // Narrowed from the matches of its first letter, which checks each of
    // those texts alone.
    const StockMatches firstLetter = index.suggestions(text.left(1));
    EXPECT_EQ(codes(index.suggestions(text, &firstLetter)), codes(walkSuggestions(map, text))) << q << " narrowed";
  }
  EXPECT_EQ(codes(index.suggestions(QStringLiteral("ab"))),
            (QStringList{"C0", "C3", "C6", "C7", "C10", "C0", "C3", "C6", "C7", "C10"}));
}

// Typed key by key, each search narrows the one before; what it lists must
// be what a fresh scan lists, also when a key replaces the text rather than
// adding to it.
TEST(StockSuggestions, NarrowingKeyByKeyGivesWhatAFreshScanGives) {
  const StockMap map = generatedMap();
  StockSearchIndex index;
  index.cover(map);
  const char* typed[][4] = {{"6", "60", "600", "6004"}, {"z", "zg", "zgp", "zgpa"}, {"中", "中国", "中国x", "中"},
                            {"S", "SA", "sam", "sample h"}, {"0", "00", "9", "90"}, {"a", "ad", "adr", "d"}};
  for (const auto& keys : typed) {
    StockMatches previous;
    for (const char* key : keys) {
      const QString text = QString::fromUtf8(key);
      const StockMatches found = index.suggestions(text, &previous);
      const auto expected = walkSuggestions(map, text);
      ASSERT_EQ(found.size(), expected.size()) << key;
      for (qsizetype i = 0; i < found.size(); ++i) ASSERT_EQ(found[i].get(), expected[i].get()) << key << " at " << i;
      previous = found;
    }
  }
}

TEST(StockSuggestions, AListThatGrewBetweenTwoKeysIsScannedAfresh) {
  StockMap map = sampleMap();
  StockSearchIndex index;
  index.cover(map);
  const StockMatches first = index.suggestions(QStringLiteral("gs"));
  EXPECT_TRUE(first.isEmpty());
  addInstrument(map, "601398", QStringLiteral("工商银行"), 1, "gsyhgongshangyinhang");
  index.cover(map);
  EXPECT_EQ(codes(index.suggestions(QStringLiteral("gsy"), &first)), QStringList{"601398"});
}

TEST(StockSuggestions, TheIndexFollowsAMapThatHasGrown) {
  StockMap map = sampleMap();
  StockSearchIndex index;
  index.cover(map);
  addInstrument(map, "601398", QStringLiteral("工商银行"), 1, "gsyhgongshangyinhang");
  EXPECT_TRUE(index.suggestions(QStringLiteral("gsyh")).isEmpty());
  index.cover(map);
  EXPECT_EQ(codes(index.suggestions(QStringLiteral("gsyh"))), QStringList{"601398"});
}

TEST(StockSuggestions, HandsOutTheSharedRecords) {
  const StockMap map = sampleMap();
  const auto found = stockSuggestions(map, QStringLiteral("601318"));
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found.first().get(), map.value(QStringLiteral("601318_101_1")).get());
}

TEST(StockSuggestions, HasNoLengthLimit) {
  StockMap map;
  for (int i = 0; i < 3000; ++i) addInstrument(map, QString::number(100000 + i), QStringLiteral("股票"), 1, "gp");
  EXPECT_EQ(stockSuggestions(map, QStringLiteral("1")).size(), 3000);
}

}  // namespace
