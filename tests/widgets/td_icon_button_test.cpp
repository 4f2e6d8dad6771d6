/*
 * Checks which of its four images a TdIconButton shows as the pointer comes and goes, and its
 * click, cursor, tooltip and size hint. Two things pick the image: the selected flag in the
 * BtnInfo and whether the pointer is over the button. The flag can change under a resting pointer
 * through setInfo, and the image for selected and hovered then waits until the pointer enters
 * again.
 */
#include "widgets/td_icon_button.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/image/td_theme_image.h"
#include "widget_test_support.h"

namespace {

// Looks a name up as the button's BtnInfo is filled, so expected and shown images are compared as
// the same looked-up strings.
QString image(const char* name) { return TdThemeImage::instance().configImage(QString::fromLatin1(name)); }

// Gives each of the four states an image of its own, so a wrong choice cannot pass unnoticed.
BtnInfo messageButton(bool selected) {
  BtnInfo info;
  info.title = QStringLiteral("消息");
  info.image = image("nav_icon_news");
  info.selectedImage = image("nav_icon_news_selected");
  info.hoverImage = image("nav_icon_news_hover");
  info.hoverSelectedImage = image("nav_icon_quotation_selected");  // 30 x 30, the others 20 x 20
  info.isSelected = selected;
  return info;
}

class IconButtonTest : public ::testing::Test {
 protected:
  TdIconButton* make(BtnInfo info) {
    button_ = new TdIconButton(
        std::move(info), [this] { ++taps_; }, &window_);
    // The button stands 20 px in from the corner of a 120 x 80 window, which leaves room around it
    // for the pointer to leave to.
    button_->move(20, 20);
    button_->resize(button_->sizeHint());
    window_.showSized({120, 80});
    return button_;
  }
  widget_test::ThemedWindow window_;
  TdIconButton* button_ = nullptr;
  int taps_ = 0;
};

TEST_F(IconButtonTest, ThePointerSwapsTheNormalAndHoverImages) {
  make(messageButton(false));
  EXPECT_EQ(button_->currentImage(), image("nav_icon_news"));
  ASSERT_TRUE(widget_test::pointerEnters(button_));
  EXPECT_EQ(button_->currentImage(), image("nav_icon_news_hover"));
  ASSERT_TRUE(widget_test::pointerLeaves(button_));
  EXPECT_EQ(button_->currentImage(), image("nav_icon_news"));
}

TEST_F(IconButtonTest, ASelectedButtonUsesTheSelectedImages) {
  make(messageButton(true));
  EXPECT_EQ(button_->currentImage(), image("nav_icon_news_selected"));
  ASSERT_TRUE(widget_test::pointerEnters(button_));
  EXPECT_EQ(button_->currentImage(), image("nav_icon_quotation_selected"));
  ASSERT_TRUE(widget_test::pointerLeaves(button_));
  EXPECT_EQ(button_->currentImage(), image("nav_icon_news_selected"));
}

TEST_F(IconButtonTest, SelectedWhileHoveredShowsTheSelectedImageUntilThePointerComesBack) {
  make(messageButton(false));
  ASSERT_TRUE(widget_test::pointerEnters(button_));
  ASSERT_EQ(button_->currentImage(), image("nav_icon_news_hover"));

  // The pointer does not move here, so no enter event follows the new info; the plain selected
  // image shows instead of the hovered one.
  button_->setInfo(messageButton(true));  // the user's rebuild, pointer still over it
  EXPECT_EQ(button_->currentImage(), image("nav_icon_news_selected"));

  ASSERT_TRUE(widget_test::pointerLeaves(button_));
  EXPECT_EQ(button_->currentImage(), image("nav_icon_news_selected"));
  // Only this fresh entry brings the image for selected and hovered.
  ASSERT_TRUE(widget_test::pointerEnters(button_));
  EXPECT_EQ(button_->currentImage(), image("nav_icon_quotation_selected"));
}

TEST_F(IconButtonTest, AClickRunsTheTapWithTheHandCursorAndTitleTooltip) {
  make(messageButton(false));
  QTest::mouseClick(button_, Qt::LeftButton);
  EXPECT_EQ(taps_, 1);
  EXPECT_EQ(button_->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(button_->toolTip(), "消息");
  // The 30 x 30 image counts although this button is not selected, so the hint does not depend on
  // which image is showing.
  EXPECT_EQ(button_->sizeHint(), QSize(30, 30));  // the largest image's size
}

TEST_F(IconButtonTest, AnEmptyTitleGivesNoTooltip) {
  BtnInfo info = messageButton(false);
  info.title.clear();
  // A size set in the info takes the place of the 30 x 30 the images would give.
  info.size = QSize(32, 28);
  make(info);
  EXPECT_TRUE(button_->toolTip().isEmpty());
  EXPECT_EQ(button_->sizeHint(), QSize(32, 28));
}

}  // namespace
