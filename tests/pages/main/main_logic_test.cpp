// The main shell controller's navigation, keys, connectivity, window size,
// index tickers and life cycle.
#include <QLineEdit>
#include <QKeyEvent>
#include <QTest>

#include "demo_login_rows.h"
#include "main_logic_test_support.h"
#include "platform/dialog_factories.h"
#include "platform/hardware_keyboard.h"
#include "platform/screen_info.h"
#include "platform/window_frame.h"
#include "services/bean/resp_email_login.h"
#include "support/sandbox_http.h"
#include "support/widget_host.h"
#include "utils/socket/mq_socket_manager.h"
#include "widgets/pop_toast_manager.h"

namespace {

using main_testing::MainLogicTest;
using platform::ConnectivityKind;

// Every EventPageViewChange fired while it lives.
struct PageViewEvents {
  // The handler keeps a pointer to this object, so the object must stay where it was created and
  // not be copied.
  PageViewEvents() {
    sub = eventbus().on<EventPageViewChange>([this](const EventPageViewChange& e) { events.append(e); });
  }
  QList<EventPageViewChange> events;
  // Declared after the list and therefore destroyed before it, so the subscription ends while the
  // list still exists.
  Subscription sub;
};

TEST_F(MainLogicTest, ReTappingTheShownPageFiresOneReTapEvent) {
  MainLogic& l = open();
  PageViewEvents seen;
  l.switchTap(0);  // page 0 is shown at the start
  // The fired event reaches its subscribers in this delivery, so the list can be checked only
  // afterwards.
  MainLogicTest::deliver();
  ASSERT_EQ(seen.events.size(), 1);
  EXPECT_TRUE(seen.events[0].isReTap);
  EXPECT_EQ(seen.events[0].page, 0);

  // Cleared so that the second half counts its own event only.
  seen.events.clear();
  l.switchTap(3);
  MainLogicTest::deliver();
  ASSERT_EQ(seen.events.size(), 1);
  EXPECT_FALSE(seen.events[0].isReTap);
  EXPECT_EQ(seen.events[0].page, 3);
  EXPECT_EQ(l.state().selectedIndex(), 3);
}

TEST_F(MainLogicTest, TheMessageButtonShowsPageFiveAndKeepsTheNavigationSelection) {
  MainLogic& l = open();
  int messageRebuilds = 0;
  l.watch(&window_, {main_update::kMessageBtn}, [&] { ++messageRebuilds; });
  l.switchTap(2);
  l.messageBtnClick();
  EXPECT_EQ(l.state().pageController.page(), MainState::kMessagePage);
  EXPECT_TRUE(l.state().messageBtn.isSelected);
  // The shown page and the navigation selection part here: the page is the message page while item
  // 2 stays highlighted.
  EXPECT_EQ(l.state().selectedIndex(), 2);

  // The highlighted item again: back to its page, and no re-tap (5 was shown).
  PageViewEvents seen;
  l.switchTap(2);
  MainLogicTest::deliver();
  EXPECT_EQ(l.state().pageController.page(), 2);
  EXPECT_FALSE(l.state().messageBtn.isSelected);
  // One rebuild when the button became selected and one when leaving the page cleared it. The
  // first switch to page 2 found it unselected and added none.
  EXPECT_EQ(messageRebuilds, 2);
  ASSERT_EQ(seen.events.size(), 1);
  EXPECT_FALSE(seen.events[0].isReTap);
}

TEST_F(MainLogicTest, JumpEventsSwitchThePage) {
  MainLogic& l = open();
  eventbus().fire(EventJumpPageView{4});
  MainLogicTest::deliver();
  EXPECT_EQ(l.state().pageController.page(), 4);
  // Unlike the message button, a jump moves the navigation selection along with the page.
  EXPECT_EQ(l.state().selectedIndex(), 4);
}

TEST_F(MainLogicTest, AnIndexDoubleClickChoosesTheIndexThenOpensTheStockPage) {
  MainLogic& l = open();
  // Both subscriptions write into the same list, which records the order across two event types.
  QStringList order;
  auto chosen = eventbus().on<EventChooseStock>([&](const EventChooseStock& e) {
    EXPECT_TRUE(e.isIndex);
    EXPECT_FALSE(e.onlyWhenEmpty);
    order << QStringLiteral("choose ") + e.stock->innerCode;
  });
  auto jumped = eventbus().on<EventJumpPageView>([&](const EventJumpPageView& e) {
    order << QStringLiteral("jump %1").arg(e.index);
  });
  auto index = std::make_shared<StockInfo>();
  index->innerCode = QStringLiteral("HSI_IDX");
  l.onStockDoubleClick(index);
  MainLogicTest::deliver();
  // The stock is chosen before the page is switched. Comparing the whole list also rules out a
  // second choice or jump.
  EXPECT_EQ(order, (QStringList{"choose HSI_IDX", "jump 2"}));
  EXPECT_EQ(l.state().pageController.page(), 2);
}

// ---- Keys ----------------------------------------------------------------------

class MainKeysTest : public MainLogicTest {
 protected:
  void openDialogs(int n) {
    for (int i = 0; i < n; ++i) {
      auto* dialog = new QWidget;
      dialog->resize(100, 80);
      overlay_->showDialog(dialog);
    }
  }
  // Sends a single key event, which allows a press without its release, or an automatic repeat.
  // QTest::keyClick would send both a press and a release.
  void send(QEvent::Type type, bool autoRepeat = false) {
    QKeyEvent key(type, Qt::Key_F6, Qt::NoModifier, QString(), autoRepeat);
    // sendEvent handles the event before it returns, so a key event on the stack is enough.
    QCoreApplication::sendEvent(&window_, &key);
  }
};

TEST_F(MainKeysTest, F6ClosesAtMostTwoDialogsAndShowsTheWatchlist) {
  struct Case {
    int open, left;
  };
  // With three dialogs open one remains, as a press closes no more than two. With none open the
  // press still switches the page.
  for (const Case c : {Case{2, 0}, Case{3, 1}, Case{0, 0}}) {
    MainLogic& l = open();
    openDialogs(c.open);
    QTest::keyClick(&window_, Qt::Key_F6);
    MainLogicTest::deliver();
    EXPECT_EQ(overlay_->dialogCount(), c.left) << c.open << " open";
    EXPECT_EQ(l.state().pageController.page(), MainState::kOptionalPage);
    // The dialog left over from the case with three must not be counted in the next round.
    overlay_->closeDialogs(overlay_->dialogCount());
    // Drops the shell together with everything else registered, so the next round opens a new one.
    platform::Get::reset();
    // The locator forgot this test's folders and connectivity too.
    roots_.install();
    platform::NetworkMonitor::instance().setBackend(std::make_unique<main_testing::FakeConnectivity>(network_));
  }
}

TEST_F(MainKeysTest, F6DismissesAnOpenPopUpBeforeTheDialogsUnderIt) {
  open();
  openDialogs(2);
  PopToastManager::instance().buildUI(new QWidget, overlay_->topDialog(), 10, 10, 60, 0, 26, 120);
  ASSERT_TRUE(PopToastManager::instance().isShown());
  QTest::keyClick(&window_, Qt::Key_F6);
  MainLogicTest::deliver();
  EXPECT_FALSE(PopToastManager::instance().isShown());
  // Both dialogs are gone as well: dismissing the pop-up does not use up one of the two that a
  // press closes.
  EXPECT_EQ(overlay_->dialogCount(), 0);
}

TEST_F(MainKeysTest, EveryKeyIsBroadcastButOnlyAnF6PressSwitches) {
  MainLogic& l = open();
  int broadcast = 0;
  auto keys = eventbus().on<EventKeyBoard>([&](const EventKeyBoard& e) {
    ASSERT_TRUE(e.event);
    ++broadcast;
  });
  // Neither this event nor the release may switch the page, but both must reach the bus.
  send(QEvent::KeyPress, /*autoRepeat=*/true);
  send(QEvent::KeyRelease);
  MainLogicTest::deliver();
  EXPECT_EQ(broadcast, 2);
  EXPECT_EQ(l.state().pageController.page(), 0) << "a repeat or a release of F6 does not switch";
  // The same key as a plain press, which shows that the page stayed put because of the kind of
  // event and not because of the key.
  send(QEvent::KeyPress);
  MainLogicTest::deliver();
  EXPECT_EQ(l.state().pageController.page(), MainState::kOptionalPage);
}

TEST_F(MainKeysTest, TheHandlerLeavesKeysToTheFocusedField) {
  open();
  QLineEdit field(&window_);
  field.show();
  field.setFocus();
  // The shell's handler sees these keys too. The text arrives complete only if the handler does
  // not consume them.
  QTest::keyClicks(&field, QStringLiteral("00700"));
  EXPECT_EQ(field.text(), "00700");
}

TEST_F(MainKeysTest, LogoutAndLoginLeaveExactlyOneKeyHandler) {
  platform::HardwareKeyboard& keyboard = platform::HardwareKeyboard::instance();
  // Other handlers may already be registered, so the count is compared with this one and not with
  // zero.
  const int before = keyboard.handlerCount();
  for (int i = 0; i < 3; ++i) {
    open();
    EXPECT_EQ(keyboard.handlerCount(), before + 1);
    // Removing the shell must take its handler along. One left behind would show as a count that
    // grows with each round.
    platform::Get::remove<MainLogic>();
    EXPECT_EQ(keyboard.handlerCount(), before);
  }
}

// ---- Connectivity -----------------------------------------------------------------

TEST_F(MainLogicTest, EachConnectivityTransitionClosesOrReopensTheSocketsOnce) {
  MainLogic& l = open();
  int networkRebuilds = 0;
  l.watch(&window_, {main_update::kNetwork}, [&] { ++networkRebuilds; });
  EXPECT_EQ(l.state().networkStatusBtn.value, "networkConnected");
  EXPECT_EQ(sockets_.reconnectTrade, 0) << "the login left the sockets up";

  network_->changed({ConnectivityKind::None});
  // The same report again is no transition: the sockets are closed once, not twice.
  network_->changed({ConnectivityKind::None});
  EXPECT_EQ(sockets_.closeTrade, 1);
  EXPECT_EQ(sockets_.disconnectMarket, 1);
  EXPECT_EQ(l.state().networkStatusBtn.value, "networkError");

  network_->changed({ConnectivityKind::Ethernet});
  // From one kind of connection to another the network was never gone, so no second reconnect
  // follows.
  network_->changed({ConnectivityKind::Wifi});
  EXPECT_EQ(sockets_.reconnectTrade, 1);
  EXPECT_EQ(sockets_.reconnectMarket, 1);
  EXPECT_EQ(l.state().networkStatusBtn.value, "networkConnected");
  // One rebuild for each of the four reports. The repeated ones redraw the button too, though they
  // leave the sockets alone.
  EXPECT_EQ(networkRebuilds, 4);
  // The market-data socket goes first each way.
  EXPECT_EQ(sockets_.order,
            (QStringList{"disconnectMarket", "closeTrade", "reconnectMarket", "reconnectTrade"}));
}

TEST_F(MainLogicTest, WithoutSocketControlTransitionsStillShowAndCount) {
  // Removed before the shell opens, so the shell runs without any socket control from the start.
  platform::Get::remove<SocketControl>();
  MainLogic& l = open();
  network_->changed({ConnectivityKind::None});
  EXPECT_EQ(l.state().networkStatusBtn.value, "networkError");
  // The reconnect flag goes down with the network and comes up with it, even though there is no
  // socket to act on.
  EXPECT_FALSE(l.state().reconnect);
  network_->changed({ConnectivityKind::Wifi});
  EXPECT_EQ(l.state().networkStatusBtn.value, "networkConnected");
  EXPECT_TRUE(l.state().reconnect);
}

// The trading account logs in after the shell opened (so its loads ask no
// server): from then on the sockets are meant to be up.
void logTradingAccountIn() {
  // A failed ASSERT inside the helper leaves only the helper. The macro turns it into a stop here
  // as well.
  ASSERT_NO_FATAL_FAILURE(main_testing::storeDemoLoginRows("tok-links", true));
  ASSERT_TRUE(DBManager::getInstance().isStockLogin());
}

TEST_F(MainLogicTest, ASocketDownWhileLoggedInShowsTheNetworkErrorUntilBothAreUpAndTheNetworkIsThere) {
  MainLogic& l = open();
  int networkRebuilds = 0;
  l.watch(&window_, {main_update::kNetwork}, [&] { ++networkRebuilds; });
  // Reads the value anew on each call, so every check below sees the current state.
  const auto shown = [&] { return l.state().networkStatusBtn.value; };

  // Before the trading login no socket is meant to be up.
  fakeSockets_->setLinks(false, false);
  EXPECT_EQ(shown(), "networkConnected");
  EXPECT_EQ(networkRebuilds, 0);

  logTradingAccountIn();
  // The first argument is the trade link, the second the market-data link. One of them down is
  // enough for the error.
  fakeSockets_->setLinks(true, false);
  EXPECT_EQ(shown(), "networkError");
  fakeSockets_->setLinks(false, true);  // still one down: nothing new to show
  // A link change rebuilds only when the shown value changes, unlike the connectivity reports,
  // which rebuild each time.
  EXPECT_EQ(networkRebuilds, 1);
  fakeSockets_->setLinks(true, true);
  EXPECT_EQ(shown(), "networkConnected");
  EXPECT_EQ(networkRebuilds, 2);

  // The network goes and comes back while the trade socket is down: the
  // error stays until the socket is up again.
  fakeSockets_->setLinks(false, true);
  network_->changed({ConnectivityKind::None});
  network_->changed({ConnectivityKind::Wifi});
  // The network is back, but the trade link is still down, and either one missing keeps the error.
  EXPECT_EQ(shown(), "networkError");
  fakeSockets_->setLinks(true, true);
  EXPECT_EQ(shown(), "networkConnected");

  // Both up without a network is still no network.
  network_->changed({ConnectivityKind::None});
  fakeSockets_->setLinks(true, true);
  EXPECT_EQ(shown(), "networkError");

  // The sockets were only closed and reopened by the network's transitions.
  EXPECT_EQ(sockets_.order, (QStringList{"disconnectMarket", "closeTrade", "reconnectMarket", "reconnectTrade",
                                         "disconnectMarket", "closeTrade"}));
}

TEST_F(MainLogicTest, AfterClosingTheShellFollowsNoLinkChange) {
  MainLogic& l = open();
  logTradingAccountIn();
  // Closing leaves the object itself alive, so its state can still be read afterwards.
  l.onClose();
  // While logged in, this would show the network error if the shell were still listening.
  fakeSockets_->setLinks(false, false);
  EXPECT_EQ(l.state().networkStatusBtn.value, "networkConnected");
}

// The market-data socket asks the open shell whether a subscribed market
// trades, to tell a dead line from a quiet market.
TEST_F(MainLogicTest, TheShellLendsTheMarketSocketItsTradingSessionsWhileItIsOpen) {
  MQSocketManager& socket = MQSocketManager::getInstance();
  MainLogic& l = open();
  // The gate is a callable that may be empty, so this checks that one is set. Calling an empty one
  // would fail.
  ASSERT_TRUE(socket.sessionGate());
  EXPECT_FALSE(socket.sessionGate()({QStringLiteral("000001_XSHG")})) << "no hours known yet";
  l.onClose();
  EXPECT_FALSE(socket.sessionGate());

  // A shell gone without closing leaves a gate that finds nothing open.
  auto gone = std::make_unique<MainLogic>(splash_);
  // Built directly and not through open(), so that the test can destroy it without onClose()
  // having run.
  gone->onInit();
  ASSERT_TRUE(socket.sessionGate());
  gone.reset();
  // The gate outlives the shell here. It must answer false without reaching into the destroyed
  // object.
  EXPECT_FALSE(socket.sessionGate()({QStringLiteral("000001_XSHG")}));
}

TEST_F(MainLogicTest, NoConnectivityBackendLeavesTheConnectedStateAndLaterChangesStillCount) {
  // No reading at all is different from a reading of None: the shell takes it as connected and
  // leaves the sockets alone.
  network_->current.reset();
  MainLogic& l = open();
  EXPECT_EQ(l.state().networkStatusBtn.value, "networkConnected");
  EXPECT_EQ(sockets_.closeTrade + sockets_.reconnectTrade, 0);
  network_->changed({ConnectivityKind::None});
  EXPECT_EQ(sockets_.closeTrade, 1);
}

TEST_F(MainLogicTest, NoConnectionAtStartClosesTheSockets) {
  // A real reading that says there is no network. It counts as a transition already when the shell
  // opens, so the sockets are closed without any later report.
  network_->current = platform::ConnectivityKinds{ConnectivityKind::None};
  MainLogic& l = open();
  EXPECT_EQ(sockets_.closeTrade, 1);
  EXPECT_EQ(l.state().networkStatusBtn.value, "networkError");
}

TEST_F(MainLogicTest, ALanguageChangeShowsTheConnectedButtonUntilTheNextChange) {
  MainLogic& l = open();
  network_->changed({ConnectivityKind::None});
  eventbus().fire(EventLanguage{});
  MainLogicTest::deliver();
  EXPECT_EQ(l.state().networkStatusBtn.value, "networkConnected");
}

// ---- Dialogs of other parts -------------------------------------------------------

TEST_F(MainLogicTest, TheSettingsDialogOpensOnlyWhenTheTerminalRegisteredOne) {
  MainLogic& l = open();
  l.setting();
  EXPECT_EQ(overlay_->dialogCount(), 0) << "no dialog factories";

  platform::DialogFactories& dialogs = platform::Get::put<platform::DialogFactories>();
  // A dialog under another name must not be opened in place of the settings.
  dialogs.set(MainLogic::kQuickOrderDialog, [] { return new QWidget; });
  l.setting();
  EXPECT_EQ(overlay_->dialogCount(), 0) << "none under the settings name";

  int built = 0;
  dialogs.set(MainLogic::kSettingDialog, [&] {
    ++built;
    auto* dialog = new QWidget;
    dialog->resize(200, 100);
    return dialog;
  });
  l.setting();
  // The builder runs once per opening, and the two earlier attempts ran nothing.
  EXPECT_EQ(built, 1);
  ASSERT_EQ(overlay_->dialogCount(), 1);
  // The default barrier: a click beside the dialog closes it.
  QWidget* barrier = overlay_->childAt(QPoint(2, 2));
  ASSERT_NE(barrier, nullptr);
  QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(2, 2));
  // The dialog need not be gone when the click returns, so its closing is waited for.
  EXPECT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
}

// ---- Window size ----------------------------------------------------------------

TEST(MainWindowSize, FromThePrimaryDisplay) {
  struct Case {
    // Empty stands for a failed query. A display without a scale gets the same fallback of 1366 x
    // 800.
    std::optional<platform::DisplayInfo> display;
    double width, height;
  };
  // For 1920 x 1080 at scale 1 the expected size is 1920 x 0.88 = 1689.6 by 1080 x 0.926 =
  // 1000.08. At scale 1.5 the width share is larger: 1280 x 0.95 = 1216, while the height keeps
  // its share with 720 x 0.926 = 666.72.
  const Case cases[] = {
      {platform::DisplayInfo{1920, 1080, 1.0}, 1689.6, 1000.08},
      {platform::DisplayInfo{1280, 720, 1.5}, 1216, 666.72},
      {platform::DisplayInfo{3840, 2160, 1.0}, 2880, 1540},
      {platform::DisplayInfo{1366, 768, 1.0}, 1366, 720},
      {platform::DisplayInfo{1365, 2000, 1.0}, 1366, 720},    // w x s within 2 of 1366
      {platform::DisplayInfo{910.8, 512, 1.5}, 1366, 720},    // 1366.2 at scale 1.5
      {platform::DisplayInfo{1364, 768, 1.0}, 1200.32, 711.168},  // exactly 2 away: the formula
      {platform::DisplayInfo{1920, 1080, std::nullopt}, 1366, 800},
      {std::nullopt, 1366, 800},
  };
  // The display as a test gives it, put in place of the system's.
  struct GivenScreen : platform::ScreenInfo {
    // One registered screen serves all rows through this pointer. It has to be set before the size
    // is asked for, as display() dereferences it.
    const Case* current = nullptr;
    std::optional<platform::DisplayInfo> display(QString* error) const override {
      if (!current->display) *error = QStringLiteral("no screen");
      return current->display;
    }
  };
  // put() returns the base type. The cast back is valid because the object just registered is a
  // GivenScreen.
  auto& screen = static_cast<GivenScreen&>(platform::Get::put<platform::ScreenInfo>(std::unique_ptr<platform::ScreenInfo>(new GivenScreen())));
  for (const Case& c : cases) {
    screen.current = &c;
    const QSizeF size = MainLogic::mainWindowSize();
    const QString what = c.display ? QStringLiteral("%1x%2").arg(c.display->width).arg(c.display->height)
                                   : QStringLiteral("failed query");
    // Compared with a small tolerance, since products such as 1920 x 0.88 are not exact in binary.
    EXPECT_NEAR(size.width(), c.width, 1e-9) << what.toStdString();
    EXPECT_NEAR(size.height(), c.height, 1e-9) << what.toStdString();
  }
  // The registration would outlast this test, while its pointer refers to the local table of
  // cases.
  platform::Get::remove<platform::ScreenInfo>();
}

// After the sign-in the window grows from where the login left it; one that
// would then reach past the available area of its screen is moved just far
// enough to fit, one that fits stays put (it is never centred again).
TEST(MainWindowPlacement, TheGrownWindowIsMovedOnlyAsFarAsItTakesToFitItsScreen) {
  struct Case {
    const char* what;
    QPoint at;
    // The part of the screen a window may use. Empty means that no screen could be asked, and then
    // the window is not moved.
    std::optional<QRect> area;
    QPoint expected;
  };
  // A 1920 x 1080 display gives 1690 x 1000.
  const Case cases[] = {
      {"fits: stays", {10, 10}, QRect(0, 0, 1920, 1040), {10, 10}},
      {"fits to the pixel: stays", {230, 40}, QRect(0, 0, 1920, 1040), {230, 40}},
      {"past the right and the bottom: back just inside", {500, 300}, QRect(0, 0, 1920, 1040), {230, 40}},
      {"past the bottom only: only raised", {100, 200}, QRect(0, 0, 1920, 1040), {100, 40}},
      {"under a task bar at the left and top", {0, 0}, QRect(60, 30, 1860, 1050), {60, 30}},
      {"on a second screen at the right", {2500, 100}, QRect(1920, 0, 1920, 1040), {2150, 40}},
      {"larger than the area: at its top-left corner", {100, 100}, QRect(0, 0, 1600, 900), {0, 0}},
      {"no screen to ask: stays", {500, 300}, std::nullopt, {500, 300}},
  };
  struct GivenScreen : platform::ScreenInfo {
    const Case* current = nullptr;
    // Mutable because availableArea() is const and still has to record the point it was asked
    // about.
    mutable std::optional<QPoint> askedAt;
    std::optional<platform::DisplayInfo> display(QString*) const override {
      return platform::DisplayInfo{1920, 1080, 1.0};
    }
    std::optional<QRect> availableArea(QPoint point) const override {
      askedAt = point;
      return current->area;
    }
  };
  auto& screen = static_cast<GivenScreen&>(
      platform::Get::put<platform::ScreenInfo>(std::unique_ptr<platform::ScreenInfo>(new GivenScreen())));
  for (const Case& c : cases) {
    screen.current = &c;
    // Cleared for each row, so a point recorded by an earlier row cannot satisfy the check.
    screen.askedAt.reset();
    testing_support::WidgetHost host;
    host.window.setGeometry(QRect(c.at, QSize(900, 600)));  // as the login left it
    MainLogic::applyWindowSize();
    EXPECT_EQ(host.window.size(), QSize(1690, 1000)) << c.what;
    EXPECT_EQ(host.window.frameGeometry().topLeft(), c.expected) << c.what;
    // The screen is looked up by the corner from before the move, so the window stays on the
    // screen where the login left it.
    EXPECT_EQ(screen.askedAt, std::optional<QPoint>(c.at)) << c.what << ": the screen under its top-left corner";
    EXPECT_TRUE(host.window.isVisible()) << c.what;
  }
  platform::Get::remove<platform::ScreenInfo>();
}

// ---- Index tickers and unread dot ------------------------------------------------------

TEST_F(MainLogicTest, IndexTickersFollowPushedPricesAndIgnoreUnchangedOnes) {
  auto index = std::make_shared<StockInfo>();
  index->innerCode = QStringLiteral("HSI_IDX");
  index->lastPrice = 100.0;
  splash_.stockIndexListMaps.putIfAbsent(index);
  MainLogic& l = open();
  // The same record sits in the map and in the ticker list, so the test can read the new figures
  // through its own pointer.
  l.state().indexInfos = {index};
  int general = 0;
  // Watching without any ids catches the general updates, which is how a ticker change is
  // announced.
  l.watch(&window_, {}, [&] { ++general; });

  // The rise figures differ from the record here, but the last price alone decides whether
  // anything is updated.
  eventbus().fire(EventMarket{quote("HSI_IDX", 100.0, 1, 1)});  // unchanged last price
  MainLogicTest::deliver();
  EXPECT_EQ(general, 0);

  eventbus().fire(EventMarket{quote("HSI_IDX", 101.5, 1.5, 1.5)});
  MainLogicTest::deliver();
  EXPECT_EQ(general, 1);
  EXPECT_DOUBLE_EQ(index->lastPrice.toDouble(), 101.5);
  EXPECT_DOUBLE_EQ(index->riseNum.toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(index->risePercent.toDouble(), 1.5);
}

TEST_F(MainLogicTest, ANoticePushSetsTheUnreadDot) {
  MainLogic& l = open();
  int rebuilds = 0;
  l.watch(&window_, {main_update::kMessageBtn}, [&] { ++rebuilds; });
  eventbus().fire(EventMessageRefresh{});
  MainLogicTest::deliver();
  EXPECT_TRUE(l.state().hasUnreadMessage);
  EXPECT_EQ(rebuilds, 1);
}

TEST_F(MainLogicTest, OpeningMarksTheRunAsRunningAndWithoutAStockLoginAsksForDelayedQuotes) {
  // Stored as false first, so the true read below can only come from opening the shell.
  SharedPrefs::set(QStringLiteral("isRunning"), false);
  MainLogic& l = open();
  EXPECT_TRUE(SharedPrefs::getBool(QStringLiteral("isRunning")));
  EXPECT_TRUE(SharedPrefs::getBool(QStringLiteral("is_delay_market")));
  EXPECT_EQ(l.state().loginType, MainState::kNoStockAccount);
  EXPECT_TRUE(l.state().reconnect);
}

TEST_F(MainLogicTest, SearchTextAndFocusAreMirroredIntoTheObservables) {
  MainLogic& l = open();
  // The test changes only the text controller and the focus node, never the observables, so each
  // check shows that a change was passed on.
  l.state().searchController->setText(QStringLiteral("00"));
  EXPECT_TRUE(l.state().searchHasText());
  l.state().searchFocusNode.setHasFocus(true);
  EXPECT_TRUE(l.state().searchHasFocus());
  l.state().searchController->clear();
  // Clearing the text must be passed on as well, not only the first entry.
  EXPECT_FALSE(l.state().searchHasText());
}

}  // namespace
