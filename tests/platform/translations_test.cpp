/*
 * Swaps small tables into the process-wide translations and checks how a key is looked up and how
 * arguments fill its %s placeholders. Because the instance is shared, the fixture saves its maps
 * and locale before each test and puts both back afterwards; each test then sets the locale it
 * needs.
 */
#include <gtest/gtest.h>

#include "platform/translations.h"

namespace {

class TranslationsRuntime : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = platform::Translations::instance().maps();
    savedLocale_ = platform::Translations::instance().localeName();
    platform::Translations::instance().setMaps({
        {"zh_CN", {{"行情", "行情"}, {"涨停", "涨停"}, {"两个", "%s和%s"}, {"尊敬的%s客户", "尊敬的%s客户"}}},
        {"en_US", {{"行情", "Quotes"}, {"涨停:", "Limit Up:"}, {"两个", "%s and %s"}}},
    });
  }
  void TearDown() override {
    platform::Translations::instance().setMaps(saved_);
    platform::Translations::instance().setLocale(savedLocale_);
  }
  QHash<QString, platform::Translations::Map> saved_;
  QString savedLocale_;
};

TEST_F(TranslationsRuntime, LookupFallsBackToChineseThenToTheKey) {
  struct Case {
    const char* locale;
    const char* key;
    const char* expected;
  } cases[] = {
      {"en_US", "行情", "Quotes"},     {"en_US", "涨停", "涨停"},       {"zh_CN", "涨停:", "涨停:"},
      {"en_GB", "行情", "Quotes"},     {"fr_FR", "行情", "行情"},       {"zh_TW", "涨停", "涨停"},
      {"en_US", "没有的键", "没有的键"}, {"", "行情", "行情"},
  };
  // Keys match exactly: under en_US "涨停" misses the entry "涨停:" and takes the Chinese text, while
  // "涨停:" under zh_CN has no entry and comes back as the key itself. en_GB has no table and finds
  // the English text of en_US.
  for (const auto& c : cases) {
    platform::Translations::instance().setLocale(QString::fromUtf8(c.locale));
    EXPECT_EQ(translate(QString::fromUtf8(c.key)), QString::fromUtf8(c.expected)) << c.locale << " " << c.key;
  }
}

TEST_F(TranslationsRuntime, FillsPlaceholdersInOrder) {
  platform::Translations::instance().setLocale("en_US");
  // Missing arguments leave their %s standing, and surplus ones are dropped.
  EXPECT_EQ(translate("两个", {"a", "b"}), "a and b");
  EXPECT_EQ(translate("两个", {"a"}), "a and %s");
  EXPECT_EQ(translate("两个", {"a", "b", "c"}), "a and b");
  EXPECT_EQ(translate("两个", {}), "%s and %s");
  // Arguments are taken literally, even when they look like placeholders.
  EXPECT_EQ(translate("两个", {"%s", "$1"}), "%s and $1");
  platform::Translations::instance().setLocale("zh_CN");
  EXPECT_EQ(translate("尊敬的%s客户", {"张三"}), "尊敬的张三客户");
}

}  // namespace
