/*
 * Drives a pager through its number and arrow buttons and checks the run of page numbers it shows,
 * the highlighted page and the pages given to its callback. The fixture's callback appends to one
 * list, so a test compares its whole sequence of presses at once. Buttons are found by object name
 * inside the pager, so make must come before a press. Further tests cover short and empty totals,
 * tooltips after a language change and the row's geometry.
 */
#include "widgets/pager.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "common/color/td_color_config.h"
#include "support/test_helpers.h"
#include "utils/translation/installed_messages.h"
#include "widget_test_support.h"

namespace {

Pager::Style optionListStyle() {
  const TdColorConfig colors;
  return {.currentNumberColor = colors.HASH_COLOR_FFFFFF_222222,
          .numberColor = colors.COLOR_EEEEEE_555555,
          .iconColor = colors.HASH_COLOR_C5CDD8_555555};
}

class PagerTest : public InstalledMessages {
 protected:
  // The window is the pager's parent and deletes it, so pager_ is a plain pointer that nothing
  // here frees.
  Pager* make(int current, int total) {
    pager_ = new Pager(
        current, total, [this](int page) { calls_.append(page); }, optionListStyle(), &window_);
    // The row test compares this adjusted width with the sum of the button widths.
    pager_->adjustSize();
    window_.showSized({500, 80});
    return pager_;
  }
  QAbstractButton* button(const QString& name) {
    auto* found = pager_->findChild<QAbstractButton*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  void press(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }
  // The name carries the page number and not its place in the run, so tests press pages the run
  // shows.
  void pressNumber(int page) { press(QStringLiteral("pagerNumber_%1").arg(page)); }

  widget_test::ThemedWindow window_;
  Pager* pager_ = nullptr;
  QList<int> calls_;
};

TEST_F(PagerTest, TheRunOfTenPagesFollowsTheCurrentPageUntilTheEnd) {
  // The run starts at the current page, but no later than 10 - 3 + 1 = 8, so pages 8, 9 and 10
  // share one run and only the highlight moves.
  const struct {
    int current;
    QList<int> run;
  } cases[] = {{1, {1, 2, 3}},  {2, {2, 3, 4}},  {5, {5, 6, 7}},  {7, {7, 8, 9}},
               {8, {8, 9, 10}}, {9, {8, 9, 10}}, {10, {8, 9, 10}}};
  make(1, 10);
  for (const auto& c : cases) {
    pager_->setPages(c.current, 10);
    EXPECT_EQ(pager_->shownNumbers(), c.run) << "page " << c.current;
    EXPECT_EQ(pager_->highlightedNumber(), c.current) << "page " << c.current;
  }
}

TEST_F(PagerTest, PressingANumberMovesTheRunAndCallsBack) {
  make(1, 10);
  pressNumber(3);
  EXPECT_EQ(calls_, QList<int>{3});
  EXPECT_EQ(pager_->shownNumbers(), (QList<int>{3, 4, 5}));
  // Each press brings the next target into the run: 3 shows 3 to 5, 5 shows 5 to 7, and 7 shows 7
  // to 9.
  pressNumber(5);
  pressNumber(7);
  EXPECT_EQ(pager_->shownNumbers(), (QList<int>{7, 8, 9}));
  pressNumber(9);
  EXPECT_EQ(pager_->shownNumbers(), (QList<int>{8, 9, 10}));
  EXPECT_EQ(pager_->highlightedNumber(), 9);
  EXPECT_EQ(calls_, (QList<int>{3, 5, 7, 9}));
}

TEST_F(PagerTest, TheArrowsStepAndStopAtTheEnds) {
  make(1, 10);
  press("pagerFirst");  // already on page 1: still called back
  press("pagerPrevious");
  press("pagerNext");
  press("pagerLast");
  press("pagerNext");
  press("pagerPrevious");
  // Steps past either end are clamped yet still reported: previous on 1 gives 1 again, and next on
  // 10 gives 10 again.
  EXPECT_EQ(calls_, (QList<int>{1, 1, 2, 10, 10, 9}));
  EXPECT_EQ(pager_->currentPage(), 9);
  EXPECT_EQ(pager_->shownNumbers(), (QList<int>{8, 9, 10}));
}

TEST_F(PagerTest, PressingTheCurrentPageCallsBackAgain) {
  make(4, 10);
  pressNumber(4);
  EXPECT_EQ(calls_, QList<int>{4});
  EXPECT_EQ(pager_->shownNumbers(), (QList<int>{4, 5, 6}));
}

TEST_F(PagerTest, TwoPagesReduceTheWindowToTwo) {
  make(1, 2);
  EXPECT_EQ(pager_->window(), 2);
  EXPECT_EQ(pager_->shownNumbers(), (QList<int>{1, 2}));
  pressNumber(2);
  EXPECT_EQ(pager_->shownNumbers(), (QList<int>{1, 2}));
  EXPECT_EQ(pager_->highlightedNumber(), 2);
  // A press keeps the reduced window; only setPages below widens it to three.
  EXPECT_EQ(pager_->window(), 2);
  // The user's rebuild starts again from its own window.
  pager_->setPages(1, 10);
  EXPECT_EQ(pager_->window(), 3);
  EXPECT_EQ(pager_->shownNumbers(), (QList<int>{1, 2, 3}));
}

TEST_F(PagerTest, OnePageShowsTheSingleNumber) {
  make(1, 1);
  EXPECT_EQ(pager_->shownNumbers(), QList<int>{1});
  press("pagerNext");
  press("pagerLast");
  // Both arrows clamp to the only page and still call back.
  EXPECT_EQ(calls_, (QList<int>{1, 1}));
}

TEST_F(PagerTest, ACurrentPageBeyondTheTotalShowsTheLastPagesWithoutHighlight) {
  make(5, 3);
  EXPECT_EQ(pager_->shownNumbers(), (QList<int>{1, 2, 3}));
  // Page 5 is not among the three shown, so no number is highlighted, which reads as 0.
  EXPECT_EQ(pager_->highlightedNumber(), 0);
  press("pagerNext");  // c >= t gives t
  EXPECT_EQ(calls_, QList<int>{3});
  EXPECT_EQ(pager_->highlightedNumber(), 3);
}

TEST_F(PagerTest, NoPagesShowNoNumbers) {
  make(1, 0);
  EXPECT_TRUE(pager_->shownNumbers().isEmpty());
  EXPECT_EQ(pager_->highlightedNumber(), 0);
}

TEST_F(PagerTest, TheArrowTooltipsFollowTheLanguage) {
  useLocale("zh_CN");
  make(1, 10);
  EXPECT_EQ(button("pagerFirst")->toolTip(), "第一页");
  EXPECT_EQ(button("pagerPrevious")->toolTip(), "前一页");
  EXPECT_EQ(button("pagerNext")->toolTip(), "后一页");
  EXPECT_EQ(button("pagerLast")->toolTip(), "最后页");
  useLocale("en_US");
  // The same pager must change its texts in place. Only the first tooltip is waited for; the other
  // three are read at once, so they must have changed by then.
  ASSERT_TRUE(testing_support::waitUntil([&] { return button("pagerFirst")->toolTip() == "First page"; }));
  EXPECT_EQ(button("pagerPrevious")->toolTip(), "Before page");
  EXPECT_EQ(button("pagerNext")->toolTip(), "Next page");
  EXPECT_EQ(button("pagerLast")->toolTip(), "Last page");
}

TEST_F(PagerTest, TheRowLiesInOrderAndIsNoWiderThanItsItems) {
  make(7, 10);
  const QStringList order = {"pagerFirst",    "pagerPrevious", "pagerNumber_7", "pagerNumber_8",
                             "pagerNumber_9", "pagerNext",     "pagerLast"};
  int right = 0;
  int width = 0;
  for (const QString& name : order) {
    QAbstractButton* b = button(name);
    EXPECT_EQ(b->x(), right) << name.toStdString();
    // QRect::right() is x + width - 1, so one more is where the next button must start, with no
    // gap or overlap.
    right = b->geometry().right() + 1;
    width += b->width();
  }
  EXPECT_EQ(pager_->width(), width);
}

}  // namespace
