// The stock search text: initials, then full pinyin; other characters as they are.
#include <gtest/gtest.h>

#include "utils/common/pinyin_helper.h"

namespace {

struct Case {
  const char* name;
  const char* initials;
  const char* full;
};

void expectReadings(const Case& c) {
  SCOPED_TRACE(c.name);
  const QString name = QString::fromUtf8(c.name);
  EXPECT_EQ(PinyinHelper::shortPinyin(name), QString::fromUtf8(c.initials));
  EXPECT_EQ(PinyinHelper::fullPinyin(name), QString::fromUtf8(c.full));
  EXPECT_EQ(PinyinHelper::searchPinyin(name), QString::fromUtf8(c.initials) + QString::fromUtf8(c.full));
}

TEST(PinyinHelper, InitialsThenFullPinyinLowerCaseWithoutTones) {
  const Case cases[] = {
      {"中国平安", "zgpa", "zhongguopingan"},
      {"贵州茅台", "gzmt", "guizhoumaotai"},
      {"腾讯控股", "txkg", "tengxunkonggu"},
      {"比亚迪", "byd", "biyadi"},
      {"女装", "nz", "nvzhuang"},  // ü is written v
      {"绿地", "ld", "lvdi"},
  };
  for (const Case& c : cases) expectReadings(c);
}

TEST(PinyinHelper, OtherCharactersStandUnchangedInBothParts) {
  const Case cases[] = {
      {"Apple", "Apple", "Apple"},
      {"TCL科技", "TCLkj", "TCLkeji"},
      {"*ST中科", "*STzk", "*STzhongke"},
      {"中石化-H 2024", "zsh-H 2024", "zhongshihua-H 2024"},
      {"ＡＢ股份", "ＡＢgf", "ＡＢgufen"},  // full-width letters too
      {"", "", ""},
  };
  for (const Case& c : cases) expectReadings(c);
  // A character outside the table (here one of CJK extension B) is not
  // taken for Chinese either.
  const QString rare = QString::fromUcs4(U"\U00020000股");
  EXPECT_EQ(PinyinHelper::fullPinyin(rare), QString::fromUcs4(U"\U00020000gu"));
}

TEST(PinyinHelper, NamesTakeTheReadingTheyNeed) {
  const Case cases[] = {
      {"招商银行", "zsyh", "zhaoshangyinhang"},
      {"行业指数", "hyzs", "hangyezhishu"},
      {"发行", "fx", "faxing"},  // 行 alone stays xing
      {"长城汽车", "ccqc", "changchengqiche"},
      {"长江电力", "cjdl", "changjiangdianli"},
      {"增长", "zz", "zengzhang"},
      {"重庆啤酒", "cqpj", "chongqingpijiu"},
      {"重工", "zg", "zhonggong"},
      {"乐视网", "lsw", "leshiwang"},
      {"音乐", "yy", "yinyue"},
      {"西藏药业", "xzyy", "xizangyaoye"},
      {"厦门国贸", "xmgm", "xiamenguomao"},
      {"成都银行", "cdyh", "chengduyinhang"},
      {"地产", "dc", "dichan"},
  };
  for (const Case& c : cases) expectReadings(c);
}

}  // namespace
