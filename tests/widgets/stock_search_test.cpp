// The market labels of the stock search's rows.
#include <gtest/gtest.h>

#include "platform/translations.h"
#include "utils/translation/messages.h"
#include "widgets/stock_search.h"

namespace {

// A market number and the label expected for it in each language, the labels in UTF-8.
struct LabelCase {
  const char* marketNo;
  const char* chinese;
  const char* english;
};

TEST(MarketLabel, NamesTheThreeMarketsInEitherLanguage) {
  Messages::install();
  // The numbers 101 to 106 share three markets, so several give one label; 100 and 107 lie just
  // outside that run and expect none.
  const LabelCase cases[] = {{"101", "沪深", "CN"}, {"102", "沪深", "CN"}, {"103", "港股", "HK"},
                             {"104", "美股", "US"}, {"105", "美股", "US"}, {"106", "美股", "US"},
                             {"100", "", ""},       {"107", "", ""},       {"", "", ""}};
  platform::Translations& translations = platform::Translations::instance();
  for (const LabelCase& c : cases) {
    // The locale is switched before each lookup, so a label must follow the language in force when
    // it is asked for.
    translations.setLocale(QStringLiteral("zh_CN"));
    EXPECT_EQ(marketLabel(QString::fromLatin1(c.marketNo)), QString::fromUtf8(c.chinese)) << c.marketNo;
    translations.setLocale(QStringLiteral("en_US"));
    EXPECT_EQ(marketLabel(QString::fromLatin1(c.marketNo)), QString::fromUtf8(c.english)) << c.marketNo;
  }
  // The translations are one shared instance, so the locale is put back for whatever runs next.
  translations.setLocale(QStringLiteral("zh_CN"));
}

}  // namespace
