// What a place shows of a house text: as much as fits its bound, cut between
// characters with an ellipsis.
#include <gtest/gtest.h>

#include <QString>
#include <tuple>

#include "platform/house_text.h"

namespace {

using platform::HouseText;

// The ellipsis comes on top of the bound, so a cut text can be one unit longer than its limit.
const QString kEllipsis = QString(QChar(HouseText::kEllipsis));

// The bound counts UTF-16 units, and a cut that would split a character moves back to its start.
// "abc" and the face take 5 units: a bound of 4 falls inside the pair and leaves "abc", while 5
// keeps the face. With the accented letter, 4 falls between the "e" and its accent, so both go. A
// bound of 1 on two faces moves back to 0, leaving the ellipsis alone.
TEST(HouseText, CutsBetweenCharactersWithAnEllipsis) {
  const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two units
  const QString accented = QStringLiteral("e\u0301");         // one character, two code points
  const struct {
    const char* name;
    QString text;
    qsizetype maxChars;
    QString shown;
  } cases[] = {
      {"within the bound", QStringLiteral("平安银行"), 4, QStringLiteral("平安银行")},
      {"empty", QString(), 4, QString()},
      {"past the bound", QStringLiteral("平安银行股份"), 4, QStringLiteral("平安银行") + kEllipsis},
      {"never inside a surrogate pair", QStringLiteral("abc") + face + QStringLiteral("d"), 4,
       QStringLiteral("abc") + kEllipsis},
      {"a surrogate pair kept whole", QStringLiteral("abc") + face + QStringLiteral("d"), 5,
       QStringLiteral("abc") + face + kEllipsis},
      {"never between a letter and its accent", QStringLiteral("abc") + accented + QStringLiteral("d"), 4,
       QStringLiteral("abc") + kEllipsis},
      {"nothing left", face + face, 1, kEllipsis},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HouseText::cut(c.text, c.maxChars), c.shown);
  }
  // Each place's bound.
  const QString megabyte(1 << 20, u'名');
  // The repeated character is a single unit, so no cut has to move back and left() gives the exact
  // expected text.
  EXPECT_EQ(HouseText::line(megabyte), megabyte.left(HouseText::kLineChars) + kEllipsis);
  EXPECT_EQ(HouseText::title(megabyte), megabyte.left(HouseText::kTitleChars) + kEllipsis);
  EXPECT_EQ(HouseText::preview(megabyte), megabyte.left(HouseText::kPreviewChars) + kEllipsis);
}

TEST(HouseText, ToastsAndToolTipsKeepAFewLinesAsWritten) {
  const QString megabyte = QStringLiteral("<b>") + QString(1 << 20, u'x');
  for (const auto& [name, shown, bound] : {std::tuple{"toast", HouseText::toast(megabyte), HouseText::kToastChars},
                                           std::tuple{"tool tip", HouseText::toolTip(megabyte), HouseText::kToolTipChars}}) {
    SCOPED_TRACE(name);
    // The tag's three units count towards the bound like any others, and the tag is neither
    // stripped nor escaped.
    EXPECT_EQ(shown, megabyte.left(bound) + kEllipsis);
  }
  // A toast of a few lines stays whole, markup and all.
  const QString refusal = QStringLiteral("<b>委托失败</b>：价格超出涨跌停范围，请重新输入价格后再提交。").repeated(10);
  // One sentence is 34 units, so ten make 340, which has to stay within the toast's bound.
  EXPECT_EQ(HouseText::toast(refusal), refusal);
}

}  // namespace
