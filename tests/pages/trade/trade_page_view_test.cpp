// The trade screen in the main window, offscreen and without servers: the
// list tabs a user's flags give, the tab events, the expand buttons and the
// mode switch driven by clicks, the chart head, and quotes taken only for the
// shown stock while the screen is shown.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include "common/color/fixed_colors.h"
#include "pages/main/main_view_fixture.h"
#include "pages/setting/setting_account_safety/account_placeholder_page.h"
#include "pages/stock/widget/stock_quote_style.h"
#include "pages/trade/trade_account/trade_account_page.h"
#include "pages/trade/trade_algorithm/trade_algorithm_view.h"
#include "pages/trade/trade_history/trade_history_page.h"
#include "pages/trade/trade_order_list/trade_order_list_page.h"
#include "pages/trade/trade_page.h"
#include "pages/trade/trade_pool/trade_pool_page.h"
#include "pages/trade/trade_position/trade_position_logic.h"
#include "pages/trade/trade_position/trade_position_page.h"
#include "pages/trade/widget/trade_mini_chart.h"
#include "services/bean/resp_email_login.h"
#include "services/protobuf/HqMsg.pb.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "widgets/button_switch_page.h"
#include "widgets/keep_alive_page.h"
#include "widgets/td_icon_button.h"

namespace {

using testing_support::spin;
using testing_support::waitUntil;
using Json = nlohmann::ordered_json;

// Fixture that runs each trade test on the whole main window rather than on a lone TradePage, so
// tab switches, bus events and shown or hidden states arrive the way the window delivers them.
// Tests set state directly or through clicks, then read back the page's widgets and TradeState.
class TradePageViewTest : public main_view_test::MainViewTest {
 protected:
  void SetUp() override {
    // Both stores are reopened before the base set-up, because the window's pages exist once that
    // returns. A test therefore starts without a user row, which the list tab test counts on.
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-trade-view"));
    DBManager::reopenForTests();
    MainViewTest::SetUp();
    // The main window wraps its pages in KeepAlivePage, so the trade page is reached through the
    // wrapper at index kTradePage. qobject_cast yields null if another page sits there, and the
    // assertion below then keeps the test body from running.
    trade_ = qobject_cast<TradePage*>(static_cast<KeepAlivePage*>(page_->pages()[MainState::kTradePage])->page());
    ASSERT_TRUE(trade_);
  }
  void TearDown() override {
    // The base tears down first, while this test's preferences are still the open ones; only then
    // is the store moved to another name.
    MainViewTest::TearDown();
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-closed"));
  }

  // Keeps the user row with the lending and algorithmic-trading flags given
  // (a missing one is left out of the row).
  static void storeUser(std::optional<int> rq, std::optional<int> algo) {
    // The braced pairs become a JSON object because each has two items and starts with a string.
    // The empty list is spelled Json::array() so that it is an array and nothing else.
    Json data = {{"list", Json::array()},    {"token", "t"},          {"userId", 10001},
                 {"mobile", "13900001234"}, {"mail", "demo@x.test"}, {"state", 1}};
    // An empty optional adds no key at all, which is different from storing 0 or null: the tests
    // need the reply in which the flag is missing.
    if (rq) data["rqstate"] = *rq;
    if (algo) data["algorithmState"] = *algo;
    const auto reply = RespEmailLogin::fromJson(Json{{"code", "0"}, {"msg", "ok"}, {"data", data}});
    // A fatal assertion returns from this helper only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(static_cast<bool>(reply));
    // A failed save yields 0 through value_or and so fails the same check as a save that gives no
    // positive result.
    ASSERT_GT(DBManager::getInstance().saveUser(reply.value()).value_or(0), 0);
  }

  TradeLogic& trade() { return trade_->logic(); }
  TradeState& tradeState() { return trade_->logic().state(); }

  // Goes through the main window's own tab switch and waits for visibility, since the list pages
  // are built only when the screen is first shown.
  void showTrade() {
    logic().switchTap(MainState::kTradePage);
    ASSERT_TRUE(waitUntil([&] { return trade_->isVisible(); }));
  }

  static void click(QWidget* widget, const QPoint& at) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); }
  // itemRect is in the tab bar's own coordinates, which is what click expects, so the index is
  // turned into a real mouse press and release on that tab.
  void clickListTab(int index) { click(trade_->listTabs(), trade_->listTabs()->itemRect(index).center()); }

  // The list pager's pages, by the kind of their wrapped page.
  QStringList pageClasses() const {
    // Names are collected in pager order, so a position in the result is also a tab index. An
    // unknown page adds "?" rather than being skipped, which keeps the later positions right.
    QStringList names;
    for (int i = 0; i < trade_->listPager()->count(); ++i) {
      QWidget* page = static_cast<KeepAlivePage*>(trade_->listPager()->widget(i))->page();
      if (dynamic_cast<TradePositionPage*>(page)) names.append(QStringLiteral("TradePositionPage"));
      else if (dynamic_cast<TradeOrderListPage*>(page)) names.append(QStringLiteral("TradeOrderListPage"));
      else if (dynamic_cast<TradeAlgorithmPage*>(page)) names.append(QStringLiteral("TradeAlgorithmPage"));
      else if (dynamic_cast<TradeHistoryPage*>(page)) names.append(QStringLiteral("TradeHistoryPage"));
      else if (dynamic_cast<TradePoolPage*>(page)) names.append(QStringLiteral("TradePoolPage"));
      else names.append(QStringLiteral("?"));
    }
    return names;
  }

  // The inner code is the code plus "_103", for example "00873_103", the form the quotes in these
  // tests carry. Change and percent are separate arguments so that a test can give them opposite
  // signs.
  std::shared_ptr<StockInfo> stock(const char* code, double riseNum, double risePercent) {
    auto s = std::make_shared<StockInfo>(7, QStringLiteral("港湾航运"), QString::fromLatin1(code),
                                         QString::fromLatin1(code) + QStringLiteral("_103"), QStringLiteral("103"), 1,
                                         JsonNumber(48.5), JsonNumber(48.35), JsonNumber(riseNum),
                                         JsonNumber(risePercent), 1, 0, 0, std::nullopt);
    return s;
  }

  // Found anew in SetUp and never deleted here.
  TradePage* trade_ = nullptr;
};

TEST_F(TradePageViewTest, TheTradeScreenIsTheFourthPageOfTheMainWindow) {
  showTrade();
  EXPECT_EQ(page_->pageHost()->currentIndex(), MainState::kTradePage);
  EXPECT_TRUE(trade_->isVisible());
  // The left column is a fifth of the window plus its line.
  EXPECT_EQ(trade_->leftColumn()->width(), int(window_->width() * 0.2) + 2);
  EXPECT_EQ(trade_->accountPanel()->height(), 260);
}

// The cases run in order on one live screen, each building on the tabs the one before it left. The
// last case depends on this: lending state 2 shows the pool tab only because the case before it
// had switched it on.
TEST_F(TradePageViewTest, TheListTabsFollowTheLendingAndAlgorithmicTradingFlags) {
  const QStringList three{QStringLiteral("持仓"), QStringLiteral("委托"), QStringLiteral("历史")};
  // Without a user row: as a row without either flag.
  EXPECT_EQ(tradeState().listTitles, three);
  // The pages themselves are built once the screen is first shown.
  EXPECT_EQ(trade_->listPager()->count(), 0);
  showTrade();
  // Reading the rows: algo 1 adds 算法单 before 历史, rq 1 adds 券池 at the end, and a missing flag
  // counts like 0.
  const struct {
    std::optional<int> rq;
    std::optional<int> algo;
    QStringList titles;
  } cases[] = {
      {std::nullopt, std::nullopt, three},
      {0, 2, three},
      {0, 3, three},  // locked
      {0, 1, {QStringLiteral("持仓"), QStringLiteral("委托"), QStringLiteral("算法单"), QStringLiteral("历史")}},
      {1, std::nullopt, {QStringLiteral("持仓"), QStringLiteral("委托"), QStringLiteral("历史"), QStringLiteral("券池")}},
      {1,
       1,
       {QStringLiteral("持仓"), QStringLiteral("委托"), QStringLiteral("算法单"), QStringLiteral("历史"),
        QStringLiteral("券池")}},
      // Another lending state leaves the tabs as they were.
      {2, 2,
       {QStringLiteral("持仓"), QStringLiteral("委托"), QStringLiteral("算法单"), QStringLiteral("历史"),
        QStringLiteral("券池")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.titles.join(QLatin1Char(',')).toStdString());
    ASSERT_NO_FATAL_FAILURE(storeUser(c.rq, c.algo));
    // Called directly, without an event, so the results can be checked at once. It takes the flags
    // from the row just saved.
    trade().configureRQType();
    EXPECT_EQ(tradeState().listTitles, c.titles);
    EXPECT_EQ(trade_->listTabs()->titles(), c.titles);
    // State, tab bar and pager must agree on the number of tabs, since one index selects in all of
    // them. A mismatch ends the test before pages are looked up by position.
    ASSERT_EQ(trade_->listPager()->count(), c.titles.size());
    const QStringList classes = pageClasses();
    // The added tabs come after the orders tab, so its index is the same constant in every case.
    EXPECT_EQ(classes.indexOf(QStringLiteral("TradeOrderListPage")), TradeState::kOrdersTab);
    EXPECT_EQ(classes.contains(QStringLiteral("TradeAlgorithmPage")), c.titles.contains(QStringLiteral("算法单")));
    EXPECT_EQ(classes.contains(QStringLiteral("TradePoolPage")), c.titles.contains(QStringLiteral("券池")));
  }
  EXPECT_EQ(trade_->optionPager()->count(), 4);
  // Configured again under another lending state: the option pages are
  // fresh, the list pages the same.
  QWidget* listPage = trade_->listPager()->widget(0);
  QWidget* optionPage = trade_->optionPager()->widget(0);
  // The saved row is still {2, 2}, so the titles do not change. The widget pointers taken above
  // tell whether a page was kept or replaced.
  trade().configureRQType();
  EXPECT_EQ(trade_->listPager()->widget(0), listPage);
  EXPECT_NE(trade_->optionPager()->widget(0), optionPage);
}

// What is kept is the index, not the tab: index 2 is 历史 among three tabs and becomes 算法单 among
// four, so the user ends up on the inserted page.
TEST_F(TradePageViewTest, SwitchingAlgorithmicTradingOnInsertsItsTabAndKeepsTheSelectedIndex) {
  ASSERT_NO_FATAL_FAILURE(storeUser(0, 2));
  // Configured before the first show, so the pager is built with three tabs and the later event
  // has a real change to make.
  trade().configureRQType();
  showTrade();
  clickListTab(2);
  ASSERT_EQ(tradeState().listSelectedType(), 2);
  ASSERT_EQ(pageClasses()[2], QStringLiteral("TradeHistoryPage"));

  ASSERT_NO_FATAL_FAILURE(storeUser(0, 1));
  // Here the new flags arrive over the event bus, not by a direct call, so the tabs are waited for
  // before anything is compared.
  eventbus().fire(EventAlgorithmSwitch{});
  ASSERT_TRUE(waitUntil([&] { return tradeState().listTitles.size() == 4; }));
  EXPECT_EQ(tradeState().listTitles[2], QStringLiteral("算法单"));
  EXPECT_EQ(tradeState().listSelectedType(), 2);
  EXPECT_EQ(trade_->listTabs()->selected(), 2);
  EXPECT_EQ(trade_->listPager()->currentIndex(), 2);
  // Rebuilding the tabs must not move the main window to another page.
  EXPECT_EQ(page_->pageHost()->currentIndex(), MainState::kTradePage);
}

// The position tab is built anew on each switch while the old one waits to
// be deleted; the new one must keep showing the rows through the shared
// controller once the old one is gone.
TEST_F(TradePageViewTest, SwitchingAlgorithmicTradingOnAndOffKeepsThePositionListWhole) {
  const char* codes[] = {"00700", "00005", "00388"};
  // Three positions with distinct codes, so a row can be told by its code: row 0 is 00700 and row
  // 1 is 00005, which the click below relies on.
  for (int i = 0; i < 3; ++i) {
    auto p = std::make_shared<StockPositionInfo>();
    p->no = QStringLiteral("P%1").arg(i);
    p->contractNo = p->innerCode = QString::fromLatin1(codes[i]);
    p->contractName = QStringLiteral("持仓%1").arg(i);
    p->type = 1;
    p->openType = 1;
    p->currentPrice = 10.5 + i;
    p->holdCount = p->availableCount = 1000 * (i + 1);
    // The rows go into the main window's state, not into the position page, so they outlast any
    // one page built to show them.
    state().positionList.add(p);
  }
  ASSERT_NO_FATAL_FAILURE(storeUser(0, 2));
  trade().configureRQType();
  showTrade();
  // Looks the page up on each call, because the widget at index 0 is replaced by every switch and
  // a stored pointer would go stale.
  const auto positionPage = [&] {
    return dynamic_cast<TradePositionPage*>(static_cast<KeepAlivePage*>(trade_->listPager()->widget(0))->page());
  };
  ASSERT_NE(positionPage(), nullptr);
  ASSERT_TRUE(waitUntil([&] { return positionPage()->isVisible(); }));

  // On, off and on again, starting from off, so each round is a real change: four tabs, then
  // three, then four.
  for (const int algo : {1, 2, 1}) {
    SCOPED_TRACE(algo);
    // QPointer turns null when its object is destroyed, so the wait below can see the deletion. It
    // is taken before the event, while the old page is still the one in the pager.
    const QPointer<TradePositionPage> old = positionPage();
    ASSERT_NO_FATAL_FAILURE(storeUser(0, algo));
    eventbus().fire(EventAlgorithmSwitch{});
    ASSERT_TRUE(waitUntil([&] { return tradeState().listTitles.size() == (algo == 1 ? 4 : 3); }));
    // The tab it replaced is deleted on the next turn of the event loop.
    ASSERT_TRUE(waitUntil([&] { return old.isNull(); }));
    EXPECT_EQ(page_->pageHost()->currentIndex(), MainState::kTradePage);

    TradePositionPage* page = positionPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->isVisible(); }));
    // The controller must still be registered although the page that used it before has been
    // destroyed.
    EXPECT_NE(platform::Get::tryFind<TradePositionLogic>(), nullptr);
    TradeListView* table = page->table();
    ASSERT_EQ(table->model()->rowCount(), 3);
    EXPECT_EQ(table->model()->data(table->model()->index(0, TradePositionPage::kCode)).toString(),
              QStringLiteral("00700"));
    // Painted, hovered and clicked as a user meets it.
    EXPECT_FALSE(page->grab().isNull());
    for (int row = 0; row < 3; ++row) QTest::mouseMove(table->viewport(), table->cellRect(row, 1).center());
    // Cell rectangles are in viewport coordinates, so the events go to the viewport and not to the
    // table. Row 1 holds 00005, which the selection is checked against.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->cellRect(1, 1).center());
    auto* positions = platform::Get::tryFind<TradePositionLogic>();
    ASSERT_NE(positions, nullptr);
    ASSERT_TRUE(positions->state().selectedPosition);
    EXPECT_EQ(positions->state().selectedPosition->contractNo, QStringLiteral("00005"));
    // A push after the switch still reaches the shown rows.
    eventbus().fire(EventPositionRefreshOver{});
    // The row count is the same before and after the push, so there is no change to wait for; the
    // event loop is simply given time.
    spin(20);
    EXPECT_EQ(table->model()->rowCount(), 3);
    EXPECT_FALSE(page->grab().isNull());
  }
}

TEST_F(TradePageViewTest, TabChoicesAnnounceThePageAndAnAlgorithmicOrderIdThatLivesOneMove) {
  showTrade();
  // Short enough for the id to run out within the 2000 wait further down.
  trade().setAlgoIdLife(100);
  // Declared before the subscription and so destroyed after it, as the handler writes into this
  // list by reference.
  QList<EventTradePageViewChange> heard;
  Subscription sub =
      eventbus().on<EventTradePageViewChange>(trade_, [&](const EventTradePageViewChange& e) { heard.append(e); });

  clickListTab(1);
  // Waiting for the exact count after each step ties every entry to one action: heard[0] and
  // heard[1] are the two clicks on orders, heard[2] the return to tab 0, heard[3] the skip and
  // heard[4] the last click.
  ASSERT_TRUE(waitUntil([&] { return heard.size() == 1; }));
  EXPECT_EQ(heard[0].page, 1.0);
  EXPECT_EQ(heard[0].algoId, 0);
  // The orders tab chosen again: announced with no id, the pager stays.
  clickListTab(1);
  ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
  EXPECT_EQ(heard[1].page, 1.0);
  EXPECT_EQ(heard[1].algoId, 0);
  EXPECT_EQ(trade_->listPager()->currentIndex(), 1);

  // "委托" on an algorithmic order, shown from another tab.
  clickListTab(0);
  ASSERT_TRUE(waitUntil([&] { return heard.size() == 3; }));
  // Fired from tab 0, so the pager and the tab bar both have to move to the orders tab, and the
  // announcement has to carry 4711.
  eventbus().fire(EventSkipToOrderPage{4711});
  ASSERT_TRUE(waitUntil([&] { return heard.size() == 4; }));
  EXPECT_EQ(heard[3].page, 1.0);
  EXPECT_EQ(heard[3].algoId, 4711);
  EXPECT_EQ(trade_->listPager()->currentIndex(), 1);
  EXPECT_EQ(trade_->listTabs()->selected(), 1);
  // Once its time is up, later moves carry no id.
  ASSERT_TRUE(waitUntil([&] { return tradeState().algoId == 0; }, 2000));
  clickListTab(2);
  ASSERT_TRUE(waitUntil([&] { return heard.size() == 5; }));
  EXPECT_EQ(heard[4].algoId, 0);
}

TEST_F(TradePageViewTest, TheExpandButtonsGiveTheTabsTheWholeHeightAndTheModeSwitchShowsOptions) {
  showTrade();
  // Counts the announcements, one for each press of the expand button: 1 after expanding and 2
  // after folding back.
  int refreshes = 0;
  Subscription sub = eventbus().on<EventTradeTypeRefresh>(trade_, [&](const EventTradeTypeRefresh&) { ++refreshes; });
  // The order area takes its height (at most the form's whole height; less
  // where the lists need the room for their rows) before it is measured.
  ASSERT_TRUE(waitUntil([&] { return trade_->orderArea()->height() == trade_->orderArea()->maximumHeight(); }));
  // and the column's layout has given the lists what the area left.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // Both heights are the baseline for the sums below, so they are read only after the layout has
  // settled.
  const int areaHeight = trade_->orderArea()->height();
  const int pagerHeight = trade_->listPager()->height();
  EXPECT_LE(areaHeight, TradePage::kOrderAreaHeight);

  click(trade_->listExpandButton(), trade_->listExpandButton()->rect().center());
  EXPECT_TRUE(tradeState().tradeBoxHidden());
  // Waits for the layout as well as the event, since the announcement alone does not show that the
  // pager has grown.
  ASSERT_TRUE(waitUntil([&] { return refreshes == 1 && trade_->listPager()->height() > pagerHeight; }));
  EXPECT_FALSE(trade_->orderArea()->isVisible());
  EXPECT_FALSE(trade_->stockChart()->isVisible());
  // The lists gain exactly the order area's height. The chart is hidden too but adds nothing of
  // its own to the sum.
  EXPECT_EQ(trade_->listPager()->height(), pagerHeight + areaHeight);
  click(trade_->listExpandButton(), trade_->listExpandButton()->rect().center());
  ASSERT_TRUE(waitUntil([&] { return refreshes == 2 && trade_->orderArea()->isVisible(); }));
  EXPECT_EQ(trade_->listPager()->height(), pagerHeight);

  ButtonSwitchPage* modes = trade_->modeSwitch();
  click(modes, modes->itemRect(1).center());
  // Checked without waiting: the state and the pager change within the click itself.
  EXPECT_EQ(tradeState().topType, 1);
  EXPECT_EQ(trade_->modePager()->currentIndex(), 1);
  // The option mode's column laid out within its page: the enquiry area and
  // the pager share the page's height (the area gives way to the option
  // lists' rows where the window is short).
  ASSERT_TRUE(waitUntil([&] {
    // Visibility alone is not enough, as heights may still be from before the layout. The two
    // parts adding up to less than the page shows that they have been fitted into it.
    return trade_->enquiryArea()->isVisible() &&
           trade_->optionPager()->height() + trade_->enquiryArea()->height() < trade_->modePager()->height();
  }));
  const int optionHeight = trade_->optionPager()->height();
  const int enquiryHeight = trade_->enquiryArea()->height();
  click(trade_->optionExpandButton(), trade_->optionExpandButton()->rect().center());
  EXPECT_TRUE(tradeState().optionExpanded);
  // The same rule as for the stock lists: the pager takes over all of the hidden area's height.
  ASSERT_TRUE(waitUntil([&] { return trade_->optionPager()->height() == optionHeight + enquiryHeight; }));
  EXPECT_FALSE(trade_->enquiryArea()->isVisible());
  ButtonSwitchPage* options = trade_->optionTabs();
  click(options, options->itemRect(2).center());
  EXPECT_EQ(tradeState().optionSelectedType(), 2);
  EXPECT_EQ(trade_->optionPager()->currentIndex(), 2);
  EXPECT_EQ(options->selected(), 2);
  // The mode switch spans the left column.
  EXPECT_EQ(modes->itemRect(1).right() + 1, trade_->leftColumn()->width() / 2 * 2);
}

TEST_F(TradePageViewTest, TheChartHeadShowsDashesWithoutAStockAndColoursByTheSignOfTheChange) {
  showTrade();
  for (TradeMiniChart* chart : {trade_->stockChart(), trade_->optionChart()}) {
    QStringList texts;
    for (QLabel* text : chart->headTexts()) texts.append(text->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("--"),
                                  QStringLiteral("--"), QStringLiteral("--%")}));
  }
  const QColor neutral = stock_quote_style::changeColor(0);
  EXPECT_EQ(trade_->stockChart()->headTexts()[2]->palette().color(QPalette::WindowText), neutral);

  // Change and percent have opposite signs on purpose. With -0.25 and 1.5 the head must take the
  // falling colour, which it could not do if it went by the percent; with 0 and 2.35 it stays
  // neutral.
  const struct {
    double change;
    double percent;
    QColor color;
  } cases[] = {{-0.25, 1.5, TdFixedColors::fall()}, {0.25, -1.5, TdFixedColors::rise()}, {0, 2.35, neutral}};
  for (const auto& c : cases) {
    // Put straight into the state, so nothing is requested from a server; update() then redraws
    // the heads from it.
    tradeState().stockInfo = stock("00873", c.change, c.percent);
    // Three decimals, which turns 48.5 into "48.500" in the head.
    tradeState().fixed = 3;
    trade().update();
    const QList<QLabel*> head = trade_->stockChart()->headTexts();
    EXPECT_EQ(head[0]->text(), QStringLiteral("00873"));
    EXPECT_EQ(head[1]->text(), QStringLiteral("港湾航运"));
    EXPECT_EQ(head[2]->text(), QStringLiteral("48.500"));
    EXPECT_EQ(head[3]->text(), decimal::fixedText(c.change, 3));
    // Last price, change and percent share one colour. Code and name, labels 0 and 1, are left
    // out.
    for (int i = 2; i < 5; ++i) EXPECT_EQ(head[i]->palette().color(QPalette::WindowText), c.color) << i;
  }
  // The percent as received.
  EXPECT_EQ(trade_->optionChart()->headTexts()[4]->text(), QStringLiteral("2.35%"));
}

TEST_F(TradePageViewTest, OnlyQuotesOfTheShownStockWhileTheScreenIsShownMoveIt) {
  tradeState().stockInfo = stock("00873", 0.15, 0.31);
  // Builds a pushed quote for an inner code. The change is taken against 48.35, so a last price of
  // 50.0 carries about 1.65.
  auto quote = [](const char* code, double last) {
    auto q = std::make_shared<HqMsg::YsHqInfo>();
    q->set_contractno1(code);
    q->set_qlastprice(last);
    q->set_qchangevalue(last - 48.35);
    q->set_tapidtstamp("2026-12-15 10:00:00");
    return q;
  };
  // Another main page is shown.
  eventbus().fire(EventMarket{quote("00873_103", 50.0)});
  // That nothing happens cannot be waited for, so the loop runs for a while and the price must
  // still be the 48.5 the stock was made with.
  spin(50);
  EXPECT_EQ(tradeState().stockInfo->lastPrice.toDouble(), 48.5);

  showTrade();
  // Quotes are taken while isActive is set, which is waited for on its own because a visible page
  // does not prove it.
  ASSERT_TRUE(waitUntil([&] { return tradeState().isActive; }));
  // The screen is active now, so only the differing code, 00874 against 00873, can keep this quote
  // out.
  eventbus().fire(EventMarket{quote("00874_103", 50.0)});
  spin(50);
  EXPECT_EQ(tradeState().stockInfo->lastPrice.toDouble(), 48.5);
  eventbus().fire(EventMarket{quote("00873_103", 50.0)});
  ASSERT_TRUE(waitUntil([&] { return tradeState().stockInfo->lastPrice.toDouble() == 50.0; }));
  // Drawn at the next frame.
  EXPECT_TRUE(waitUntil([&] { return trade_->stockChart()->headTexts()[2]->text() == QStringLiteral("50.000"); }));

  // Away again: the quotes stop.
  logic().switchTap(MainState::kMarketPage);
  // Fired any earlier, the next quote could still find the screen active and be taken.
  ASSERT_TRUE(waitUntil([&] { return !tradeState().isActive; }));
  // 51.0 differs from the 50.0 already shown, so a quote wrongly taken would change the price.
  eventbus().fire(EventMarket{quote("00873_103", 51.0)});
  spin(50);
  EXPECT_EQ(tradeState().stockInfo->lastPrice.toDouble(), 50.0);
}

}  // namespace

namespace {

// Each step sets the main state directly and then calls update with the ids of the parts that
// changed, which is what makes the panel read the state again.
TEST_F(TradePageViewTest, TheAccountPanelFollowsTheLoginTypeAndTheUnitAssets) {
  showTrade();
  TradeAccountPage* panel = trade_->accountPanel();
  // Asks for body() on every call, because the panel swaps it between the figures and the login
  // prompt.
  auto values = [&] {
    QStringList texts;
    for (QLabel* value : panel->body()->findChildren<QLabel*>(QStringLiteral("tradeFigureValue")))
      texts.append(value->text());
    return texts;
  };
  auto cnh = std::make_shared<UnitAssetInfo>();
  // Chosen to show grouping, sign and rounding to two decimals: -1234567.891 reads
  // "-1,234,567.89", and 0.5 below reads "0.50".
  cnh->currentCash = -1234567.891;
  cnh->fycash = 0.5;
  DBUserTradeAccount account;
  account.accountNo = QStringLiteral("80012345");
  account.userId = 10001;

  // Logged in without HKD assets: both HKD lines read "--".
  state().loginType = MainState::kStockAccountLoggedIn;
  state().stockTradeAccount = account;
  state().hkdUnitAsset = nullptr;
  state().cnhUnitAsset = cnh;
  logic().update({main_update::kUserAccount, main_update::kUnitAsset});
  EXPECT_EQ(panel->accountLine()->text(), QStringLiteral("证券账号:  80012345"));
  EXPECT_FALSE(panel->accountMark()->isVisible());
  EXPECT_TRUE(panel->refreshButton()->isVisible());
  // The object name tells which of the two pages is the body: the figures here, the prompt in the
  // loop below.
  EXPECT_EQ(panel->body()->objectName(), QStringLiteral("tradeAccountShowPage"));
  EXPECT_EQ(values(), (QStringList{QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("-1,234,567.89"),
                                   QStringLiteral("0.50")}));

  // Without the local account row.
  state().stockTradeAccount.reset();
  // Only the account id is sent, as the assets have not changed.
  logic().update({main_update::kUserAccount});
  EXPECT_EQ(panel->accountLine()->text(), QStringLiteral("证券账号:  --"));

  const struct {
    int loginType;
    const char* line;
    const char* mark;
    const char* prompt;
  } prompts[] = {{MainState::kStockAccountOpened, "证券 10001", "(未登录)", "登录交易账户后查看详情"},
                 {MainState::kNoStockAccount, "证券", "(未开户)", "你当前未开通交易账户"}};
  // The account row is put back, so it is the login type and not a missing row that keeps 80012345
  // out of both lines.
  state().stockTradeAccount = account;
  for (const auto& p : prompts) {
    SCOPED_TRACE(p.line);
    state().loginType = p.loginType;
    logic().update({main_update::kUserAccount, main_update::kUnitAsset});
    EXPECT_EQ(panel->accountLine()->text(), QString::fromUtf8(p.line));
    EXPECT_EQ(panel->accountMark()->text(), QString::fromUtf8(p.mark));
    EXPECT_FALSE(panel->refreshButton()->isVisible());
    EXPECT_EQ(panel->body()->objectName(), QStringLiteral("tradeLoginPage"));
    EXPECT_EQ(static_cast<AccountPlaceholderPage*>(panel->body())->message(), QString::fromUtf8(p.prompt));
  }

  // The figures and the prompts read the same in English; the head follows.
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  // Gives the locale change time to reach the panel before its texts are read.
  spin(20);
  // The login type is still the loop's last one, kNoStockAccount, whose line has the same text in
  // both languages.
  EXPECT_EQ(panel->accountLine()->text(), QStringLiteral("证券"));
  state().loginType = MainState::kStockAccountLoggedIn;
  // Back to the logged-in type with the row still in place, so the English label now comes with
  // the account number.
  logic().update({main_update::kUserAccount});
  EXPECT_EQ(panel->accountLine()->text(), QStringLiteral("Securities Account:  80012345"));
}

}  // namespace
