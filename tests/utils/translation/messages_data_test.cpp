// The two maps as data: exact key sets, counts, placeholders and the telling
// entries whose characters matter (blanks at the ends, full-width punctuation,
// line breaks, quotes).
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include "utils/translation/messages.h"

namespace {

using Map = Messages::Map;

QSet<QString> keySet(const Map& map) { return QSet<QString>(map.keyBegin(), map.keyEnd()); }

// The raw resource, pair by pair, so that a key written twice is seen (a map
// would silently keep one of them).
QJsonArray rawPairs(const QString& tag) {
  QFile file(QStringLiteral(":/translation/%1.json").arg(tag));
  // A resource that cannot be opened gives an empty array, which the size check in the test below
  // reports as 0 pairs instead of 766.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).array();
}

TEST(TranslationData, ResourcesAreListsOfUniqueNonEmptyPairs) {
  for (const QString& tag : {QStringLiteral("zh_CN"), QStringLiteral("en_US")}) {
    const QJsonArray pairs = rawPairs(tag);
    ASSERT_EQ(pairs.size(), 766) << qPrintable(tag);
    // The size above counts raw pairs, so a key written twice passes it; this set is what finds
    // the repeat and names the key.
    QSet<QString> seen;
    for (const QJsonValue& entry : pairs) {
      const QJsonArray pair = entry.toArray();
      // The shape is asserted, not just expected, because the lines after it read both elements as
      // strings and would report misleading empty texts for a malformed pair.
      ASSERT_EQ(pair.size(), 2) << qPrintable(tag);
      ASSERT_TRUE(pair.at(0).isString() && pair.at(1).isString()) << qPrintable(tag);
      const QString key = pair.at(0).toString();
      EXPECT_FALSE(key.isEmpty()) << qPrintable(tag);
      EXPECT_FALSE(pair.at(1).toString().isEmpty()) << qPrintable(tag) << " " << qPrintable(key);
      EXPECT_FALSE(seen.contains(key)) << qPrintable(tag) << " twice: " << qPrintable(key);
      seen.insert(key);
    }
  }
}

TEST(TranslationData, KeysReturnsBothMapsUnderTheirTags) {
  const auto maps = Messages::keys();
  // The extra parentheses around the set keep the preprocessor from splitting the macro's
  // arguments at the comma inside the braces. The same is done wherever a braced set is compared.
  EXPECT_EQ(QSet<QString>(maps.keyBegin(), maps.keyEnd()), (QSet<QString>{"zh_CN", "en_US"}));
  EXPECT_EQ(maps.value("zh_CN"), Messages::translationChinese());
  EXPECT_EQ(maps.value("en_US"), Messages::translationEnglish());
  // The inner maps are built once and shared, not read again per call.
  EXPECT_EQ(&Messages::translationChinese(), &Messages::translationChinese());
  // Equality would also hold for a separate copy. isSharedWith checks that both objects use the
  // same data block, which shows that keys() hands out the built map.
  EXPECT_TRUE(Messages::keys().value("en_US").isSharedWith(Messages::translationEnglish()));
}

TEST(TranslationData, MapsShare764KeysAndEachHoldsTwoOfItsOwn) {
  const QSet<QString> zh = keySet(Messages::translationChinese());
  const QSet<QString> en = keySet(Messages::translationEnglish());
  EXPECT_EQ(zh.size(), 766);
  EXPECT_EQ(en.size(), 766);
  // intersect and subtract change the set they are called on, so each works on a copy and leaves
  // zh and en whole for the next line. The numbers fit together: 764 shared keys plus 2 of its own
  // make 766 in each map.
  EXPECT_EQ(QSet<QString>(zh).intersect(en).size(), 764);
  EXPECT_EQ(QSet<QString>(en).subtract(zh), (QSet<QString>{"涨停:", "跌停:"}));
  EXPECT_EQ(QSet<QString>(zh).subtract(en), (QSet<QString>{"涨停", "跌停"}));
  // Three spellings of these words exist: bare in Chinese, with a colon in English, and with a
  // colon and a blank in both. Trimming or normalising keys would merge them and break the counts
  // above.
  for (const char* both : {"涨停: ", "跌停: "}) {
    EXPECT_TRUE(zh.contains(both)) << both;
    EXPECT_TRUE(en.contains(both)) << both;
  }
}

TEST(TranslationData, PlaceholdersAreTheSameInBothLanguages) {
  const Map& zh = Messages::translationChinese();
  const Map& en = Messages::translationEnglish();
  // Maps each key to the number of "%s" in its English text, not in the key. "尊敬的客户" has none in
  // the key but one in its text, so it is listed with 1.
  const QHash<QString, int> expected = {
      {"最高委托x股", 1},  {"最低委托x股", 1},   {"委托金额高于", 1},     {"科创板最低委托", 1},
      {"数量需为整数倍", 1}, {"最高可卖x股", 1},   {"数量需为", 1},         {"零股只可在", 1},
      {"尊敬的%s客户", 1}, {"融资终止时间说明", 1}, {"融资终止罚息说明", 3}, {"尊敬的客户", 1},
      {"算法单x上限", 1},  {"价格需为整数倍", 1},  {"价格小数位数", 1},     {"文件不能大于%sMB", 1},
  };
  QHash<QString, int> found;
  // This pass compares the shared keys and collects every English text with a placeholder. The
  // Chinese map's own keys are not reached from here, so the second loop checks that they hold
  // none.
  for (auto it = en.constBegin(); it != en.constEnd(); ++it) {
    const int inEnglish = int(it.value().count(QLatin1String("%s")));
    if (zh.contains(it.key())) {
      EXPECT_EQ(int(zh.value(it.key()).count(QLatin1String("%s"))), inEnglish) << qPrintable(it.key());
    }
    if (inEnglish > 0) found.insert(it.key(), inEnglish);
  }
  for (auto it = zh.constBegin(); it != zh.constEnd(); ++it) {
    if (!en.contains(it.key())) {
      EXPECT_FALSE(it.value().contains(QLatin1String("%s"))) << qPrintable(it.key());
    }
  }
  // Comparing whole maps catches a text that lost its placeholder as well as one that gained it. A
  // new text with "%s" must be added to the expected list.
  EXPECT_EQ(found, expected);
}

TEST(TranslationData, ChineseTextIsTheKeyExceptFor81Labels) {
  const Map& zh = Messages::translationChinese();
  int labels = 0;
  for (auto it = zh.constBegin(); it != zh.constEnd(); ++it) {
    // A label is an entry whose Chinese text differs from its key: "价格2" shows "价格: " and counts,
    // while "自选" shows itself and does not.
    if (it.key() != it.value()) ++labels;
  }
  EXPECT_EQ(labels, 81);

  // Keys that end in a digit: labels, except six phrases that end in "0".
  const QSet<QString> phrasesEndingInZero = {"价格必须大于0",   "交易价格不能为0", "可平数量为0",
                                             "转账金额不能为0", "下单价格不能为0", "期限不能为0"};
  int endingInDigit = 0;
  for (auto it = zh.constBegin(); it != zh.constEnd(); ++it) {
    // back() needs a non-empty key, which the resource test above requires of every pair.
    if (!it.key().back().isDigit()) continue;
    ++endingInDigit;
    // The check works both ways. "价格2" differs from its text and is not in the set, so false
    // equals false; a phrase such as "期限不能为0" must equal its text. A new key ending in a digit has
    // to fit one of the two groups.
    EXPECT_EQ(it.key() == it.value(), phrasesEndingInZero.contains(it.key())) << qPrintable(it.key());
  }
  // With the six phrases among them, 25 leaves 19 labels that end in a digit.
  EXPECT_EQ(endingInDigit, 25);
}

TEST(TranslationData, TellingEntriesKeepTheirExactCharacters) {
  struct Entry {
    const char* key;
    const char* chinese;  // nullptr: the key itself
    const char* english;
  } entries[] = {
      {"自选", nullptr, "Watch\nList"},
      {"(买)", "（买）", " (Buy) "},
      {"(卖)", "（卖）", "（Sell）"},
      {"当前场次", "当前场次：", "Current session："},
      {"未能找到结果", "抱歉，未能找到相关结果", "Sorry, no results were found"},
      {"港币市值", nullptr, "HKD \nvalue"},
      {"持仓市值2", "持仓市值", "Position \nAssets"},
      {"交易品种", "交易品种 : ", "Security : "},
      {"价格2", "价格: ", "Price: "},
      {"涨停: ", nullptr, "Limit up: "},
      {"跌停: ", nullptr, "Limit down: "},
      {"确认后，将为您转账。\n是否确认提交?", nullptr,
       "After confirmation, the money will be transferred for you. \nAre you sure to submit?"},
      {"请您确认以上信息, 谢谢", "请您确认以上信息, 谢谢。", "Please confirm the above information, thank you."},
      {"尊敬的%s客户", "尊敬的%s客户,", "Dear customer %s,"},
      {"尊敬的客户", "尊敬的%s客户, 欢迎您!", "Dear customer %s, welcome!"},
      {"1.将资金汇款至", "1.将资金汇款至 ", "1.Send funds to "},
      {"请使用您在本软件中绑定的银行卡操作", ", 请使用您在本软件中绑定的银行卡操作。",
       ", Please use the bank card bound in this software for operation."},
      {"机构内转说明",
       "说明：\n1.转入账号、转出账号，均为同一个机构的账号，只要转入账号、转出账号不同即可\n2.由于持仓市值、汇率的波动，"
       "可转出金额可能随时发生变化，最终审核通过金额以市价为准。",
       "Note:\n1. Both the transfer-in account and the transfer-out account are accounts of the same institution, as "
       "long as the transfer-in account and the transfer-out account are different\n2. Due to fluctuations in the "
       "market value of positions and exchange rates, the transferable amount may change at any time, and the final "
       "approved amount is subject to the market price."},
      {"提前终止融资协议说明",
       "完成融资终止后 , 罚息将按照 《 融资提前终止确认书 》 的约定金额从交易账户的资金余额中进行扣除, "
       "点击同意并确认即表示您已阅读和知晓并同意上述条款即章程。",
       "After the financing is terminated, the penalty interest will be deducted from the fund balance of the trading "
       "account according to the amount agreed in the \"Confirmation of Early Termination of Financing\". Clicking "
       "Agree and Confirm means that you have read, understood and agreed to the above terms and conditions."},
      {"下单时间提示1", "起始时间最早为提交后的10分钟，\n若早于此时间，系统将自动修改。",
       "The earliest start time is 10 minutes after submission.\n If it is earlier than this time, the system will "
       "automatically modify it."},
      {"成交名义本金", nullptr, "Deal "},
      {"共", nullptr, "total "},
      {"条", nullptr, " items"},
      {"客户买入汇率", nullptr, " Offering Exchange Rate"},
      {"客户卖出汇率", nullptr, " Bidding Exchange Rate"},
      {"Harbor Crest公司银行账户", nullptr, "Harbor Crest Ltd. bank account"},
      {"结构范围在90%-120%之间", nullptr, "The structure must be between 90% and 120%"},
      {"总入金－总出金", nullptr, "Total deposits - Total withdrawals"},
      {"银行地址: ", nullptr, "Bank Address: "},
  };
  const Map& zh = Messages::translationChinese();
  const Map& en = Messages::translationEnglish();
  for (const Entry& e : entries) {
    const QString key = QString::fromUtf8(e.key);
    // value() returns an empty string for a missing key, so absence is asserted first to keep it
    // apart from a wrong text.
    ASSERT_TRUE(zh.contains(key)) << e.key;
    // A null chinese column means the key is its own text: for "自选" the expected value is "自选".
    EXPECT_EQ(zh.value(key), e.chinese ? QString::fromUtf8(e.chinese) : key) << e.key;
    // The English side needs no separate presence check, since each expected text is non-empty and
    // a missing key would give an empty one.
    EXPECT_EQ(en.value(key), QString::fromUtf8(e.english)) << e.key;
  }
  // These four spellings live in one map each, so they cannot go through the table, whose loop
  // expects the key in both.
  EXPECT_EQ(en.value("涨停:"), "Limit Up:");
  EXPECT_EQ(en.value("跌停:"), "Limit Down:");
  EXPECT_EQ(zh.value("涨停"), "涨停");
  EXPECT_EQ(zh.value("跌停"), "跌停");
}

}  // namespace
