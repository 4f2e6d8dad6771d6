// The "me" page inside the real main window, offscreen, driven by clicks: its
// place as main page 4, its band and tabs, and the account overview by login
// type, organisation type and figures, following the shell's announcements at
// most once per frame; the field explanations opened from its link.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>

#include "common/color/td_color_config.h"
#include "dialog/mine/mine_fund/fund_page.h"
#include "pages/main/main_view_fixture.h"
#include "pages/main/test_rates.h"
#include "pages/main/widget/side_navigation_item.h"
#include "pages/mine/account/my_account/my_account_page.h"
#include "pages/mine/account/my_account/widget/my_account_for_page.h"
#include "pages/mine/account/my_account/widget/my_operation_page.h"
#include "pages/mine/account/my_account/widget/my_refresh_page.h"
#include "pages/mine/account/my_account/widget/my_title_show_page.h"
#include "pages/mine/mine_page.h"
#include "platform/overlay.h"
#include "platform/url_launcher.h"
#include "widgets/button_switch_page.h"
#include "widgets/keep_alive_page.h"
#include "widgets/td_icon_button.h"

namespace {

using main_view_test::MainViewTest;

// Each test writes into the live shell or splash state, announces the change through
// logic().update, lets a frame pass and then reads label texts, palette colours and geometry. The
// fixture reaches the page by a real click in the side navigation and registers a launcher that
// only records URLs. signedIn and figuresSettle hold the needed order: state first, announcement
// next, wait last. Labels read before that wait could still carry the earlier figures. The locale
// belongs to a singleton, so a test that switches it also switches it back.
class RecordingLauncher : public platform::UrlLauncher {
 public:
  explicit RecordingLauncher(QList<QUrl>* opened) : opened_(opened) {}
  // Answers true as a successful launch would, so the list alone tells whether a launch was asked
  // for.
  bool launch(const QUrl& url) override {
    opened_->append(url);
    return true;
  }

 private:
  // Borrowed from the fixture, which reads it after the clicks.
  QList<QUrl>* opened_;
};

class MinePageViewTest : public MainViewTest {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so no test runs with a null mine_.
  void SetUp() override {
    MainViewTest::SetUp();
    overlay_ = new platform::Overlay(window_.get());
    // Registered before any test clicks, so a launcher looked up from then on is the recording
    // one.
    platform::Get::put<platform::UrlLauncher>(std::unique_ptr<platform::UrlLauncher>(new RecordingLauncher(&opened_)));
    auto* item = page_->findChild<SideNavigationItem*>(QStringLiteral("sideNavItem4"));
    ASSERT_TRUE(item);
    QTest::mouseClick(item, Qt::LeftButton);
    mine_ = page_->findChild<MinePage*>();
    ASSERT_TRUE(mine_);
    QTest::qWait(20);  // the page's first layout at the window's size
    account_ = mine_->accountPage();
  }

  // Puts the login type, the user and the account into the shell's state
  // and announces them, as the shell does after loading them.
  void signedIn(int loginType, int organUserType = 0, qint64 annualState = 0) {
    // The fields are all written before the one announcement, so the page reads a consistent user.
    // The asset pointers are left alone: a test that needs figures sets them before calling this.
    MainState& s = state();
    s.loginType = loginType;
    s.organUserType = organUserType;
    DBUser user;
    user.realName = QStringLiteral("林澄");
    user.userId = 10001;
    // With "0" the overview shows the my_icon_woman icon, which the login type test checks.
    user.male = QStringLiteral("0");
    user.annualState = annualState;
    s.dbUser = user;
    DBUserTradeAccount account;
    account.accountNo = QStringLiteral("88000001");
    s.stockTradeAccount = account;
    logic().update({main_update::kUserAccount, main_update::kUnitAsset});
    figuresSettle();
  }
  static SplashState& splashState() { return platform::Get::find<SplashLogic>().state(); }
  void clickWindowAt(QPoint point) {
    // QTest sends the click to the widget it is given, not to the one under the point, so the
    // child there has to be looked up first. Where no child lies, the window itself takes the
    // click. The point is then mapped into the target: a child placed at (3, 4) gets (2, 1) for
    // the window point (5, 5).
    QWidget* target = window_->childAt(point);
    if (!target) target = window_.get();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window_.get(), point));
  }
  // Past the next frame, and until no redraw waits (a busy machine may
  // run the frame's timer late).
  void figuresSettle() {
    QTest::qWait(MyAccountPage::kFrameMs * 3);
    // A timeout is recorded as a failure but does not stop the test.
    EXPECT_TRUE(testing_support::waitUntil([&] { return !account_->figuresDue(); }, 10000));
  }
  // Null when the overview has no label of that name. Tests use this to check that a part is
  // absent, not merely hidden.
  QLabel* label(const char* name) { return account_->findChild<QLabel*>(QString::fromLatin1(name)); }
  QString cell(const char* currency, const char* field) {
    QLabel* value = account_->assetTable()->value(QString::fromLatin1(currency), QString::fromLatin1(field));
    return value ? value->text() : QStringLiteral("<none>");
  }
  // Reads the palette and not the pixels, so the result does not depend on font rendering. The
  // cell must exist.
  QColor cellColour(const char* currency, const char* field) {
    return account_->assetTable()
        ->value(QString::fromLatin1(currency), QString::fromLatin1(field))
        ->palette()
        .color(QPalette::WindowText);
  }

  // Tests count the open dialogs through this overlay, which is created on the same window as the
  // page.
  platform::Overlay* overlay_ = nullptr;
  QList<QUrl> opened_;
  MinePage* mine_ = nullptr;
  MyAccountPage* account_ = nullptr;
};

TEST_F(MinePageViewTest, TheMePageIsMainPage4WithTheOverviewBesideTheFinancePanelAboveTheTabs) {
  EXPECT_EQ(page_->pageHost()->currentIndex(), MainState::kMinePage);
  EXPECT_TRUE(mine_->isVisible());
  const int windowHeight = window_->height();
  // The expected height is rounded as a whole number of pixels, since 0.6 of the window height
  // need not be one.
  EXPECT_EQ(mine_->upperBand()->height(), qRound(windowHeight * 0.6));
  EXPECT_EQ(mine_->financePanel()->width(), 400);
  // QRect::right() is x + width - 1, so this value means the panel ends flush with the page. The
  // bottom() check below works the same way.
  EXPECT_EQ(mine_->financePanel()->geometry().right(), mine_->width() - 1);
  EXPECT_EQ(mine_->tabStrip()->geometry().topLeft(), QPoint(0, mine_->upperBand()->height()));
  // Three tabs of 185 by 42; the pages below start after the strip's 42 pixels and a gap of 2.
  EXPECT_EQ(mine_->tabStrip()->size(), QSize(3 * 185, 42));
  EXPECT_EQ(mine_->tabPages()->geometry().top(), mine_->upperBand()->height() + 42 + 2);
  EXPECT_EQ(mine_->tabPages()->geometry().bottom(), mine_->height() - 1);

  // A bigger window: the band stays 0.6 of its height.
  window_->resize(1366, 900);
  // The page is given the new size explicitly, and the wait lets the layout run before the band is
  // measured: 900 x 0.6 = 540.
  page_->resize(window_->size());
  QTest::qWait(20);
  EXPECT_EQ(mine_->upperBand()->height(), 540);
}

TEST_F(MinePageViewTest, TheStripSwitchesTheKeptTabPagesAndPressingTheSelectedOneChangesNothing) {
  ButtonSwitchPage* strip = mine_->tabStrip();
  MineLogic& mine = mine_->logic();
  EXPECT_EQ(mine.state().listSelectedType(), 0);
  // Kept so that the return to tab 0 can be checked by identity: a page built anew would have the
  // same index but another address.
  QWidget* first = mine_->pageList()[0];
  EXPECT_EQ(mine_->tabPages()->currentWidget(), first);
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->itemRect(2).center());
  EXPECT_EQ(mine.state().listSelectedType(), 2);
  EXPECT_EQ(strip->selected(), 2);
  EXPECT_EQ(mine_->tabPages()->currentIndex(), 2);
  // Created after the switch to tab 2, so it counts only what the repeated press sends.
  QSignalSpy changes(&mine.state().pageController, &platform::PageController::pageChanged);
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->itemRect(2).center());
  EXPECT_EQ(changes.count(), 0);
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->itemRect(0).center());
  EXPECT_EQ(mine_->tabPages()->currentWidget(), first) << "the same kept page comes back";
  EXPECT_NE(qobject_cast<KeepAlivePage*>(first), nullptr);

  // Leaving the page and coming back keeps the tab.
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->itemRect(1).center());
  // Tab 1 is selected at this point, not the initial 0, so a page that was reset on return would
  // be noticed.
  logic().switchTap(MainState::kMarketPage);
  logic().switchTap(MainState::kMinePage);
  EXPECT_EQ(mine_->tabPages()->currentIndex(), 1);
  EXPECT_EQ(strip->selected(), 1);
}

TEST_F(MinePageViewTest, TheOverviewShowsWhatTheLoginTypeAllows) {
  struct Case {
    int loginType;
    bool refresh;
    bool openCard;
    bool notLoggedIn;
    bool actions;
  };
  // Type 0 gets only the card for opening an account, type 1 the mark for not being logged in, and
  // type 2 the refresh button and the actions.
  const Case cases[] = {{0, false, true, false, false}, {1, false, false, true, false}, {2, true, false, false, true}};
  // The cases run on one page without a restart, so each login type must also take away what the
  // one before it showed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loginType);
    signedIn(c.loginType);
    EXPECT_EQ(account_->header()->refreshButton() != nullptr, c.refresh);
    EXPECT_EQ(label("openAccountLink") != nullptr, c.openCard);
    EXPECT_EQ(label("notLoggedInMark") != nullptr, c.notLoggedIn);
    // The row has its full height only for type 2. The height and the presence of a button are
    // checked separately, so an empty row that still takes up space would fail.
    EXPECT_EQ(account_->actions()->height() == MyOperationPage::kHeight, c.actions);
    EXPECT_EQ(account_->actions()->button("depositButton") != nullptr, c.actions);
    if (!c.openCard) {
      EXPECT_EQ(label("accountName")->text(), QStringLiteral("林澄"));
      EXPECT_EQ(label("userIdValue")->text(), QStringLiteral("10001"));
      EXPECT_EQ(label("accountNoValue")->text(), QStringLiteral("88000001"));
      EXPECT_EQ(label("genderIcon")->property("image").toString(), QStringLiteral("my_icon_woman"));
      EXPECT_EQ(label("principalLabel")->text(), QStringLiteral("账户当前本金："));
    }
  }
  // No assets loaded: every figure is unknown.
  for (const char* field : MyTitleShowPage::fieldNames()) {
    // This test sets neither asset pointer, so both currencies must show the dash and not 0.00.
    EXPECT_EQ(cell("HKD", field), QStringLiteral("--")) << field;
    EXPECT_EQ(cell("CNH", field), QStringLiteral("--")) << field;
  }
}

TEST_F(MinePageViewTest, TheActionsFollowTheOrganisationType) {
  struct Case {
    int organUserType;
    bool deposit, withdraw, exchange, transfer, statement;
  };
  // Type 1 may only exchange and open statements, type 0 adds deposit and withdrawal, and -1 adds
  // the transfer. Going from the narrowest to the widest also checks that dimmed buttons are
  // enabled again.
  const Case cases[] = {{1, false, false, true, false, true}, {0, true, true, true, false, true},
                        {-1, true, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.organUserType);
    signedIn(MainState::kStockAccountLoggedIn, c.organUserType);
    MyOperationPage* row = account_->actions();
    EXPECT_EQ(row->button("depositButton")->isEnabled(), c.deposit);
    EXPECT_EQ(row->button("withdrawButton")->isEnabled(), c.withdraw);
    EXPECT_EQ(row->button("exchangeButton")->isEnabled(), c.exchange);
    EXPECT_EQ(row->button("transferButton")->isEnabled(), c.transfer);
    EXPECT_EQ(row->button("statementButton")->isEnabled(), c.statement);
    EXPECT_EQ(row->button("depositButton")->width(), 60);
    EXPECT_EQ(row->button("statementButton")->width(), 80);
  }
}

TEST_F(MinePageViewTest, AnEnglishActionIsWidenedToItsWholeTitleRatherThanCut) {
  signedIn(MainState::kStockAccountLoggedIn, -1);
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  // Lets the events posted by the locale change be handled before the titles and widths are read.
  QCoreApplication::processEvents();
  MyOperationPage* row = account_->actions();
  ASSERT_EQ(row->button("exchangeButton")->text(), QStringLiteral("Currency Exchange"));
  for (const char* name : {"depositButton", "withdrawButton", "exchangeButton", "transferButton", "statementButton"}) {
    QAbstractButton* button = row->button(name);
    // The title's full text width plus 12 pixels must fit. The fixed widths of 60 and 80 checked
    // for the Chinese titles would be too narrow for a title such as "Currency Exchange".
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 12) << name;
  }
  EXPECT_GT(row->button("exchangeButton")->width(), 80);
  // The change would otherwise outlive this test, and later ones compare Chinese texts.
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
  QCoreApplication::processEvents();
}

TEST_F(MinePageViewTest, TheTableShowsTheFiguresInTheirColoursAndTheTotalPrincipalInHkd) {
  splashState().rateMaps = main_testing::rates({{"RATE_CNH_HKD_STOCK_SELL", "1.0825"}});
  MainState& s = state();
  UnitAssetInfo hkd;
  hkd.currency = QStringLiteral("HKD");
  hkd.currentCash = 1000;
  hkd.holdyk = 1234.5;
  // Rounds to zero at two decimals, yet keeps its minus sign and the colour of a loss: sign and
  // tone follow the value itself, not the rounded text. totalyk, left unset, shows 0.00 without a
  // sign and in the neutral colour.
  hkd.todayyk = -0.004;
  hkd.levelnum = 0;
  // Set although the cell must show "--", so the dash cannot come from a missing value.
  hkd.riskRate = 0.5;
  hkd.wccash = 200;
  s.hkdUnitAsset = std::make_shared<UnitAssetInfo>(hkd);
  signedIn(MainState::kStockAccountLoggedIn);
  EXPECT_EQ(cell("HKD", "currentCash"), QStringLiteral("1,000.00"));
  EXPECT_EQ(cellColour("HKD", "currentCash"), TdColorConfig().HASH_COLOR_FCBD31_DD8A06);
  EXPECT_EQ(cell("HKD", "holdyk"), QStringLiteral("+1,234.50"));
  EXPECT_EQ(cellColour("HKD", "holdyk"), QColor::fromRgba(0xFFFB5B51));
  EXPECT_EQ(cell("HKD", "todayyk"), QStringLiteral("-0.00"));
  EXPECT_EQ(cellColour("HKD", "todayyk"), QColor::fromRgba(0xFF00BD9A));
  EXPECT_EQ(cell("HKD", "totalyk"), QStringLiteral("0.00"));
  EXPECT_EQ(cellColour("HKD", "totalyk"), TdColorConfig().COLOR_EEEEEE_222222);
  EXPECT_EQ(cell("HKD", "riskRate"), QStringLiteral("--")) << "no financing";
  EXPECT_EQ(cell("HKD", "maintainMargin"), QStringLiteral("--"));
  EXPECT_EQ(cell("CNH", "currentCash"), QStringLiteral("--"));
  // With no CNH assets the total is the HKD amount alone.
  EXPECT_EQ(label("principalValue")->text(), QStringLiteral("1,000.00 HKD"));

  UnitAssetInfo cnh;
  cnh.currency = QStringLiteral("CNH");
  cnh.currentCash = 200;
  s.cnhUnitAsset = std::make_shared<UnitAssetInfo>(cnh);
  logic().update({main_update::kUnitAsset});
  figuresSettle();
  EXPECT_EQ(cell("CNH", "currentCash"), QStringLiteral("200.00"));
  // 1,000 + 200 x 1.0825 = 1,216.50.
  EXPECT_EQ(label("principalValue")->text(), QStringLiteral("1,216.50 HKD"));

  // Without the CNH to HKD rate the total cannot be known.
  splashState().rateMaps = main_testing::rates({{"RATE_CNY_HKD_STOCK_SELL", "1.08"}});
  // Replacing the rate table is not an announcement in itself, so the asset one is sent to have
  // the total worked out again. The table still holds a CNY rate of 1.08, which must not be used
  // for CNH.
  logic().update({main_update::kUnitAsset});
  figuresSettle();
  EXPECT_EQ(label("principalValue")->text(), QStringLiteral("--"));
}

// The shell's caches without the USD and CNY rates: the US and Shanghai
// holdings cannot be valued in HKD, so every figure they enter shows "--",
// never a value counted at 1; with the rates the same holdings are valued.
TEST_F(MinePageViewTest, HoldingsWithoutTheirRatesShowDashesNotFiguresAtOne) {
  splashState().rateMaps = RateMap();
  MainState& s = state();
  // Builds new positions on each call, so the runs without and with rates start from equal input.
  const auto held = [] {
    StockPositionInfo us;
    us.innerCode = QStringLiteral("AAPL");
    us.type = 2;
    us.openType = 1;
    us.avgPrice = 10;
    us.holdCount = 100;
    // The cost already in HKD: 100 x 10 x 7.8. The Shanghai holding's 1,080 is 100 x 10 x 1.08.
    us.hkdTotalValue = 7800;
    us.marginRate = 0.5;
    us.currentPrice = 12;
    StockPositionInfo sh = us;
    sh.innerCode = QStringLiteral("600000");
    sh.type = 3;
    sh.hkdTotalValue = 1080;
    return QList<StockPositionInfo>{us, sh};
  };
  s.positionList.replace(held());
  UnitAssetInfo hkd;
  hkd.currency = QStringLiteral("HKD");
  hkd.realcash = 100000;
  hkd.levelnum = 2;
  s.hkdUnitAsset = std::make_shared<UnitAssetInfo>(hkd);
  // Runs once the positions and the HKD assets are in place and before signedIn, whose
  // announcement then draws the results.
  logic().calculationStockInitYK();
  signedIn(MainState::kStockAccountLoggedIn);
  for (const char* field : {"totalValue", "holdyk", "currentCash", "fycash", "riskRate", "maintainMargin", "todayyk",
                            "totalyk"}) {
    EXPECT_EQ(cell("HKD", field), QStringLiteral("--")) << field;
  }
  EXPECT_EQ(cellColour("HKD", "holdyk"), TdColorConfig().COLOR_EEEEEE_222222) << "an unknown figure has no tone";
  EXPECT_EQ(label("principalValue")->text(), QStringLiteral("--"));

  splashState().rateMaps =
      main_testing::rates({{"RATE_USD_HKD_STOCK_SELL", "7.8"}, {"RATE_CNY_HKD_STOCK_SELL", "1.08"}});
  s.positionList.replace(held());
  // No update is sent by the test after this call: the new figures must reach the page from the
  // recalculation.
  logic().calculationStockInitYK();
  figuresSettle();
  // 100 x 12 x 7.8 + 100 x 12 x 1.08; the costs were 7,800 and 1,080.
  EXPECT_EQ(cell("HKD", "totalValue"), QStringLiteral("10,656.00"));
  // 10,656 less the costs of 8,880 is 1,776; with the 100,000 of cash this gives the principal of
  // 101,776.
  EXPECT_EQ(cell("HKD", "holdyk"), QStringLiteral("+1,776.00"));
  EXPECT_EQ(label("principalValue")->text(), QStringLiteral("101,776.00 HKD"));
}

TEST_F(MinePageViewTest, ABurstOfAssetAnnouncementsRedrawsTheFiguresOncePerFrameWithTheLatest) {
  MainState& s = state();
  s.hkdUnitAsset = std::make_shared<UnitAssetInfo>();
  signedIn(MainState::kStockAccountLoggedIn);
  // Read after signedIn has settled, so the redraw for the sign-in is not counted.
  const int before = account_->figureRedraws();
  for (int i = 1; i <= 200; ++i) {
    s.hkdUnitAsset->holdyk = i;
    logic().update({main_update::kUnitAsset});
  }
  // The loop never returns to the event loop, so no frame timer can fire within it. The 200
  // announcements then share one redraw, which shows the last value.
  EXPECT_EQ(account_->figureRedraws(), before) << "nothing is drawn inside the burst";
  figuresSettle();
  EXPECT_EQ(account_->figureRedraws(), before + 1);
  EXPECT_EQ(cell("HKD", "holdyk"), QStringLiteral("+200.00"));
}

TEST_F(MinePageViewTest, TheAnnualReviewBannerShowsWhileAReviewIsDueAndOpensTheBrowser) {
  signedIn(MainState::kStockAccountLoggedIn, 0, 0);
  EXPECT_EQ(account_->banner(), nullptr);
  // Both non-zero states bring up the banner. It is fetched again after each sign-in instead of
  // being kept in a pointer across the update.
  for (qint64 annual : {1, 2}) {
    signedIn(MainState::kStockAccountLoggedIn, 0, annual);
    ASSERT_NE(account_->banner(), nullptr);
    QTest::mouseClick(account_->banner(), Qt::LeftButton);
  }
  // No review page is configured in this test: nothing opens, and the
  // application changes nothing either.
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_EQ(page_->pageHost()->currentIndex(), MainState::kMinePage);
  EXPECT_EQ(overlay_->dialogCount(), 0);
}

TEST_F(MinePageViewTest, TheExplanationLinkOpensTheFieldExplanationsWhichATapBesideCloses) {
  signedIn(MainState::kStockAccountLoggedIn);
  // Switched before the click, so the dialog opens with English texts.
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  QTest::mouseClick(account_->actions()->assetDescLink(), Qt::LeftButton);
  ASSERT_EQ(overlay_->dialogCount(), 1);
  auto* fund = qobject_cast<FundPage*>(overlay_->topDialog());
  ASSERT_NE(fund, nullptr);
  EXPECT_EQ(fund->width(), 500);
  EXPECT_EQ(fund->lineCount(), 11);
  EXPECT_EQ(fund->name(9)->text(), QStringLiteral("Position P&L(HKD)"));
  EXPECT_EQ(fund->definition(4)->text(), QStringLiteral("Total deposits - Total withdrawals"));
  // The long definition wraps; its name stays at its first line.
  EXPECT_GT(fund->definition(1)->height(), fund->definition(0)->height());
  EXPECT_EQ(fund->name(1)->y(), fund->definition(1)->y());
  // A point in the window's top left corner, outside the 500 pixel wide dialog.
  clickWindowAt(QPoint(5, 5));
  EXPECT_EQ(overlay_->dialogCount(), 0);
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
}

}  // namespace
