// The option lists' drop-down box: a choice too wide for the box (English
// texts often are) is drawn smaller rather than cut; one that fits keeps the
// box's own size.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "pages/trade/option/option_common/option_filter_bar.h"

namespace {

TEST(OptionDropBoxTest, AChoiceTooWideIsDrawnSmallerInsteadOfCut) {
  OptionDropBox box(QSize(80, 26), true);
  const int own = box.font().pixelSize();
  box.setText(QStringLiteral("全部"));
  EXPECT_EQ(box.shownFont().pixelSize(), own);

  // The 80 px box keeps 6 px of padding each side and 18 px for its arrow.
  box.setText(QStringLiteral("Changing"));
  const QFont font = box.shownFont();
  EXPECT_LT(font.pixelSize(), own);
  EXPECT_LE(QFontMetrics(font).horizontalAdvance(box.text()), 80 - 12 - 18);
}

TEST(OptionDropBoxTest, ABoxWidensToItsWidestChoiceAndNeverNarrows) {
  OptionDropBox box(QSize(80, 26), true);
  box.fitChoices({QStringLiteral("全部"), QStringLiteral("已完成")});
  EXPECT_EQ(box.width(), 80);
  const QStringList english{QStringLiteral("All"), QStringLiteral("Risk Confirmation"), QStringLiteral("Traded")};
  box.fitChoices(english);
  EXPECT_GT(box.width(), 80);
  for (const QString& text : english) {
    box.setText(text);
    EXPECT_GE(box.shownFont().pixelSize(), 12) << text.toStdString();
    EXPECT_LE(QFontMetrics(box.shownFont()).horizontalAdvance(text), box.width() - 12 - 18) << text.toStdString();
  }
  // Back in Chinese the box is its own width again.
  box.fitChoices({QStringLiteral("全部")});
  EXPECT_EQ(box.width(), 80);
}

}  // namespace
