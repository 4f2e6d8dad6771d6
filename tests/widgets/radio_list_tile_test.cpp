/*
 * Clicks radio tiles and checks which value reaches the callback and how radio and title are laid
 * out. A tile reports a tap through its callback, while the choice itself is kept by its user: the
 * fixture stores it in group_ and hands it back to the tiles through setGroupValue. Taps on the
 * title and on the radio must have the same effect. The last test stands apart, with one
 * text-valued tile whose radio follows its title.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

#include "widget_test_support.h"
#include "widgets/radio_list_tile_super.h"

namespace {

// A group of two tiles whose user keeps the group's value, as a language
// choice does.
class RadioGroup : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* column = new QVBoxLayout(&window_);
    for (int value : {0, 1}) {
      auto* tile = new RadioListTileSuper<int>(
          value, group_,
          [this](int chosen) {
            calls_.append(chosen);
            group_ = chosen;
            // Both tiles are told the new value, so the one chosen before loses its mark as the
            // tapped one gains it.
            for (auto* t : tiles_) t->setGroupValue(chosen);
          },
          value == 0 ? QStringLiteral("中文") : QStringLiteral("English"));
      column->addWidget(tile);
      tiles_.append(tile);
    }
    window_.showSized({200, 100});
  }
  widget_test::ThemedWindow window_;
  QList<RadioListTileSuper<int>*> tiles_;
  QList<int> calls_;
  int group_ = 0;
};

TEST_F(RadioGroup, TappingAnotherTileReportsItsValue) {
  EXPECT_TRUE(tiles_[0]->isChosen());
  EXPECT_FALSE(tiles_[1]->isChosen());
  QTest::mouseClick(tiles_[1], Qt::LeftButton, {}, tiles_[1]->titleRect().center());
  EXPECT_EQ(calls_, QList<int>{1});
  EXPECT_TRUE(tiles_[1]->isChosen());
  EXPECT_FALSE(tiles_[0]->isChosen());
  QTest::mouseClick(tiles_[0], Qt::LeftButton, {}, tiles_[0]->radioRect().center());
  EXPECT_EQ(calls_, (QList<int>{1, 0}));
}

TEST_F(RadioGroup, TappingTheChosenTileDoesNothing) {
  QTest::mouseClick(tiles_[0], Qt::LeftButton, {}, tiles_[0]->radioRect().center());
  // Value 0 is the group's value from the start, so neither the radio nor the title may report it
  // again.
  QTest::mouseClick(tiles_[0], Qt::LeftButton, {}, tiles_[0]->titleRect().center());
  EXPECT_TRUE(calls_.isEmpty());
}

TEST_F(RadioGroup, TheRadioStandsRightBeforeItsTitle) {
  const QRect radio = tiles_[0]->radioRect();
  EXPECT_EQ(radio.left(), 0);
  // QRect::right() is the last column inside the rectangle, so right() + 1 is the first one after
  // it.
  EXPECT_EQ(tiles_[0]->titleRect().left(), radio.right() + 1);  // no gap
  EXPECT_EQ(tiles_[0]->cursor().shape(), Qt::PointingHandCursor);
}

TEST(RadioTile, PlacedAfterTheTitleAndOverTextValues) {
  widget_test::ThemedWindow window;
  QStringList calls;
  auto* tile = new RadioListTileSuper<QString>(
      QStringLiteral("b"), QStringLiteral("a"), [&](QString v) { calls.append(v); }, QStringLiteral("Title"),
      {.activeColor = TdFixedColors::accent(), .radioPlacement = RadioListTileBase::Placement::Trailing}, &window);
  // No layout holds this tile, so it takes its size hint before its rectangles are read.
  tile->resize(tile->sizeHint());
  window.showSized({200, 60});
  EXPECT_EQ(tile->titleRect().left(), 0);
  EXPECT_EQ(tile->radioRect().left(), tile->titleRect().right() + 1);
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->radioRect().center());
  EXPECT_EQ(calls, QStringList{"b"});
}

}  // namespace
