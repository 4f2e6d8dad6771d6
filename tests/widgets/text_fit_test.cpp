// Fitting a text into its box: the largest size from the font's own down to
// 10 px at which it fits, laid out as its wrap says.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "widgets/td_fonts.h"
#include "widgets/text_fit.h"

namespace {

using TextFit::Wrap;

const QFont kBase = TdFonts::font(14);

int advance(int px, const QString& text) {
  return QFontMetrics(TextFit::atPixelSize(kBase, px)).horizontalAdvance(text);
}

struct SizeCase {
  const char* name;
  QString text;
  Wrap wrap;
  // The box: the advance of the text's first line at 12 px and this much
  // more; this many lines of 14 px text (and 2 px) high.
  int widthAt12Extra;
  int heightLines;
  // The size the text must be drawn at: 0 for "the largest at which it fits, below 14".
  int expectedPx;
};

class TextFitSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TextFitSizes, TakesTheLargestSizeThatFits) {
  const SizeCase& c = GetParam();
  const int lineHeight = QFontMetrics(kBase).height();
  const QRect box(0, 0, advance(12, c.text.section(QLatin1Char('\n'), 0, 0)) + c.widthAt12Extra,
                  c.heightLines * lineHeight + 2);
  const int px = TextFit::pixelSize(kBase, c.text, box, c.wrap);
  if (c.expectedPx > 0) {
    EXPECT_EQ(px, c.expectedPx);
  } else {
    EXPECT_LT(px, 14);
    EXPECT_TRUE(TextFit::fits(TextFit::atPixelSize(kBase, px), c.text, box, c.wrap));
    EXPECT_FALSE(TextFit::fits(TextFit::atPixelSize(kBase, px + 1), c.text, box, c.wrap));
  }
  EXPECT_EQ(TextFit::fitted(kBase, c.text, box, c.wrap).pixelSize(), px);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFitSizes,
    ::testing::Values(
        // Room to spare: the font's own size.
        SizeCase{"RoomyLine", QStringLiteral("委托价格"), Wrap::None, 200, 1, 14},
        // Sized for 12 px: 12 px.
        SizeCase{"TightLine", QStringLiteral("Available to buy"), Wrap::None, 0, 1, 12},
        // Far too wide: 10 px and no smaller, cut when drawn.
        SizeCase{"HopelessLine", QStringLiteral("Available to buy"), Wrap::None, -60, 1, 10},
        // On one line a text is measured by its widest line, and not in height.
        SizeCase{"WidestLine", QStringLiteral("Realised\nP/L"), Wrap::None, 0, 0, 12},
        // Two lines of room: words wrap at the full size.
        SizeCase{"WrapsFirst", QStringLiteral("Notional principal"), Wrap::Words, -20, 2, 14},
        // One line of room: the words must fit side by side.
        SizeCase{"OneLineOfWords", QStringLiteral("Notional principal"), Wrap::Words, 0, 1, 0},
        // A word wider than the box never fits, however many lines.
        SizeCase{"LongWord", QStringLiteral("Underlyingcontractnumber"), Wrap::Words, -80, 9, 10}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(TextFit, AFontWithoutAPixelSizeStartsAtTheSmallest) {
  QFont points = kBase;
  points.setPointSize(30);
  EXPECT_EQ(TextFit::pixelSize(points, QStringLiteral("A"), QRect(0, 0, 500, 500), Wrap::Words), TextFit::kSmallestPx);
  EXPECT_EQ(TextFit::pixelSize(TdFonts::font(8), QStringLiteral("A"), QRect(0, 0, 1, 1), Wrap::Words), 8);
}

TEST(TextFit, ATitleKeepsItsLinesThenWrapsWordsThenElidesItsWords) {
  const QString title = QStringLiteral("Transaction Progress");
  const int lineHeight = QFontMetrics(kBase).height();
  const Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;

  const TextFit::Fit wide = TextFit::fitWrapping(kBase, title, QRect(4, 0, advance(14, title) + 10, 32), alignment);
  EXPECT_EQ(wide.pixelSize, 14);
  EXPECT_EQ(wide.wrap, Wrap::Lines);
  EXPECT_EQ(wide.text, title);

  // Too narrow for one line at any size, tall enough for two.
  const QRect narrow(4, 0, advance(14, QStringLiteral("Transaction")) + 4, 2 * lineHeight + 4);
  const TextFit::Fit wrapped = TextFit::fitWrapping(kBase, title, narrow, alignment);
  EXPECT_EQ(wrapped.pixelSize, 14);
  EXPECT_EQ(wrapped.wrap, Wrap::Words);
  EXPECT_EQ(TextFit::flags(wrapped.wrap), int(Qt::TextWordWrap));
  EXPECT_EQ(wrapped.text, title);

  // Narrower than its longest word even at 10 px: each word too wide is cut
  // short, the words wrapped between them, never broken inside one. The
  // cut title fits its box.
  const QRect tight(4, 0, advance(10, QStringLiteral("Progress")) + 2, 32);
  const TextFit::Fit cut = TextFit::fitWrapping(kBase, title, tight, alignment);
  EXPECT_EQ(cut.pixelSize, TextFit::kSmallestPx);
  EXPECT_EQ(cut.wrap, Wrap::Words);
  EXPECT_EQ(TextFit::flags(cut.wrap), int(Qt::TextWordWrap));
  EXPECT_TRUE(cut.text.startsWith(QStringLiteral("Trans")) && cut.text.contains(QChar(0x2026))) << cut.text.toStdString();
  EXPECT_TRUE(cut.text.endsWith(QStringLiteral(" Progress"))) << cut.text.toStdString();
  EXPECT_TRUE(TextFit::fits(TextFit::atPixelSize(kBase, 10), cut.text, tight, Wrap::Words, alignment));

  // Too many lines even so: one line, cut short.
  const QString long_ = QStringLiteral("Last transaction progress time");
  const QRect flat(4, 0, advance(10, QStringLiteral("Progress")), lineHeight);
  const TextFit::Fit oneLine = TextFit::fitWrapping(kBase, long_, flat, alignment);
  EXPECT_EQ(oneLine.wrap, Wrap::None);
  EXPECT_TRUE(oneLine.text.startsWith(QStringLiteral("Last")) && oneLine.text.endsWith(QChar(0x2026)))
      << oneLine.text.toStdString();
  EXPECT_LE(QFontMetrics(TextFit::atPixelSize(kBase, 10)).horizontalAdvance(oneLine.text), flat.width());
}

}  // namespace
