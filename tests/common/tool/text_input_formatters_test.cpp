#include <gtest/gtest.h>

#include "common/tool/filtering_text_input_formatter.h"
#include "common/tool/length_limiting_text_input_formatter.h"

namespace {

TEST(LengthLimitingTextInputFormatter, CutsOrRefusesLongTexts) {
  LengthLimitingTextInputFormatter f(4);
  const auto caret = TextEditingValue::caret;
  EXPECT_EQ(f.format(caret("12", 2), caret("123", 3)), caret("123", 3));
  EXPECT_EQ(f.format(caret("123", 3), caret("1234", 4)), caret("1234", 4));
  // Typing into a full field does nothing.
  EXPECT_EQ(f.format(caret("1234", 2), caret("12x34", 3)), caret("1234", 2));
  // A paste into a shorter field is cut, the caret kept inside the text.
  EXPECT_EQ(f.format(caret("1", 1), caret("123456", 6)), caret("1234", 4));
  // A full field with a selection is not "full with a caret": cut instead.
  EXPECT_EQ(f.format(TextEditingValue{"1234", 0, 4}, caret("123456", 2)), caret("1234", 2));
  // Characters outside the basic plane count once and are never split.
  const QString face = QString::fromUcs4(U"\U0001F600");
  EXPECT_EQ(f.format(caret("", 0), caret("abc" + face + "d", 6)), caret("abc" + face, 5));
}

TEST(FilteringTextInputFormatter, KeepsMatchesAndMovesTheSelectionWithThem) {
  auto f = FilteringTextInputFormatter::allow(QStringLiteral("[0-9.]"));
  const auto caret = TextEditingValue::caret;
  EXPECT_EQ(f->format({}, caret("12.5", 4)), caret("12.5", 4));
  EXPECT_EQ(f->format({}, caret("1a2", 2)), caret("12", 1));
  EXPECT_EQ(f->format({}, caret("a1b2c", 5)), caret("12", 2));
  EXPECT_EQ(f->format({}, caret("-", 1)), caret("", 0));
  EXPECT_EQ(f->format({}, (TextEditingValue{"x12y3", 1, 4})), (TextEditingValue{"123", 0, 2}));
  EXPECT_EQ(f->format({}, TextEditingValue{}), TextEditingValue{});
  auto digits = FilteringTextInputFormatter::allow(QStringLiteral("[0-9]"));
  EXPECT_EQ(digits->format({}, caret("1.5", 3)), caret("15", 2));
}

}  // namespace
