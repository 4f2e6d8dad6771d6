// The navigation rail on its own: what it shows for the descriptors it is
// given and what its buttons call.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "common/color/td_color_config.h"
#include "common/config/app_theme.h"
#include "pages/main/main_state.h"
#include "pages/main/widget/side_navigation.h"
#include "pages/main/widget/side_navigation_item.h"
#include "platform/translations.h"
#include "main_view_fixture.h"
#include "utils/translation/messages.h"

namespace {

// Builds the rail inside a bare window, clicks it with simulated mouse events and compares what
// its items show with the descriptors it was given. The two callbacks only write to selections_
// and settings_, so a test can tell which one ran and that the other did not. A test calls build()
// before anything else, because navigation_ is null until then. The locale is set in SetUp(),
// ahead of the descriptors, and belongs to a process-wide instance, so a test that changes it sets
// it back.
class SideNavigationViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    AppTheme::apply(&window_);
    window_.resize(120, 700);
  }
  void build(int selected) {
    // The window is the parent and so owns the rail. The rail is created before show() because a
    // child added to a window already shown would stay hidden.
    navigation_ = new SideNavigation(
        MainState::buildItemList(), selected, [this](int i) { selections_.append(i); },
        [this] { ++settings_; }, &window_);
    // No layout is set on the window here, so the rail gets its height by hand; the test of the
    // settings button measures from it.
    navigation_->setFixedHeight(700);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  QWidget window_;
  SideNavigation* navigation_ = nullptr;
  QList<int> selections_;
  int settings_ = 0;
};

TEST_F(SideNavigationViewTest, ShowsFiveItemsWithTheChosenOneHighlighted) {
  build(3);
  const QList<SideNavigationItem*> items = navigation_->items();
  ASSERT_EQ(items.size(), 5);
  const QStringList titles = {"行情", "自选", "个股", "交易", "我的"};
  const TdColorConfig colors;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(items[i]->objectName(), QStringLiteral("sideNavItem%1").arg(i));
    EXPECT_EQ(items[i]->title(), titles[i]);
    EXPECT_EQ(items[i]->isHighlighted(), i == 3);
    EXPECT_EQ(items[i]->titleColor(), i == 3 ? colors.COLOR_F4B019_DD8A06 : colors.COLOR_A0ABB5_7A8590);
    // bottom() is the last row inside an item, so items that touch still pass: one at y 0 with
    // height 60 has bottom 59, and the next may start at 60.
    if (i > 0) {
      EXPECT_GT(items[i]->y(), items[i - 1]->geometry().bottom()) << i;
    }
  }
  EXPECT_EQ(items[3]->shownImage(), "assets/images/nav_icon_transaction_selected.png");
  EXPECT_EQ(items[0]->shownImage(), "assets/images/nav_icon_quotation.png");
  EXPECT_GE(navigation_->width(), SideNavigation::kMinWidth);
}

TEST_F(SideNavigationViewTest, SettingsButtonSitsAtTheFootAndOpensTheSettings) {
  build(0);
  QAbstractButton* settings = navigation_->settingsButton();
  EXPECT_EQ(settings->objectName(), "sideNavSettings");
  EXPECT_EQ(settings->width(), SideNavigation::kSettingsImageWidth);
  // The + 1 turns the last row of the button into its lower edge, which leaves exactly kBottomGap
  // below it in the 700 px rail.
  EXPECT_EQ(settings->geometry().bottom() + 1 + SideNavigation::kBottomGap, navigation_->height());
  EXPECT_EQ(settings->toolTip(), "设置");
  QTest::mouseClick(settings, Qt::LeftButton);
  EXPECT_EQ(settings_, 1);
  EXPECT_TRUE(selections_.isEmpty());
}

TEST_F(SideNavigationViewTest, ChoosingAnItemCallsBackEvenWhenItIsAlreadyChosen) {
  build(2);
  // The rail starts on 2, so the first two clicks hit the item already chosen and must still be
  // reported.
  for (int i : {2, 2, 0, 4}) QTest::mouseClick(navigation_->items()[i], Qt::LeftButton);
  EXPECT_EQ(selections_, (QList<int>{2, 2, 0, 4}));
  // The rail itself does not move its highlight: its host rebuilds it.
  EXPECT_EQ(navigation_->selectedIndex(), 2);
  EXPECT_EQ(settings_, 0);
}

TEST_F(SideNavigationViewTest, RebuildShowsNewTitlesAndHighlight) {
  build(0);
  SideNavigationItem* first = navigation_->items()[0];
  // The locale changes before buildItemList() runs, so the new descriptors and the tooltip are
  // both expected in English.
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  navigation_->rebuild(MainState::buildItemList(), 1);
  EXPECT_EQ(navigation_->items()[0], first);  // the same widgets, new descriptors
  EXPECT_EQ(navigation_->items()[0]->title(), "Markets");
  EXPECT_EQ(navigation_->items()[1]->title(), "Watch\nList");
  EXPECT_TRUE(navigation_->items()[1]->isHighlighted());
  EXPECT_FALSE(navigation_->items()[0]->isHighlighted());
  EXPECT_EQ(navigation_->settingsButton()->toolTip(), "Set");
  // The two-line title fits under its icon.
  SideNavigationItem* watch = navigation_->items()[1];
  // Two lines of text need twice the font height; 2 px of slack are allowed, so a 16 px line asks
  // for 30 px below the icon and its gap.
  EXPECT_GE(watch->height(), SideNavigationItem::kIconWidth + SideNavigationItem::kTitleGap +
                                 2 * QFontMetrics(watch->font()).height() - 2);
  EXPECT_GE(navigation_->width(), watch->titleWidth());
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
}

}  // namespace
