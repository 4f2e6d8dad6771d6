// What the stock search lists for a text, and the market labels of its rows.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "pages/main/widget/stock_search.h"
#include "platform/translations.h"
#include "title_bar_test_support.h"
#include "utils/translation/messages.h"

namespace {

using title_bar_testing::addInstrument;
using title_bar_testing::codes;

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

struct LabelCase {
  const char* marketNo;
  const char* chinese;
  const char* english;
};

TEST(MarketLabel, NamesTheThreeMarketsInEitherLanguage) {
  Messages::install();
  const LabelCase cases[] = {{"101", "沪深", "CN"}, {"102", "沪深", "CN"}, {"103", "港股", "HK"},
                             {"104", "美股", "US"}, {"105", "美股", "US"}, {"106", "美股", "US"},
                             {"100", "", ""},       {"107", "", ""},       {"", "", ""}};
  platform::Translations& translations = platform::Translations::instance();
  for (const LabelCase& c : cases) {
    translations.setLocale(QStringLiteral("zh_CN"));
    EXPECT_EQ(marketLabel(QString::fromLatin1(c.marketNo)), QString::fromUtf8(c.chinese)) << c.marketNo;
    translations.setLocale(QStringLiteral("en_US"));
    EXPECT_EQ(marketLabel(QString::fromLatin1(c.marketNo)), QString::fromUtf8(c.english)) << c.marketNo;
  }
  translations.setLocale(QStringLiteral("zh_CN"));
}

}  // namespace
