// The application's maps through the real lookup: language fallback, texts
// that neither map holds, and "%s" filling.
#include <gtest/gtest.h>

#include "installed_messages.h"

namespace {

using TranslationLookup = InstalledMessages;

// The rows pin the order of the search: the locale's language first, then the Chinese map, then
// the key itself. "涨停" under en_US is found in the Chinese map, "涨停:" under zh_CN in neither step,
// so it shows as written even though English holds it.
TEST_F(TranslationLookup, FallsBackToChineseThenToTheKey) {
  struct Case {
    const char* locale;
    const char* key;
    const char* shown;
  } cases[] = {
      // Only the spelling with a trailing blank is English; the bare words
      // exist only in Chinese and the colon-only spelling only in English.
      {"en_US", "涨停: ", "Limit up: "},
      {"en_US", "跌停: ", "Limit down: "},
      {"en_US", "涨停", "涨停"},
      {"en_US", "跌停", "跌停"},
      {"en_US", "涨停:", "Limit Up:"},
      {"zh_CN", "涨停:", "涨停:"},
      {"zh_CN", "跌停:", "跌停:"},
      {"zh_CN", "涨停: ", "涨停: "},
      {"en_US", "自选", "Watch\nList"},
      {"en_US", "(买)", " (Buy) "},
      {"en_US", "(卖)", "（Sell）"},
      {"zh_CN", "(买)", "（买）"},
      {"zh_CN", "当前场次", "当前场次："},
      // A device locale of the same language finds the map; any other shows Chinese.
      {"en_GB", "行情", "Markets"},
      {"en_GB", "自选", "Watch\nList"},
      {"zh_TW", "价格2", "价格: "},
      {"zh_HK", "价格2", "价格: "},
      {"fr_FR", "行情", "行情"},
      {"fr_FR", "(卖)", "（卖）"},
      {"fr_FR", "价格2", "价格: "},
      // No locale at all: the key as written.
      {"", "价格2", "价格2"},
  };
  for (const Case& c : cases) {
    // The locale is global state and the rows mix languages, so it is set again for each one. The
    // fixture puts the earlier locale back afterwards.
    useLocale(QString::fromUtf8(c.locale));
    EXPECT_EQ(translate(QString::fromUtf8(c.key)), QString::fromUtf8(c.shown)) << c.locale << " [" << c.key << "]";
  }
}

TEST_F(TranslationLookup, TextsNeitherMapHoldsShowAsWritten) {
  const char* unheld[] = {
      "总入金-总出金",  // ASCII hyphen; the map's key has a full-width one
      "转出币种", "结构范围在80%-120%之间", "请先上传pdf文件", "是", "否", "该订单对应合约的期权费、行权收益币种",
      "请输入价格", "价格不能为0",
  };
  for (const char* locale : {"zh_CN", "en_US", "fr_FR"}) {
    // fr_FR is included because it has no map of its own: the text must come through the Chinese
    // fallback unchanged too.
    useLocale(QString::fromUtf8(locale));
    for (const char* text : unheld) {
      EXPECT_EQ(translate(QString::fromUtf8(text)), QString::fromUtf8(text)) << locale << " " << text;
    }
  }
  useLocale("en_US");
  // The spelling with the full-width sign is found, which shows that the ASCII one above misses
  // because of that single character. Keys are matched exactly.
  EXPECT_EQ(translate("总入金－总出金"), "Total deposits - Total withdrawals");
}

TEST_F(TranslationLookup, FillsPlaceholdersInOrder) {
  useLocale("zh_CN");
  // The text has one placeholder, so "a" fills it and the surplus "b" is dropped without a trace.
  EXPECT_EQ(translate("委托金额高于", {"a", "b"}), "委托金额高于最高限额a");
  EXPECT_EQ(translate("尊敬的%s客户", {"张三"}), "尊敬的张三客户,");
  EXPECT_EQ(translate("融资终止罚息说明", {"x", "y", "z"}),
            "截止至终止交易日 , 您Harbor Crest证券账户HKD钱包当前本金为 x, 罚息金额为 y, 扣减罚息后可取资金为 z, "
            "该笔可取资金将在提现操作后不晚于4个工作日（包括）向您指定的账户汇出。");
  // With two arguments for three placeholders, the first two are filled in order and the last "%s"
  // stays visible.
  EXPECT_EQ(translate("融资终止罚息说明", {"x", "y"}),
            "截止至终止交易日 , 您Harbor Crest证券账户HKD钱包当前本金为 x, 罚息金额为 y, 扣减罚息后可取资金为 %s, "
            "该笔可取资金将在提现操作后不晚于4个工作日（包括）向您指定的账户汇出。");

  useLocale("en_US");
  EXPECT_EQ(translate("委托金额高于", {"a", "b"}), "The commission amount is higher than the maximum limit a");
  EXPECT_EQ(translate("尊敬的%s客户", {"Tom"}), "Dear customer Tom,");
  // The key holds no "%s" but its text does, so filling has to happen after the lookup.
  EXPECT_EQ(translate("尊敬的客户", {"Tom"}), "Dear customer Tom, welcome!");
  EXPECT_EQ(translate("最高委托x股", {"500"}), "Max. entrusted 500 shares");
  // The numbered marks belong to QString::arg, not to the translation. They let one sentence serve
  // three expectations, with "%s" passed in where a placeholder should remain unfilled.
  const QString termination =
      "As of the trading termination date, the HKD wallet current principal of your Harbor Crest Securities account "
      "is %1, the penalty interest amount is %2, and the withdrawable funds after deducting the penalty interest are "
      "%3, and the withdrawable funds will be withdrawn no later than 4 working days after the withdrawal operation "
      "Days (included) will be remitted to your designated account.";
  EXPECT_EQ(translate("融资终止罚息说明", {"x", "y", "z"}), termination.arg("x", "y", "z"));
  EXPECT_EQ(translate("融资终止罚息说明", {"x", "y"}), termination.arg("x", "y", "%s"));
  EXPECT_EQ(translate("融资终止罚息说明", {}), termination.arg("%s", "%s", "%s"));
}

TEST_F(TranslationLookup, EveryPlaceholderIsFilledGivenEnoughArguments) {
  // Three arguments are enough because the largest placeholder count in the maps is 3. A text with
  // a fourth would fail here until the list grows.
  const QStringList args = {"1", "2", "3"};
  for (const char* locale : {"zh_CN", "en_US"}) {
    useLocale(QString::fromUtf8(locale));
    // The keys come from the Chinese map, so the two that exist in English alone are not visited.
    for (const QString& key : Messages::translationChinese().keys()) {
      EXPECT_FALSE(translate(key, args).contains(QLatin1String("%s"))) << locale << " " << qPrintable(key);
    }
  }
}

}  // namespace
