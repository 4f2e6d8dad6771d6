// The fund dialogs' amount formatter, edit by edit: what survives of the new
// text, the refused third decimal, a second point, the caret at the end.
#include <gtest/gtest.h>

#include "common/tool/input_format.h"

namespace {

TextEditingValue typed(const char* text, int caret = -1) {
  const QString t = QString::fromUtf8(text);
  const int at = caret < 0 ? static_cast<int>(t.size()) : caret;
  return TextEditingValue::caret(t, at);
}

TEST(InputFormat, KeepsDigitsAndOnePointWithAtMostTwoPlaces) {
  struct Case {
    const char* oldText;
    const char* newText;
    const char* shown;
  };
  const Case cases[] = {
      {"", "1a2b", "12"},               // a paste: letters go
      {"", ".", "0."},                  // a leading point
      {"", ".55", "0."},                // whatever followed it
      {"12.34", "12.345", "12.34"},     // a third decimal is refused
      {"1,234.5", "1,234.56", "1234.56"},  // the groups go, the dialog regroups
      {"1,234.56", "1,234.567", "1,234.56"},  // refused: the old text stays as shown
      {"1.5", "1.5.", "1.5"},           // a second point
      {"1.", "1..", "1."},
      {"", "-3", "3"},                  // no sign
      {"", "１２", ""},                 // full-width digits are no digits here
      {"7", "", ""},
      {"0", "00", "00"},                // leading zeros are the field's own business
  };
  InputFormat format(2);
  for (const Case& c : cases) {
    const TextEditingValue got = format.format(typed(c.oldText), typed(c.newText));
    const QString want = QString::fromUtf8(c.shown);
    EXPECT_EQ(got.text, want) << c.oldText << " -> " << c.newText;
    EXPECT_EQ(got.selectionBase, want.size()) << c.newText;
    EXPECT_EQ(got.selectionExtent, want.size()) << c.newText;
  }
}

TEST(InputFormat, TheCaretEndsAtTheEndEvenAfterAnEditInTheMiddle) {
  InputFormat format(2);
  const TextEditingValue got = format.format(typed("1234", 2), typed("12x34", 3));
  EXPECT_EQ(got, TextEditingValue::caret(QStringLiteral("1234"), 4));
}

TEST(InputFormat, TheDecimalRangeIsASetting) {
  InputFormat none(0);
  EXPECT_EQ(none.format(typed("1"), typed("1.")).text, QStringLiteral("1."));
  EXPECT_EQ(none.format(typed("1."), typed("1.5")).text, QStringLiteral("1."));
  InputFormat four(4);
  EXPECT_EQ(four.format(typed("1.234"), typed("1.2345")).text, QStringLiteral("1.2345"));
}

TEST(InputFormat, APlainAmountHasNoGroups) {
  EXPECT_EQ(InputFormat::plainAmount(QStringLiteral("1,234,567.5")), QStringLiteral("1234567.5"));
  EXPECT_EQ(InputFormat::plainAmount(QStringLiteral("12.")), QStringLiteral("12."));
  EXPECT_EQ(InputFormat::plainAmount(QString()), QString());
}

}  // namespace
