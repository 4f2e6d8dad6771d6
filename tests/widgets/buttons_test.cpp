// The image-and-title buttons, the flat button and the check-box choice.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QTest>

#include "common/color/fixed_colors.h"
#include "common/image/td_theme_image.h"
#include "common/color/td_colors.h"
#include "widget_test_support.h"
#include "widgets/choose_button_page.h"
#include "widgets/td_click_image_and_title_btn.h"
#include "widgets/td_click_image_top_title_btn.h"
#include "widgets/you_button_page.h"

namespace {

QString image(const char* name) { return TdThemeImage::instance().configImage(QString::fromLatin1(name)); }

// Shared options for the tests below. An empty function is a valid onTap and stands for a button
// without an action.
TdClickImageAndTitleBtn::Options orderButton(std::function<void()> onTap) {
  TdClickImageAndTitleBtn::Options options;
  options.image = image("btn_icon_order");
  options.minSize = QSize(120, 30);
  options.title = QStringLiteral("下单");
  options.titleColor = TdFixedColors::accent();
  options.onTap = std::move(onTap);
  return options;
}

TEST(ImageAndTitleButton, TheWholeBoxTakesClicksWithTheHand) {
  widget_test::ThemedWindow window;
  int taps = 0;
  auto* button = new TdClickImageAndTitleBtn(orderButton([&] { ++taps; }), &window);
  // The window has no layout here, so the button must be given its preferred size by hand before
  // its geometry and click points mean anything.
  button->resize(button->sizeHint());
  window.showSized({200, 60});

  EXPECT_EQ(button->size(), QSize(120, 30));                    // the minimum size rules a short title
  // The corner holds neither image nor title, so a click counted here shows that the whole box
  // reacts and not just its contents.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, 2));  // an empty corner
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
}

TEST(ImageAndTitleButton, WithoutACallbackItIsInertUnderTheNormalCursor) {
  widget_test::ThemedWindow window;
  auto* button = new TdClickImageAndTitleBtn(orderButton({}), &window);
  button->resize(button->sizeHint());
  window.showSized({200, 60});
  QTest::mouseClick(button, Qt::LeftButton);  // must not crash or act
  EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
}

TEST(ImageAndTitleButton, ALongTitleWidensTheBoxWithTenPixelsEachSide) {
  TdClickImageAndTitleBtn::Options options = orderButton({});
  // A minimum this small cannot decide the width, so the size hint has to come from the contents.
  options.minSize = QSize(10, 10);
  options.title = QStringLiteral("Network connected normally");
  widget_test::ThemedWindow window;
  auto* button = new TdClickImageAndTitleBtn(options, &window);
  // Measured with the button's own font, so the expectation holds whatever font the machine
  // supplies.
  const int title = QFontMetrics(button->font()).horizontalAdvance(options.title);
  // Besides the title the box needs 42 pixels: 10 at each end, and 16 plus 6 for the image and the
  // gap after it. A title 180 pixels wide gives 222.
  EXPECT_EQ(button->sizeHint().width(), 10 + 16 + 6 + title + 10);
  EXPECT_EQ(button->font().pixelSize(), 14);
}

TEST(ImageTopTitleButton, AColumnOfImageGapAndTitleThatTakesClicks) {
  widget_test::ThemedWindow window;
  int taps = 0;
  TdClickImageTopTitleBtn::Options options;
  options.image = image("my_logo");
  options.title = QStringLiteral("开户");
  options.titleColor = TdColors::fieldColor();
  options.onTap = [&] { ++taps; };
  auto* button = new TdClickImageTopTitleBtn(options, &window);
  button->resize(button->sizeHint());
  window.showSized({120, 80});

  const int titleHeight = QFontMetrics(button->font()).height();
  EXPECT_EQ(button->width(), 73);
  // The title's height depends on the font, so one pixel of rounding is allowed. A height of 15
  // gives 24 + 5 + 15 = 44, and 43 to 45 pass.
  EXPECT_NEAR(button->height(), 24 + 5 + titleHeight, 1);  // one line of title
  EXPECT_EQ(button->font().pixelSize(), 12);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
}

TEST(YouButton, AFlatButtonOfTheGivenSizeThatRunsItsCallback) {
  widget_test::ThemedWindow window;
  int presses = 0;
  YouButtonPage::Options options;
  options.onPressed = [&] { ++presses; };
  options.background = TdFixedColors::buttonGold();
  options.width = 80;
  options.title = QStringLiteral("确定");
  options.fontSize = 15;
  options.bold = true;
  options.border = true;
  auto* button = new YouButtonPage(options, &window);
  // The layout has more room than the button needs, so the size check below also shows that the
  // button is not stretched to fill the window.
  auto* row = new QHBoxLayout(&window);
  row->addWidget(button);
  window.showSized({200, 60});

  // The width is the one asked for; no height is set above, so 26 is the button's own.
  EXPECT_EQ(button->size(), QSize(80, 26));
  // Neither the radius nor the border colour is set above, so these lines pin the values the
  // options hold when left alone.
  EXPECT_EQ(button->options().radius, 3);
  EXPECT_EQ(button->options().borderColor, QColor(0xE9, 0xAA, 0x1E));
  EXPECT_EQ(button->font().weight(), QFont::Bold);
  EXPECT_EQ(button->font().pixelSize(), 15);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(presses, 1);
}

class ChooseButton : public ::testing::Test {
 protected:
  void SetUp() override {
    ChooseButtonPage::Options options;
    options.onTap = [this] { ++taps_; };
    options.title = QStringLiteral("看涨");
    // The window is the parent and deletes the button, so the fixture keeps a plain pointer and
    // must not delete it.
    button_ = new ChooseButtonPage(options, &window_);
    window_.showSized({120, 60});
  }
  widget_test::ThemedWindow window_;
  ChooseButtonPage* button_ = nullptr;
  int taps_ = 0;
};

TEST_F(ChooseButton, TheMarkFollowsTheFlagItsUserSets) {
  EXPECT_EQ(button_->size(), QSize(90, 35));
  // The 16-pixel mark is centred in the height of 35: (35 - 16) / 2 is 9.5, cut to 9.
  EXPECT_EQ(button_->markRect(), QRect(0, 9, 16, 16));
  EXPECT_EQ(button_->markImage(), image("icon_unselect"));
  // The flag starts off and changes through this setter; the mark's image must follow it without a
  // click.
  button_->setSelected(true);
  EXPECT_EQ(button_->markImage(), image("icon_select"));
  EXPECT_EQ(button_->font().pixelSize(), 15);
  // The title begins at 22, after the mark's 16 pixels and a gap of 6.
  EXPECT_EQ(button_->titleRect().left(), 16 + 6);
}

TEST_F(ChooseButton, ClicksOnTheMarkOrTitleRunTheCallbackButNeverFlipTheFlag) {
  QTest::mouseClick(button_, Qt::LeftButton, {}, button_->markRect().center());
  QTest::mouseClick(button_, Qt::LeftButton, {}, button_->titleRect().center());
  EXPECT_EQ(taps_, 2);
  // Two callbacks have run and the flag is still off. Whoever supplies onTap has to call
  // setSelected() itself, which lets a group of choices decide which one is marked.
  EXPECT_FALSE(button_->isSelected());
  // The point lies inside the 90-pixel box but beyond the title, so the count must stay at 2. Here
  // the clickable area is smaller than the widget, unlike the image buttons above.
  QTest::mouseClick(button_, Qt::LeftButton, {}, QPoint(88, 2));  // the empty end of the box
  EXPECT_EQ(taps_, 2);
}

TEST(TradeColors, TheFieldColourIsThePalettesInputText) {
  EXPECT_EQ(TdColors::fieldColor(), QColor(0xEE, 0xEE, 0xEE));
}

}  // namespace
