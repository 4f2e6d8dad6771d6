// Every text key that the shared controls look up themselves has a text in
// both languages.
#include <gtest/gtest.h>

#include "utils/translation/messages.h"

namespace {

TEST(SharedControlTexts, EveryKeyIsInBothMaps) {
  const struct {
    const char* key;
    const char* english;
  } keys[] = {{"确定", "Confirm"},       {"取消", "Cancel"},      {"提示", "Tip"},        {"第一页", "First page"},
              {"前一页", "Before page"}, {"后一页", "Next page"}, {"最后页", "Last page"}};
  for (const auto& k : keys) {
    const QString key = QString::fromUtf8(k.key);
    EXPECT_EQ(Messages::translationChinese().value(key), key) << k.key;
    EXPECT_EQ(Messages::translationEnglish().value(key), QString::fromUtf8(k.english)) << k.key;
  }
}

}  // namespace
