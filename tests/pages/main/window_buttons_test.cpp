// The main window's title bar driven with real clicks and keys: the stock
// search and its suggestion card, the message button and its unread dot,
// and the window buttons.
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "pages/main/widget/window_control_button.h"
#include "support/recording_host.h"
#include "title_bar_test_support.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/td_icon_button.h"

namespace {

using testing_support::RecordingHost;
using title_bar_testing::TitleBarTest;

QRgb pixel(QWidget* widget, QPoint at) { return widget->grab().toImage().pixel(at); }

TEST_F(TitleBarTest, LaysTheBarOutFromTheRightEdge) {
  // The search field spans from 410 to 190 px left of the right edge (the
  // strip where a tap keeps its focus); the message button and the three
  // window buttons fill the rest.
  const int right = bar_->width();
  EXPECT_EQ(bar_->height(), WindowButtons::kHeight);
  EXPECT_EQ(field()->geometry().left(), right - 410);
  EXPECT_EQ(field()->geometry().right() + 1, right - 190);
  EXPECT_EQ(bar_->messageButton()->geometry().left(), right - 190 + 15 + 5);
  EXPECT_EQ(bar_->closeButton()->geometry().right() + 1, right);
  EXPECT_EQ(bar_->minimizeButton()->geometry().left(),
            bar_->messageButton()->geometry().right() + 1 + 5 + 5);
  EXPECT_EQ(bar_->dragArea()->geometry().left(), 0);
  EXPECT_EQ(bar_->dragArea()->geometry().right() + 1, field()->geometry().left());
}

TEST_F(TitleBarTest, TypingListsTheSuggestionsInACardUnderTheField) {
  type(QStringLiteral("60"));
  ASSERT_TRUE(cardOpen());
  EXPECT_EQ(state().searchController->text(), QStringLiteral("60"));
  EXPECT_TRUE(list()->isVisible());
  EXPECT_FALSE(popup()->emptyLabel()->isVisible());
  ASSERT_EQ(popup()->model()->rowCount(), 2);
  EXPECT_EQ(popup()->model()->stockAt(0)->code, QStringLiteral("600000"));
  EXPECT_EQ(popup()->model()->stockAt(1)->code, QStringLiteral("601318"));
  EXPECT_EQ(list()->visualRect(popup()->model()->index(1)).height(), 30);
  EXPECT_EQ(popup()->model()->index(0).data(StockSuggestionModel::MarketLabelRole).toString(),
            QStringLiteral("沪深"));
  // The card hangs in the window, under the field and as wide as it.
  const QRect fieldInWindow(field()->mapTo(window_.get(), QPoint(0, 0)), field()->size());
  EXPECT_EQ(popup()->parentWidget(), window_.get());
  EXPECT_EQ(popup()->x(), fieldInWindow.x());
  EXPECT_GT(popup()->y(), fieldInWindow.bottom());
  EXPECT_EQ(popup()->width(), StockSearchField::kWidth);
  EXPECT_EQ(popup()->height(), 278);

  // Typing on narrows the list; emptying the field closes the card.
  QTest::keyClick(edit(), Qt::Key_0);
  EXPECT_EQ(popup()->model()->rowCount(), 1);
  edit()->selectAll();
  QTest::keyClick(edit(), Qt::Key_Backspace);
  EXPECT_FALSE(popup()->isVisible());
}

TEST_F(TitleBarTest, NoMatchShowsTheNoResultsText) {
  type(QStringLiteral("zzz"));
  ASSERT_TRUE(cardOpen());
  EXPECT_FALSE(list()->isVisible());
  QLabel* empty = popup()->emptyLabel();
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(empty->text(), QStringLiteral("抱歉，未能找到相关结果"));
  EXPECT_EQ(empty->geometry().height(), 278);
  EXPECT_TRUE(empty->alignment() & Qt::AlignCenter);
}

TEST_F(TitleBarTest, ClickingARowOpensTheStockAndKeepsTheText) {
  QStringList heard;
  std::shared_ptr<StockInfo> chosen;
  bool onlyWhenEmpty = true;
  bool isIndex = true;
  int page = -1;
  auto choose = eventbus().on<EventChooseStock>([&](const EventChooseStock& e) {
    heard << QStringLiteral("choose");
    chosen = e.stock;
    onlyWhenEmpty = e.onlyWhenEmpty;
    isIndex = e.isIndex;
  });
  auto jump = eventbus().on<EventJumpPageView>([&](const EventJumpPageView& e) {
    heard << QStringLiteral("jump");
    page = e.index;
  });

  type(QStringLiteral("60"));
  ASSERT_TRUE(cardOpen());
  const QModelIndex second = popup()->model()->index(1);
  click(list()->viewport(), list()->visualRect(second).center());
  ASSERT_TRUE(testing_support::waitUntil([&] { return heard.size() == 2; }));
  EXPECT_EQ(heard, (QStringList{"choose", "jump"}));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen.get(), splash_.stockListMaps.value(QStringLiteral("601318_101_1")).get());
  EXPECT_FALSE(onlyWhenEmpty);
  EXPECT_FALSE(isIndex);
  EXPECT_EQ(page, 2);
  EXPECT_EQ(edit()->text(), QStringLiteral("60"));
  EXPECT_FALSE(popup()->isVisible());
}

TEST_F(TitleBarTest, ArrowKeysMoveThroughTheSuggestionsAndEnterChooses) {
  std::shared_ptr<StockInfo> chosen;
  auto choose = eventbus().on<EventChooseStock>([&](const EventChooseStock& e) { chosen = e.stock; });

  type(QStringLiteral("0"));  // 600000, 00700, 601318
  ASSERT_TRUE(cardOpen());
  ASSERT_EQ(popup()->model()->rowCount(), 3);
  EXPECT_EQ(popup()->currentStock()->code, QStringLiteral("600000"));
  QTest::keyClick(edit(), Qt::Key_Down);
  QTest::keyClick(edit(), Qt::Key_Down);
  QTest::keyClick(edit(), Qt::Key_Down);  // stays on the last row
  EXPECT_EQ(popup()->currentStock()->code, QStringLiteral("601318"));
  QTest::keyClick(edit(), Qt::Key_Up);
  EXPECT_EQ(popup()->currentStock()->code, QStringLiteral("00700"));

  // Escape closes the card; Down opens it again.
  QTest::keyClick(edit(), Qt::Key_Escape);
  EXPECT_FALSE(popup()->isVisible());
  QTest::keyClick(edit(), Qt::Key_Down);
  EXPECT_TRUE(popup()->isVisible());
  QTest::keyClick(edit(), Qt::Key_Down);

  QTest::keyClick(edit(), Qt::Key_Return);
  ASSERT_TRUE(testing_support::waitUntil([&] { return chosen != nullptr; }));
  EXPECT_EQ(chosen->code, QStringLiteral("601318"));
  EXPECT_FALSE(popup()->isVisible());
  EXPECT_EQ(edit()->text(), QStringLiteral("0"));
}

TEST_F(TitleBarTest, TheClearIconEmptiesTheField) {
  EXPECT_FALSE(field()->clearButton()->isVisible());
  type(QStringLiteral("60"));
  ASSERT_TRUE(field()->clearButton()->isVisible());
  click(field()->clearButton());
  EXPECT_EQ(edit()->text(), QString());
  EXPECT_EQ(state().searchController->text(), QString());
  EXPECT_FALSE(state().searchHasText());
  EXPECT_FALSE(field()->clearButton()->isVisible());
  EXPECT_FALSE(popup()->isVisible());
}

TEST_F(TitleBarTest, FollowsTheSearchTextAndFocusOfTheShell) {
  const TdColorConfig colors;
  const QPoint inFill(6, StockSearchField::kHeight / 2);
  // Showing the window does not put the focus into the field.
  EXPECT_FALSE(edit()->hasFocus());
  EXPECT_EQ(QColor(pixel(field(), inFill)), colors.COLOR_111111_EAEEF0);

  // The shell's text shows in the field (and a text kept from before shows
  // in a new bar).
  state().searchController->setText(QStringLiteral("AAPL"));
  EXPECT_EQ(edit()->text(), QStringLiteral("AAPL"));
  EXPECT_FALSE(popup()->isVisible());  // not while the field has no focus

  state().searchFocusNode.requestFocus();
  ASSERT_TRUE(testing_support::waitUntil([this] { return edit()->hasFocus(); }));
  EXPECT_TRUE(state().searchFocusNode.hasFocus());
  EXPECT_TRUE(state().searchHasFocus());
  EXPECT_EQ(QColor(pixel(field(), inFill)), colors.COLOR_2A2E34_EAEEF0);
  EXPECT_TRUE(popup()->isVisible());  // focus on a field with text opens the card
  EXPECT_EQ(popup()->model()->rowCount(), 1);

  state().searchFocusNode.unfocus();
  EXPECT_FALSE(edit()->hasFocus());
  EXPECT_FALSE(state().searchHasFocus());
  ASSERT_TRUE(testing_support::waitUntil([this] { return !popup()->isVisible(); }));
  EXPECT_EQ(QColor(pixel(field(), inFill)), colors.COLOR_111111_EAEEF0);

  WindowButtons second(*logic_);
  EXPECT_EQ(second.searchField()->lineEdit()->text(), QStringLiteral("AAPL"));
}

TEST_F(TitleBarTest, ARowStaysClickableWhileTheWindowTakesTheFocusAway) {
  // As the main window does: a press outside the field's strip takes the
  // focus from the field before any control sees the press.
  struct Unfocus : QObject {
    StockSearchField* field;
    platform::FocusNode* node;
    bool eventFilter(QObject* watched, QEvent* event) override {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (event->type() == QEvent::MouseButtonPress && widget && widget->isWindow() == false &&
          widget != field && !field->isAncestorOf(widget))
        node->unfocus();
      return false;
    }
  } unfocus;
  unfocus.field = field();
  unfocus.node = &state().searchFocusNode;
  qApp->installEventFilter(&unfocus);

  std::shared_ptr<StockInfo> chosen;
  auto choose = eventbus().on<EventChooseStock>([&](const EventChooseStock& e) { chosen = e.stock; });
  type(QStringLiteral("60"));
  ASSERT_TRUE(cardOpen());
  const QPoint row = list()->visualRect(popup()->model()->index(1)).center();
  QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, row);
  testing_support::spin(50);
  EXPECT_TRUE(popup()->isVisible());
  EXPECT_TRUE(edit()->hasFocus());
  QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, row);
  ASSERT_TRUE(testing_support::waitUntil([&] { return chosen != nullptr; }));
  EXPECT_EQ(chosen->code, QStringLiteral("601318"));

  // A press anywhere else closes the card.
  QTest::keyClick(edit(), Qt::Key_Down);
  ASSERT_TRUE(popup()->isVisible());
  click(bar_->dragArea(), QPoint(300, 20));
  ASSERT_TRUE(testing_support::waitUntil([this] { return !popup()->isVisible(); }));
  EXPECT_FALSE(edit()->hasFocus());
  qApp->removeEventFilter(&unfocus);
}

TEST_F(TitleBarTest, FollowsALanguageSwitch) {
  EXPECT_EQ(edit()->placeholderText(), QStringLiteral("搜索"));
  // Views redraw in a later turn of the event loop.
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  EXPECT_TRUE(testing_support::waitUntil([this] { return edit()->placeholderText() == QStringLiteral("Search"); }));
  type(QStringLiteral("zzz"));
  EXPECT_TRUE(testing_support::waitUntil(
      [this] { return popup()->emptyLabel()->text() == QStringLiteral("Sorry, no results were found"); }));
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
  EXPECT_TRUE(testing_support::waitUntil(
      [this] { return popup()->emptyLabel()->text() == QStringLiteral("抱歉，未能找到相关结果"); }));
}

// A broad key lays out one batch of rows, as widgets of none; scrolling or
// stepping to the end of the rows shown brings the next, up to the last
// match.
TEST_F(TitleBarTest, ManyMatchesStayAVirtualList) {
  for (int i = 0; i < 20000; ++i)
    title_bar_testing::addInstrument(splash_.stockListMaps, QString::number(200000 + i), QStringLiteral("股票"), 1,
                                     "gp", "102");
  const qsizetype widgetsBefore = popup()->findChildren<QWidget*>().size();
  type(QStringLiteral("0"));
  ASSERT_TRUE(cardOpen());
  StockSuggestionModel* model = popup()->model();
  const int matches = int(model->stocks().size());
  EXPECT_GT(matches, 10000);
  EXPECT_EQ(model->rowCount(), StockSuggestionModel::kBatch);
  EXPECT_EQ(popup()->findChildren<QWidget*>().size(), widgetsBefore);

  // Down from the first row to the first one past the batch.
  for (int i = 0; i < StockSuggestionModel::kBatch; ++i) QTest::keyClick(edit(), Qt::Key_Down);
  EXPECT_EQ(list()->currentIndex().row(), StockSuggestionModel::kBatch);
  EXPECT_EQ(model->rowCount(), 2 * StockSuggestionModel::kBatch);
  EXPECT_EQ(model->stockAt(StockSuggestionModel::kBatch), model->stocks().at(StockSuggestionModel::kBatch));

  for (int round = 0; round <= matches / StockSuggestionModel::kBatch && model->rowCount() < matches; ++round) {
    list()->scrollToBottom();
    QApplication::processEvents();
  }
  ASSERT_EQ(model->rowCount(), matches);
  list()->scrollToBottom();
  EXPECT_EQ(list()->indexAt(QPoint(5, list()->viewport()->height() - 2)).row(), matches - 1);
}

// The card's shadow is drawn from a picture blurred once per card size; it
// must look like the shadow Qt blurs from the card on every paint, and
// follow the card as a key changes its rows.
TEST_F(TitleBarTest, TheCardsShadowLooksLikeABlurredDropShadow) {
  type(QStringLiteral("6"));
  ASSERT_TRUE(cardOpen());
  // Around the card: the shadow's reach on every side.
  const int reach = StockSuggestionPopup::kShadowBlur + StockSuggestionPopup::kShadowOffset + 2;
  const QRect around = popup()->geometry().adjusted(-reach, -reach, reach, reach);
  auto shot = [&] {
    QApplication::processEvents();
    return window_->grab(around).toImage().convertToFormat(QImage::Format_ARGB32);
  };
  QImage ours = shot();
  QTest::keyClicks(edit(), QStringLiteral("0"));  // another list: the cached shadow stays right
  ASSERT_EQ(popup()->model()->rowCount(), 2);
  ours = shot();

  auto* blurred = new QGraphicsDropShadowEffect;
  blurred->setColor(TdFixedColors::of(TdFixedColors::kPopupShadow));
  blurred->setBlurRadius(StockSuggestionPopup::kShadowBlur);
  blurred->setOffset(0, StockSuggestionPopup::kShadowOffset);
  popup()->setGraphicsEffect(blurred);
  const QImage qts = shot();

  ASSERT_EQ(ours.size(), qts.size());
  int worst = 0;
  for (int y = 0; y < ours.height(); ++y) {
    for (int x = 0; x < ours.width(); ++x) {
      const QRgb a = ours.pixel(x, y);
      const QRgb b = qts.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  }
  EXPECT_LE(worst, 2);
  // There is a shadow: just below the card the window is darker than far
  // from it.
  const QPoint below(ours.width() / 2, reach + popup()->height() + StockSuggestionPopup::kShadowOffset);
  const QPoint clear(ours.width() / 2, ours.height() - 1);
  EXPECT_LT(qGray(ours.pixel(below)) + 8, qGray(ours.pixel(clear)));
}

TEST_F(TitleBarTest, MessageButtonOpensTheMessagePage) {
  TdIconButton* button = bar_->messageButton();
  EXPECT_EQ(button->toolTip(), QStringLiteral("消息"));
  EXPECT_EQ(button->currentImage(), state().messageBtn.image);
  click(button);
  EXPECT_EQ(state().pageController.page(), MainState::kMessagePage);
  EXPECT_TRUE(state().messageBtn.isSelected);
  // Redrawn through "message_btn": the selected image, whatever the mouse.
  EXPECT_TRUE(button->info().isSelected);
  EXPECT_TRUE(button->currentImage() == state().messageBtn.selectedImage ||
              button->currentImage() == state().messageBtn.hoverSelectedImage);
}

TEST_F(TitleBarTest, UnreadDotFollowsTheShellOnItsUpdate) {
  QWidget* dot = bar_->unreadDot();
  EXPECT_FALSE(dot->isVisible());
  state().hasUnreadMessage = true;
  EXPECT_FALSE(dot->isVisible());  // only on the shell's update
  logic_->update({main_update::kMessageBtn});
  ASSERT_TRUE(dot->isVisible());
  EXPECT_EQ(dot->geometry(), QRect(20, 8, 8, 8));
  EXPECT_EQ(dot->parentWidget(), bar_->messageButton());
  const QPoint centre = bar_->messageButton()->mapTo(bar_, QPoint(24, 12));
  EXPECT_EQ(pixel(bar_, centre), 0xFFF44336u);

  // A click does not clear it.
  click(bar_->messageButton());
  EXPECT_TRUE(dot->isVisible());
  state().hasUnreadMessage = false;
  logic_->update({main_update::kUnitAsset});
  EXPECT_TRUE(dot->isVisible());
  logic_->update({main_update::kMessageBtn});
  EXPECT_FALSE(dot->isVisible());
}

TEST_F(TitleBarTest, CloseStoresNotRunningBeforeClosingTheWindow) {
  RecordingHost host;
  std::optional<bool> runningAtClose;
  host.atClose = [&] { runningAtClose = SharedPrefs::getBool(PrefKeys::isRunning, true); };
  SharedPrefs::set(PrefKeys::isRunning, true);
  click(bar_->closeButton());
  EXPECT_EQ(host.closes, 1);
  ASSERT_TRUE(runningAtClose.has_value());
  EXPECT_FALSE(*runningAtClose);
  EXPECT_EQ(SharedPrefs::get(PrefKeys::isRunning), std::optional<QVariant>(QVariant(false)));
}

TEST_F(TitleBarTest, WindowButtonsAndTheDragAreaDriveTheWindow) {
  RecordingHost host;
  SharedPrefs::set(PrefKeys::isRunning, true);
  click(bar_->minimizeButton());
  EXPECT_EQ(host.minimizes, 1);
  click(bar_->maximizeButton());
  EXPECT_EQ(host.toggles, 1);
  QTest::mousePress(bar_->dragArea(), Qt::LeftButton, {}, QPoint(300, 20));
  QTest::mouseMove(bar_->dragArea(), QPoint(340, 20));
  QTest::mouseRelease(bar_->dragArea(), Qt::LeftButton, {}, QPoint(340, 20));
  EXPECT_EQ(host.drags, 1);
  QTest::mouseDClick(bar_->dragArea(), Qt::LeftButton, {}, QPoint(300, 20));
  EXPECT_EQ(host.toggles, 2);
  // None of these ends the run.
  EXPECT_EQ(host.closes, 0);
  EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::isRunning, false));
}

TEST_F(TitleBarTest, WindowButtonsUseTheirColourSets) {
  const WindowButtonColors& plain = bar_->minimizeButton()->colors();
  const WindowButtonColors& close = bar_->closeButton()->colors();
  EXPECT_EQ(&plain, &WindowButtonColors::buttonColors());
  EXPECT_EQ(&bar_->maximizeButton()->colors(), &WindowButtonColors::buttonColors());
  EXPECT_EQ(&close, &WindowButtonColors::closeButtonColors());
  // Pressed: the close button turns red with a near-white cross.
  bar_->closeButton()->setDown(true);
  EXPECT_EQ(bar_->closeButton()->currentBackground(), QColor::fromRgba(0xFFB71C1C));
  EXPECT_EQ(bar_->closeButton()->currentIcon(), QColor::fromRgba(0xFFF0F0F0));
  EXPECT_EQ(pixel(bar_->closeButton(), QPoint(2, 2)), 0xFFB71C1Cu);
  bar_->closeButton()->setDown(false);
  bar_->minimizeButton()->setDown(true);
  EXPECT_EQ(pixel(bar_->minimizeButton(), QPoint(2, 2)), 0xFF424242u);
  EXPECT_EQ(bar_->minimizeButton()->currentIcon(), QColor::fromRgba(0xFF9E9E9E));
  bar_->minimizeButton()->setDown(false);
}

}  // namespace
