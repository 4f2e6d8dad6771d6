// The main window's frame: where its parts sit, how the navigation drives the
// page host, and which presses take the focus from the stock search.
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>

#include "common/color/td_color_config.h"
#include "pages/main/widget/index_ticker_bar.h"
#include "pages/main/widget/main_status_bar.h"
#include "pages/main/widget/side_navigation.h"
#include "pages/main/widget/side_navigation_item.h"
#include "pages/main/widget/stock_search_field.h"
#include "pages/main/widget/window_buttons.h"
#include "main_view_fixture.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/td_click_image_and_title_btn.h"
#include "widgets/td_icon_button.h"

namespace main_view_test {
namespace {

using MainPageViewTest = MainViewTest;

// Presses whatever widget a real press at pos would reach. childAt gives the deepest visible child
// there, or null where root itself is bare, and mapFrom turns pos into that widget's own
// coordinates, since QTest delivers straight to the widget it is given.
void clickAt(QWidget* root, QPoint pos) {
  QWidget* target = root->childAt(pos);
  if (!target) target = root;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(root, pos));
}

// Finds the item by its object name, so index 3 looks up sideNavItem3. A failed ASSERT returns
// from this helper alone; the calling test still runs on to its own checks.
void clickItem(MainPage* page, int index) {
  auto* item = page->findChild<SideNavigationItem*>(QStringLiteral("sideNavItem%1").arg(index));
  ASSERT_TRUE(item);
  QTest::mouseClick(item, Qt::LeftButton);
}

// Gives a list rather than one index, so a comparison with a single-entry list fails both when
// nothing is highlighted and when two items are.
QList<int> highlighted(SideNavigation* navigation) {
  QList<int> result;
  for (int i = 0; i < navigation->items().size(); ++i) {
    if (navigation->items()[i]->isHighlighted()) result.append(i);
  }
  return result;
}

TEST_F(MainPageViewTest, StacksTitleBarBodyAndStatusBarWithOnePixelDividers) {
  WindowButtons* title = page_->titleBar();
  auto* navigation = child<SideNavigation>("sideNavigation");
  auto* host = child<QStackedWidget>("mainPageHost");
  auto* status = child<MainStatusBar>("mainStatusBar");
  ASSERT_TRUE(title && navigation && host && status);

  // The heights add up to 800: the title takes rows 0 to 37, a divider row 38, the body rows 39 to
  // 768, a divider row 769 and the status bar rows 770 to 799. The 31 taken off the host's height
  // is the status bar's 30 plus its divider.
  EXPECT_EQ(title->geometry(), QRect(0, 0, 1366, 38));
  EXPECT_EQ(navigation->y(), 39);
  EXPECT_EQ(navigation->x(), 0);
  // The rail has a lower bound but no fixed width, so the checks that follow take their x
  // positions from its actual width.
  EXPECT_GE(navigation->width(), SideNavigation::kMinWidth);
  EXPECT_EQ(host->geometry(), QRect(navigation->width() + 1, 39, 1366 - navigation->width() - 1, 800 - 39 - 31));
  EXPECT_EQ(status->geometry(), QRect(0, 770, 1366, 30));

  // The gaps between the parts are the dividers, in the divider colour.
  const QImage picture = page_->grab().toImage();
  // One sample on each divider: row 38 under the title, the column just right of the rail, and row
  // 769 above the status bar.
  const QColor divider = TdColorConfig().COLOR_111111_EEF1F3;
  for (QPoint p : {QPoint(600, 38), QPoint(navigation->width(), 400), QPoint(600, 769)})
    EXPECT_EQ(picture.pixelColor(p), divider) << p.x() << "," << p.y();
  EXPECT_EQ(picture.pixelColor(10, 700), TdColorConfig().COLOR_1E1F22_F7F9FB);
}

TEST_F(MainPageViewTest, PageHostHoldsTheSixPagesInOrderAndStartsOnTheMarkets) {
  auto* host = child<QStackedWidget>("mainPageHost");
  ASSERT_TRUE(host);
  ASSERT_EQ(host->count(), MainState::kPageCount);
  // Compares the widgets themselves, because a right count with two pages swapped would send an
  // item to the wrong page.
  for (int i = 0; i < MainState::kPageCount; ++i) EXPECT_EQ(host->widget(i), page_->pages()[i]) << i;
  EXPECT_EQ(host->currentIndex(), 0);
  EXPECT_EQ(highlighted(page_->navigation()), QList<int>{0});
}

TEST_F(MainPageViewTest, ChoosingAnItemShowsItsPageAndHighlightsIt) {
  auto* host = page_->pageHost();
  // The page starts on 0 and no step repeats the one before, so each click has to change
  // something. Ending on 0 also covers the way back to the first page.
  for (int index : {3, 1, 4, 2, 0}) {
    clickItem(page_, index);
    EXPECT_EQ(host->currentIndex(), index);
    EXPECT_EQ(state().pageController.page(), index);
    EXPECT_EQ(state().selectedIndex(), index);
    EXPECT_EQ(highlighted(page_->navigation()), QList<int>{index});
    const auto items = page_->navigation()->items();
    for (int i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i]->titleColor(),
                i == index ? TdColorConfig().COLOR_F4B019_DD8A06 : TdColorConfig().COLOR_A0ABB5_7A8590);
      EXPECT_EQ(items[i]->shownImage(), i == index ? state().itemList[i].selectedImage : state().itemList[i].image);
    }
  }
}

TEST_F(MainPageViewTest, ThePageHostFollowsJumpsOfTheController) {
  // No item is clicked here: the jump goes through the page controller alone, and the stacked
  // widget has to follow its signal.
  state().pageController.jumpToPage(MainState::kMessagePage);
  EXPECT_EQ(page_->pageHost()->currentIndex(), MainState::kMessagePage);
  EXPECT_EQ(page_->pageHost()->currentWidget(), page_->pages()[MainState::kMessagePage]);
}

TEST_F(MainPageViewTest, ChoosingTheHighlightedItemAfterTheMessagePageReturnsToIt) {
  clickItem(page_, 2);
  logic().messageBtnClick();
  EXPECT_EQ(page_->pageHost()->currentIndex(), MainState::kMessagePage);
  // The rail keeps its last item highlighted while the messages are shown.
  EXPECT_EQ(highlighted(page_->navigation()), QList<int>{2});

  // The clicked item is already the highlighted one. Ignoring a click on the current selection
  // would leave the messages on screen.
  clickItem(page_, 2);
  EXPECT_EQ(page_->pageHost()->currentIndex(), 2);
  EXPECT_EQ(highlighted(page_->navigation()), QList<int>{2});
}

TEST_F(MainPageViewTest, NavigationTakesTheNewLanguageAfterTheLanguageEvent) {
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  // What the controller does on the event: rebuild the descriptors.
  state().itemList = MainState::buildItemList();
  state().orderBtn = MainState::buildOrderBtn();
  state().networkConnectedBtn = MainState::buildNetworkConnectedBtn();
  // The status bar's network button shows this descriptor, so it must be replaced together with
  // the connected one it copies, or the old text would stay.
  state().networkStatusBtn = state().networkConnectedBtn;
  // Fired after the descriptors are rebuilt, so listeners read the new texts. Bus events are
  // queued, hence the wait for the first title before the others are compared.
  eventbus().fire(EventLanguage{});
  ASSERT_TRUE(testing_support::waitUntil([&] { return page_->navigation()->items()[0]->title() == "Markets"; }));
  EXPECT_EQ(page_->navigation()->items()[1]->title(), "Watch\nList");
  EXPECT_EQ(page_->navigation()->settingsButton()->toolTip(), "Set");
  EXPECT_EQ(page_->statusBar()->orderButton()->title(), "Order");
  EXPECT_EQ(page_->statusBar()->networkButton()->title(), "Connected");
  // The locale sits in a singleton that outlasts this test, so it is set back to Chinese.
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
}

// Presses anywhere in the window drop the search focus, except in the
// search field's strip: x from width - 410 to width - 190, y below 35.
TEST_F(MainPageViewTest, PressesOutsideTheSearchStripDropTheSearchFocus) {
  const int w = page_->width();
  // The cases straddle each edge of the strip. With a width of 1366 it spans x 956 to 1176, both
  // ends included, so 955 and 1177 lose the focus; y 34 keeps it and 35 does not.
  const struct {
    QPoint pos;
    bool keeps;
  } cases[] = {
      {{w - 410, 0}, true},     {{w - 190, 34}, true},   {{w - 300, 17}, true},  {{w - 411, 17}, false},
      {{w - 189, 17}, false},   {{w - 300, 35}, false},  {{10, 10}, false},      {{w - 20, 10}, false},
      {{25, 200}, false},       {{700, 400}, false},     {{100, 785}, false},    {{w - 50, 785}, false},
  };
  for (const auto& c : cases) {
    // A new spy for each press, so a request raised by an earlier case is not counted again.
    QSignalSpy unfocus(&state().searchFocusNode, &platform::FocusNode::unfocusRequested);
    clickAt(page_, c.pos);
    EXPECT_EQ(unfocus.isEmpty(), c.keeps) << c.pos.x() << "," << c.pos.y();
  }
}

TEST_F(MainPageViewTest, PressesOutsideTheMainPageLeaveTheFocusAlone) {
  // It has no parent and is therefore a window of its own, which a filter watching the whole
  // application would also see.
  QWidget other;
  other.resize(200, 100);
  other.show();
  QSignalSpy unfocus(&state().searchFocusNode, &platform::FocusNode::unfocusRequested);
  QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_TRUE(unfocus.isEmpty());
}

}  // namespace
}  // namespace main_view_test

namespace main_view_test {
namespace {

// A logout drops the controller with the route; the page itself is deleted a
// moment later and may still receive events in between.
TEST_F(MainPageViewTest, APageThatOutlivesItsControllerStaysQuiet) {
  state().indexInfos = {index("上证", 3000, 5, 0.2)};
  // Must come before the removal: it hands the index to the view, so the empty ticker bar checked
  // later means the bar was cleared, not that it never had anything.
  logic().update();
  platform::Get::remove<MainLogic>();
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  // Runs the event loop briefly so that updates queued by the removal and the language switch
  // arrive while the controller is gone.
  testing_support::spin(20);
  EXPECT_FALSE(page_->grab().isNull());
  EXPECT_TRUE(page_->statusBar()->tickerBar()->tickers().isEmpty());
  QTest::mouseClick(page_->navigation()->items()[1], Qt::LeftButton);
  // The title bar's search, too, outlives the state it mirrored.
  QLineEdit* search = page_->titleBar()->searchField()->lineEdit();
  QTest::mouseClick(search, Qt::LeftButton);
  QTest::keyClicks(search, QStringLiteral("60"));
  QWidget* message = page_->titleBar()->messageButton();
  QTest::mouseClick(message, Qt::LeftButton, {}, message->rect().center());
  // Grabbing renders the whole page again, so the paint code also runs after the clicks and typing
  // without a controller.
  EXPECT_FALSE(page_->grab().isNull());
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
}

}  // namespace
}  // namespace main_view_test
