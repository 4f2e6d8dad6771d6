// Every screen of the main window, and the money dialogs over it, at the
// smallest window the terminal opens (1366 x 720, a 1366-wide screen), in
// Chinese and in English: no button is cut, no two controls lie over each
// other, no one-line text is wider than its room.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTextLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <vector>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "common/config/app_theme.h"
#include "common/config/deployment_settings.h"
#include "dialog/trade/exchange/exchange_page.h"
#include "dialog/trade/trade_golden/td_trade_golden_page.h"
#include "dialog/trade/trade_startgolden/td_trade_start_golden_page.h"
#include "dialog/trade/trade_withdrop/trade_with_drop_page.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/mine/account/my_account/widget/my_title_show_page.h"
#include "pages/mine/account/my_transfer/my_transfer_logic.h"
#include "pages/mine/account/my_transfer/my_transfer_page.h"
#include "pages/splash/splash_logic.h"
#include "pages/stock/stock_logic.h"
#include "pages/stock/stock_page.h"
#include "pages/trade/option/option_common/option_table.h"
#include "pages/trade/option/option_enquiry/option_enquiry_page.h"
#include "pages/trade/option/option_history/option_history_logic.h"
#include "pages/trade/option/option_order_list/option_order_list_logic.h"
#include "pages/trade/option/option_query/option_query_logic.h"
#include "pages/trade/trade_history/history_table_page.h"
#include "pages/trade/trade_history/order_deal_history.h"
#include "pages/trade/trade_history/trade_history_page.h"
#include "pages/trade/trade_logic.h"
#include "pages/trade/trade_new/order_form_logic.h"
#include "pages/trade/trade_new/order_form_page.h"
#include "pages/trade/trade_new/trade_new_page.h"
#include "pages/trade/order_trade/common/trade_add_button_widget.h"
#include "pages/trade/trade_new/view/trade_share.h"
#include "pages/trade/trade_page.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/bean/resp_email_login.h"
#include "support/layout_check.h"
#include "support/recording_toaster.h"
#include "support/test_helpers.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"
#include "pages/trade/widget/trade_mini_chart.h"
#include "widgets/button_switch_page.h"
#include "widgets/elided_label.h"
#include "widgets/fx_penalty_confirm.h"
#include "widgets/keep_alive_page.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/td_fonts.h"
#include "widgets/td_icon_button.h"
#include "widgets/trade_confirm_buy_sell.h"
#include "widgets/trade_list_view.h"

namespace {

using Json = nlohmann::ordered_json;
using testing_support::layoutFaults;
using testing_support::waitUntil;

constexpr QSize kSmallest(1366, 720);

std::string lines(const QStringList& faults) { return faults.join(QLatin1Char('\n')).toStdString(); }

class SmallestWindowTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-layout"));
    DBManager::reopenForTests();
    Messages::install();
    platform::Translations::instance().setLocale(QString::fromLatin1(GetParam()));
    DeploymentSettings::setFilePathForTests(roots_.root() + QStringLiteral("/none.ini"));
    putServices();
  }
  // The services a main window finds, afresh.
  void putServices() {
    platform::Get::put<platform::Toaster>(std::unique_ptr<platform::Toaster>(new testing_support::RecordingToaster(&toasts_)));
    platform::Get::put<SplashLogic>();
  }
  // Closes the main window and starts its services afresh, for another open().
  void reopenable() {
    window_.reset();
    platform::Get::reset();
    putServices();
  }
  void TearDown() override {
    if (overlay_) {
      while (overlay_->dialogCount() > 0) TdDialogLayer::close(overlay_->topDialog());
    }
    window_.reset();
    platform::Get::reset();
    DeploymentSettings::setFilePathForTests({});
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-closed"));
  }

  // Keeps the signed-in user's row with algorithmic trading on or off.
  static void storeUser(bool algorithmicTrading) {
    const Json data = {{"list", Json::array()}, {"token", "t"},     {"userId", 10001},
                       {"mobile", "13900001234"}, {"mail", "demo@x.test"}, {"state", 1},
                       {"rqstate", 0},          {"algorithmState", algorithmicTrading ? 1 : 2}};
    const auto reply = RespEmailLogin::fromJson(Json{{"code", "0"}, {"msg", "ok"}, {"data", data}});
    ASSERT_TRUE(static_cast<bool>(reply));
    ASSERT_GT(DBManager::getInstance().saveUser(reply.value()).value_or(0), 0);
  }

  // The main window at the smallest size, logged in to the stock account.
  void open() {
    window_ = std::make_unique<QWidget>();
    AppTheme::apply(window_.get());
    page_ = new MainPage(window_.get());
    // As the router holds it: in a layout that follows the window.
    auto* column = new QVBoxLayout(window_.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page_);
    overlay_ = new platform::Overlay(window_.get());
    window_->setFixedSize(kSmallest);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    MainState& s = page_->logic().state();
    s.loginType = MainState::kStockAccountLoggedIn;
    DBUserTradeAccount account;
    account.accountNo = QStringLiteral("88000001");
    account.userId = 10001;
    s.stockTradeAccount = account;
    page_->logic().update({main_update::kUserAccount, main_update::kUnitAsset});
    settle();
  }

  // Lets the layouts and the failed loads (no server here) run their course.
  static void settle() { QTest::qWait(30); }

  TradePage* trade() const {
    return qobject_cast<TradePage*>(static_cast<KeepAlivePage*>(page_->pages()[MainState::kTradePage])->page());
  }
  void showTab(int tab) {
    page_->logic().switchTap(tab);
    settle();
  }
  QStringList faults() const { return layoutFaults(window_.get()); }

  testing_support::TempRoots roots_;
  QStringList toasts_;
  std::unique_ptr<QWidget> window_;
  MainPage* page_ = nullptr;
  // Goes with the window, which a test may close before the tear-down.
  QPointer<platform::Overlay> overlay_;
};

TEST_P(SmallestWindowTest, EveryPageOfTheMainWindowIsWhole) {
  open();
  const char* names[] = {"markets", "watchlist", "stock", "trade", "me"};
  for (int tab = 0; tab < 5; ++tab) {
    showTab(tab);
    EXPECT_EQ(faults(), QStringList()) << names[tab] << ":\n" << lines(faults());
  }
  page_->logic().messageBtnClick();
  settle();
  EXPECT_EQ(faults(), QStringList()) << "messages:\n" << lines(faults());
}

// The stock page's head bar with a stock and its session shown, the longest
// it reads: the session's text must fit beside the quote texts.
TEST_P(SmallestWindowTest, TheStockPagesHeadBarIsWholeWithAStockInSession) {
  open();
  showTab(MainState::kStockPage);
  auto* stockPage =
      qobject_cast<StockPage*>(static_cast<KeepAlivePage*>(page_->pages()[MainState::kStockPage])->page());
  ASSERT_NE(stockPage, nullptr);
  StockLogic& logic = stockPage->logic();
  logic.state().stockInfo = std::make_shared<StockInfo>(
      873, QStringLiteral("Harbor Shipping"), QStringLiteral("00873"), QStringLiteral("00873_HK"),
      QStringLiteral("HK"), 2, JsonNumber(49.41), JsonNumber(1.06), JsonNumber(2.19), JsonNumber(48.35), 1, 0, 0,
      std::nullopt);
  logic.state().changci = QStringLiteral("09:30-12:00");
  logic.update();
  settle();
  EXPECT_EQ(faults(), QStringList()) << lines(faults());
  // Where the name gives way, its tooltip and the right head show it whole.
  auto* name = stockPage->findChild<ElidedLabel*>(QStringLiteral("stockHeadName"));
  ASSERT_NE(name, nullptr);
  if (name->text() != name->fullText()) {
    EXPECT_EQ(name->toolTip(), QStringLiteral("Harbor Shipping"));
  }
  EXPECT_EQ(stockPage->findChild<QLabel*>(QStringLiteral("stockRightName"))->text(), QStringLiteral("Harbor Shipping"));
}

// The stock page's head bar with a stock in session and both side panels
// shown: the stock's name reads whole beside its figures, the session's
// text whole too (on two lines where one leaves the name too little room).
TEST_P(SmallestWindowTest, TheStockPagesHeadBarShowsTheWholeNameBesideTheSession) {
  open();
  showTab(MainState::kStockPage);
  auto* stockPage =
      qobject_cast<StockPage*>(static_cast<KeepAlivePage*>(page_->pages()[MainState::kStockPage])->page());
  ASSERT_NE(stockPage, nullptr);
  StockLogic& logic = stockPage->logic();
  const struct {
    const char* name;
    const char* code;
    const char* market;
    double last, change, percent;
  } stocks[] = {{"Harbor Shipping", "00873", "HK", 49.41, 1.06, 2.19},
                {"Cloud Peak Materials", "600417", "SH", 12.46, -0.31, -2.43},
                {"Quay Vista", "QVX", "US", 131.2, 12.75, 10.76}};
  for (const auto& c : stocks) {
    SCOPED_TRACE(c.name);
    logic.state().stockInfo = std::make_shared<StockInfo>(
        873, QString::fromLatin1(c.name), QString::fromLatin1(c.code),
        QString::fromLatin1(c.code) + QLatin1Char('_') + QLatin1String(c.market), QString::fromLatin1(c.market), 2,
        JsonNumber(c.last), JsonNumber(c.last - c.change), JsonNumber(c.change), JsonNumber(c.percent), 1, 0, 0,
        std::nullopt);
    logic.state().changci = QStringLiteral("09:30-12:00");
    logic.update();
    settle();
    auto* name = stockPage->findChild<ElidedLabel*>(QStringLiteral("stockHeadName"));
    ASSERT_NE(name, nullptr);
    auto* session = stockPage->findChild<QLabel*>(QStringLiteral("stockSession"));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(name->text(), QString::fromLatin1(c.name));
    EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(name->fullText()));
    EXPECT_TRUE(session->text().endsWith(QStringLiteral("09:30-12:00"))) << session->text().toStdString();
    const QRect needed = session->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft,
                                                             session->text());
    EXPECT_LE(needed.width(), session->contentsRect().width()) << session->text().toStdString();
    EXPECT_LE(needed.height(), session->contentsRect().height()) << session->text().toStdString();
    EXPECT_EQ(faults(), QStringList()) << lines(faults());
  }
}

// Each list tab under the order area, and with the whole height, with and
// without the algorithmic-order tab (which makes one tab more).
TEST_P(SmallestWindowTest, TheTradeScreenIsWholeOnEveryListTab) {
  for (bool algorithmic : {false, true}) {
    storeUser(algorithmic);
    open();
    showTab(MainState::kTradePage);
    TradeLogic& logic = trade()->logic();
    ASSERT_TRUE(waitUntil([&] { return trade()->listPager()->count() == (algorithmic ? 4 : 3); }));
    for (int expanded = 0; expanded < 2; ++expanded) {
      for (int tab = 0; tab < trade()->listPager()->count(); ++tab) {
        logic.changeListType(tab);
        settle();
        EXPECT_EQ(faults(), QStringList()) << "algorithmic " << algorithmic << ", expanded " << expanded << ", tab "
                                           << tab << ":\n"
                                           << lines(faults());
      }
      logic.changeTradeTypeList();
      settle();
    }
    reopenable();
  }
}

// The trade screen's chart is narrower in English (the side bar's titles
// are wider): its periods still show side by side, none cut at the edge.
TEST_P(SmallestWindowTest, TheTradeChartsPeriodsAreAllInSight) {
  open();
  showTab(MainState::kTradePage);
  settle();
  auto* chart = trade()->findChild<TradeMiniChart*>(QStringLiteral("tradeStockChart"));
  ASSERT_NE(chart, nullptr);
  ButtonSwitchPage* tabs = chart->tabs();
  ASSERT_EQ(tabs->titles().size(), 7);
  for (int i = 0; i < tabs->titles().size(); ++i) {
    EXPECT_TRUE(tabs->rect().contains(tabs->itemRect(i))) << i << " at " << tabs->itemRect(i).x() << " of "
                                                          << tabs->width();
    const QString title = translate(tabs->titles()[i]);
    EXPECT_LE(QFontMetrics(tabs->titleFont(i)).horizontalAdvance(title), tabs->itemRect(i).width())
        << title.toStdString();
  }
}

// Under the order area each list keeps at least three rows in sight, and
// every control of the order form is in sight as the screen stands: nothing
// of the form needs scrolling to.
TEST_P(SmallestWindowTest, EachListShowsThreeRowsUnderAWholeOrderForm) {
  for (bool algorithmic : {false, true}) {
    storeUser(algorithmic);
    open();
    showTab(MainState::kTradePage);
    TradeLogic& logic = trade()->logic();
    ASSERT_TRUE(waitUntil([&] { return trade()->listPager()->count() == (algorithmic ? 4 : 3); }));
    ASSERT_TRUE(trade()->orderArea()->isVisible());
    for (int tab = 0; tab < trade()->listPager()->count(); ++tab) {
      logic.changeListType(tab);
      settle();
      const auto* shown = static_cast<KeepAlivePage*>(trade()->listPager()->currentWidget());
      int tables = 0;
      for (const QTableView* table : shown->page()->findChildren<QTableView*>()) {
        if (!table->isVisible()) continue;
        ++tables;
        const int rows = testing_support::partInSight(table->viewport()).height() /
                         table->verticalHeader()->defaultSectionSize();
        EXPECT_GE(rows, 3) << "algorithmic " << algorithmic << ", tab " << tab << ": "
                           << testing_support::widgetName(table).toStdString();
      }
      EXPECT_GT(tables, 0) << "tab " << tab;
      EXPECT_EQ(faults(), QStringList()) << "algorithmic " << algorithmic << ", tab " << tab << ":\n"
                                         << lines(faults());
    }
    // Each side of the form, each of its controls.
    auto* form = trade()->orderArea()->findChild<TradeNewPage*>();
    ASSERT_NE(form, nullptr);
    for (int side = 0; side < 2; ++side) {
      platform::Get::find<TradeNewLogic>().switchSeg(side);
      settle();
      int controls = 0;
      const auto input = [](const QWidget* w) {
        return w->isVisible() && (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
                                  w->focusPolicy() != Qt::NoFocus);
      };
      for (QWidget* control : form->findChildren<QWidget*>()) {
        // The controls themselves, not the parts of the form that hold them.
        const QList<QWidget*> inner = control->findChildren<QWidget*>();
        if (!input(control) || std::any_of(inner.begin(), inner.end(), input)) continue;
        ++controls;
        EXPECT_TRUE(testing_support::wholeInSight(control))
            << "side " << side << ": " << testing_support::widgetName(control).toStdString() << " not in sight";
      }
      EXPECT_GT(controls, 5) << "side " << side;
    }
    reopenable();
  }
}

// A press at the centre of `widget` as the window takes it: the widget the
// window finds there gets it. Fails where another covers that point.
void pressThroughWindow(QWidget* window, QWidget* widget, const QPoint& at) {
  const QPoint inWindow = widget->mapTo(window, at);
  QWidget* hit = window->childAt(inWindow);
  ASSERT_TRUE(hit == widget || widget->isAncestorOf(hit))
      << testing_support::widgetName(widget).toStdString() << " is covered by "
      << (hit ? testing_support::widgetName(hit).toStdString() : "nothing");
  QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, inWindow));
}

// The order form at the smallest window, under each list tab: its side tabs,
// its margin line (both lines of it where it wraps) and its button in sight
// with the order area not scrolled, nor able to scroll; a press on the tabs
// and on "买入" where the user sees them reaches the form, and with a stock,
// price and quantity entered, opens the order's confirmation.
TEST_P(SmallestWindowTest, TheOrderFormsTabsMarginLineAndButtonAreInSightAndTakeAPress) {
  storeUser(true);
  open();
  showTab(MainState::kTradePage);
  TradeLogic& logic = trade()->logic();
  ASSERT_TRUE(waitUntil([&] { return trade()->listPager()->count() == 4; }));
  auto* box = trade()->orderArea()->findChild<TradeNewPage*>();
  ASSERT_NE(box, nullptr);
  const auto* boxScroll = trade()->orderArea()->findChild<QScrollArea*>(QStringLiteral("tradeEntryScroll"));
  ASSERT_NE(boxScroll, nullptr);
  ButtonSwitchPage* sides = box->sideSwitch();
  for (int tab = 0; tab < trade()->listPager()->count(); ++tab) {
    logic.changeListType(tab);
    settle();
    for (int side : {1, 0}) {
      SCOPED_TRACE(testing::Message() << "tab " << tab << ", side " << side);
      ASSERT_NO_FATAL_FAILURE(pressThroughWindow(window_.get(), sides, sides->itemRect(side).center()));
      settle();
      ASSERT_EQ(platform::Get::find<TradeNewLogic>().index(), side);
      auto* form = qobject_cast<OrderFormPage*>(box->pager()->currentWidget());
      ASSERT_NE(form, nullptr);
      EXPECT_EQ(boxScroll->verticalScrollBar()->maximum(), 0);
      EXPECT_TRUE(testing_support::wholeInSight(sides));
      EXPECT_TRUE(testing_support::wholeInSight(form->submitButton()));
      QLabel* amount = form->amountLine();
      EXPECT_TRUE(testing_support::wholeInSight(amount));
      EXPECT_GE(amount->height(), amount->heightForWidth(amount->width())) << amount->text().toStdString();
      // The book's ten levels and, at its foot, its limit row.
      const TradeSharesView* book = form->book();
      const QRect bookInSight = testing_support::partInSight(book);
      EXPECT_EQ(bookInSight.height(), book->height());
      for (const QRect& part : {book->levelRect(true, TradeSharesView::kLevels),
                                book->levelRect(false, TradeSharesView::kLevels), book->limitRowRect()}) {
        EXPECT_TRUE(bookInSight.contains(QRect(book->mapTo(window_.get(), part.topLeft()), part.size())))
            << part.top() << ".." << part.bottom() << " of " << book->height();
      }
      // A line of the book's text fits each row.
      EXPECT_GE(book->levelRect(false, 1).height(), QFontMetrics(TdFonts::font(14)).height());
    }
  }

  // The press reaches the order's checks: with no stock, the form asks for one.
  QStringList shown;
  QObject::connect(overlay_, &platform::Overlay::toastShown, window_.get(),
                   [&shown](const QString& text) { shown << text; });
  auto* buy = qobject_cast<OrderFormPage*>(box->page(0));
  ASSERT_NE(buy, nullptr);
  QWidget* button = buy->submitButton();
  ASSERT_NO_FATAL_FAILURE(pressThroughWindow(window_.get(), button, button->rect().center()));
  const QString pickAStock = translate(QStringLiteral("请选择股票"));
  ASSERT_TRUE(waitUntil([&] { return shown.contains(pickAStock); })) << shown.join(u'|').toStdString();

  // A stock and its rules, as their replies bring them; the principal the
  // shell holds; then a price and a quantity typed in.
  OrderFormState& state = buy->logic().state();
  state.stockInfo = std::make_shared<StockInfo>(873, QStringLiteral("Harbor Shipping"), QStringLiteral("00873"),
                                                QStringLiteral("00873_HK"), QStringLiteral("HK"), 2, JsonNumber(49.41),
                                                JsonNumber(1.06), JsonNumber(2.19), JsonNumber(48.35), 1, 0, 0,
                                                std::nullopt);
  MinChangeModel rules;
  rules.currency = QStringLiteral("HKD");
  rules.handsNum = 100;
  rules.minValue = 100;
  rules.maxValue = 100000;
  rules.maxNum = 100000000;
  rules.isTradeTime = 1;
  rules.rate = 0.5;
  state.changeModel = rules;
  state.currency = rules.currency;
  auto asset = std::make_shared<UnitAssetInfo>();
  asset->fycash = 1000000;
  page_->logic().state().hkdUnitAsset = asset;
  QLineEdit* price = buy->priceField()->lineEdit();
  QTest::mouseClick(price, Qt::LeftButton);
  QTest::keyClicks(price, QStringLiteral("49.40"));
  QLineEdit* quantity = buy->numField()->lineEdit();
  QTest::mouseClick(quantity, Qt::LeftButton);
  quantity->selectAll();
  QTest::keyClicks(quantity, QStringLiteral("200"));
  settle();
  ASSERT_GT(state.canBuyCount.value_or(0), 0);
  EXPECT_TRUE(testing_support::wholeInSight(button));
  ASSERT_NO_FATAL_FAILURE(pressThroughWindow(window_.get(), button, button->rect().center()));
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 1; })) << shown.join(u'|').toStdString();
  EXPECT_NE(qobject_cast<TradeConfirm*>(overlay_->topDialog()), nullptr);
}

// The places where a title drawn in `width` px with `flags` breaks onto a
// new line inside a word of Latin letters ("Direc|tion"), as QPainter lays
// it out.
QStringList breaksInsideWords(const QFont& font, const QString& title, int width, int flags) {
  QString text = title;
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(flags & Qt::TextWrapAnywhere ? QTextOption::WrapAnywhere
                     : flags & Qt::TextWordWrap   ? QTextOption::WordWrap
                                                  : QTextOption::ManualWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList breaks;
  const auto latin = [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x2E80; };
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    const int end = line.textStart() + line.textLength();
    if (end > 0 && end < text.size() && latin(text[end - 1]) && latin(text[end]))
      breaks << text.left(end) + QLatin1Char('|') + text.mid(end);
  }
  layout.endLayout();
  return breaks;
}

// Every title of every list under the order area, as drawn at this width:
// a title too long for its column is drawn smaller, wrapped between words
// or cut short, never broken inside a word.
TEST_P(SmallestWindowTest, ListTitlesNeverBreakInsideAWord) {
  storeUser(true);
  open();
  showTab(MainState::kTradePage);
  TradeLogic& logic = trade()->logic();
  ASSERT_TRUE(waitUntil([&] { return trade()->listPager()->count() == 4; }));
  int titles = 0;
  for (int tab = 0; tab < trade()->listPager()->count(); ++tab) {
    logic.changeListType(tab);
    settle();
    const auto* shown = static_cast<KeepAlivePage*>(trade()->listPager()->currentWidget());
    for (const TradeListView* table : shown->page()->findChildren<TradeListView*>()) {
      if (!table->isVisible()) continue;
      const QFont base = table->horizontalHeader()->font();
      for (int c = 0; c < table->listModel().columns().size(); ++c) {
        const TradeListColumn& column = table->listModel().columns()[c];
        if (column.titleKey.isEmpty()) continue;
        ++titles;
        const int mark = column.sortable ? 2 + trade_list::kSortMarkWidth : 0;
        const QRect area = table->titleRect(c).adjusted(4, 0, -4 - mark, 0);
        const QString title = translate(column.titleKey);
        const trade_list::TitleFit fit = trade_list::fitTitle(base, title, area, column.alignment);
        QFont font = base;
        font.setPixelSize(fit.pixelSize);
        EXPECT_EQ(breaksInsideWords(font, fit.text, area.width(), fit.flags), QStringList())
            << "tab " << tab << ", " << title.toStdString() << " in " << area.width() << " px";
      }
    }
  }
  EXPECT_GT(titles, 20);
}

TEST_P(SmallestWindowTest, TheOptionTabsAreWholeUnderTheEnquiryAndExpanded) {
  open();
  showTab(MainState::kTradePage);
  TradeLogic& logic = trade()->logic();
  logic.changeTopType(1);
  settle();
  for (int expanded = 0; expanded < 2; ++expanded) {
    for (int tab = 0; tab < 4; ++tab) {
      logic.changeOptionListType(tab);
      settle();
      EXPECT_EQ(faults(), QStringList()) << "expanded " << expanded << ", option tab " << tab << ":\n"
                                         << lines(faults());
    }
    logic.changeOptionExpandOrder();
    settle();
  }
}

// Three of a kind in each option tab, as the tabs' own loads (which find no
// server here) would have brought them.
void fillOptionTabs(MainLogic& main) {
  QList<std::shared_ptr<TradeOptionModel>> contracts;
  QList<std::shared_ptr<EnquiryList>> enquiries;
  QList<UnderlyingListItem> orders;
  for (int i = 0; i < 3; ++i) {
    TradeOptionModel c;
    c.id = 3001 + i;
    c.contractNo = QStringLiteral("OTC2026120%1").arg(i);
    c.commodity = QStringLiteral("港湾银行");
    c.code = QStringLiteral("00388");
    c.status = 2;
    c.statusStr = QStringLiteral("生效中");
    contracts.append(std::make_shared<TradeOptionModel>(c));
    EnquiryList e;
    e.id = e.uids = 9001 + i;
    e.stockName = QStringLiteral("东岸科技");
    e.stockCode = QStringLiteral("600519");
    e.status = 1;
    e.statusStr = QStringLiteral("待回复");
    enquiries.append(std::make_shared<EnquiryList>(e));
    UnderlyingListItem o;
    o.id = 7001 + i;
    o.orderType = 1;
    o.orderState = 3;
    o.orderStateStr = QStringLiteral("交易中");
    o.canUpdate = 1;
    orders.append(o);
  }
  main.state().optionList = contracts;
  main.update({main_update::kOptionList});
  platform::Get::find<OptionQueryLogic>().state().enquiryRows = enquiries;
  platform::Get::find<OptionQueryLogic>().update();
  platform::Get::find<OptionOrderListLogic>().state().rows = orders;
  platform::Get::find<OptionOrderListLogic>().update();
  platform::Get::find<OptionHistoryLogic>().state().rows = contracts;
  platform::Get::find<OptionHistoryLogic>().update();
}

// Under the enquiry area each option tab shows its three rows whole, as
// each stock list under the order form shows three.
TEST_P(SmallestWindowTest, EachOptionTabShowsThreeWholeRowsUnderTheEnquiry) {
  open();
  showTab(MainState::kTradePage);
  TradeLogic& logic = trade()->logic();
  logic.changeTopType(1);
  settle();
  ASSERT_FALSE(logic.state().optionExpanded);
  auto* pager = trade()->findChild<QStackedWidget*>(QStringLiteral("tradeOptionPager"));
  ASSERT_NE(pager, nullptr);
  // Each tab's controller comes with its first showing.
  for (int tab = 0; tab < 4; ++tab) {
    logic.changeOptionListType(tab);
    settle();
  }
  fillOptionTabs(page_->logic());
  for (int tab = 0; tab < 4; ++tab) {
    logic.changeOptionListType(tab);
    settle();
    const auto* shown = static_cast<KeepAlivePage*>(pager->currentWidget());
    OptionTableView* table = nullptr;
    for (OptionTableView* t : shown->page()->findChildren<OptionTableView*>())
      if (t->isVisible()) table = t;
    ASSERT_NE(table, nullptr) << "option tab " << tab;
    ASSERT_EQ(table->model()->rowCount(), 3) << "option tab " << tab;
    const QRect sight = testing_support::partInSight(table->viewport());
    for (int row = 0; row < 3; ++row) {
      const QRect cell = table->visualRect(table->model()->index(row, 0));
      const int top = table->viewport()->mapTo(window_.get(), cell.topLeft()).y();
      EXPECT_TRUE(sight.top() <= top && top + cell.height() - 1 <= sight.bottom())
          << "option tab " << tab << ", row " << row << " at " << top << "-" << top + cell.height() - 1
          << ", in sight " << sight.top() << "-" << sight.bottom();
    }
    EXPECT_EQ(faults(), QStringList()) << "option tab " << tab << ":\n" << lines(faults());
  }
}

// The deal records at this width: a buy is told from a sell, and the time
// of a deal reads whole, in each language's texts from the house.
TEST_P(SmallestWindowTest, TheDealsShowTheirDirectionAndTimeWhole) {
  open();
  showTab(MainState::kTradePage);
  TradeLogic& logic = trade()->logic();
  ASSERT_TRUE(waitUntil([&] { return trade()->listPager()->count() == 3; }));
  logic.changeListType(2);
  settle();
  auto* history = trade()->findChild<TradeHistoryPage*>();
  ASSERT_NE(history, nullptr);
  auto* deals = qobject_cast<HistoryTablePage*>(history->shownSubTab());
  ASSERT_NE(deals, nullptr);
  const bool chinese = QString::fromLatin1(GetParam()) == QLatin1String("zh_CN");
  OrderDealHistoryState& state = platform::Get::find<OrderDealHistoryLogic>().state();
  const QStringList directions = chinese ? QStringList{QStringLiteral("买入"), QStringLiteral("卖出")}
                                         : QStringList{QStringLiteral("Buy"), QStringLiteral("Sell")};
  const QStringList times = {QStringLiteral("2026-12-18 09:30:12"), QStringLiteral("2026-12-18 15:59:58")};
  state.rows.clear();
  for (int i = 0; i < 2; ++i) {
    StockOrderDealInfo deal;
    deal.dealNo = 880001 + i;
    deal.contractName = QStringLiteral("港湾银行");
    deal.contractNo = QStringLiteral("00388");
    deal.currency = QStringLiteral("HKD");
    deal.tradeFlagStr = directions[i];
    deal.tradeNums = 2000;
    deal.tradePrice = 12.5;
    deal.tradeTime = times[i];
    state.rows.append(deal);
  }
  platform::Get::find<OrderDealHistoryLogic>().update();
  settle();
  TradeListView* table = deals->table();
  ASSERT_EQ(table->model()->rowCount(), 2);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(table->shownText(row, 4), directions[row]) << "in " << table->columnWidth(4) << " px";
    EXPECT_EQ(table->shownText(row, 10), times[row]) << "in " << table->columnWidth(10) << " px";
  }
}

// The history's filter row: the date range and its buttons lie within the
// window, not past its edge.
TEST_P(SmallestWindowTest, TheHistorysDateRangeAndButtonsAreInSight) {
  open();
  showTab(MainState::kTradePage);
  TradeLogic& logic = trade()->logic();
  ASSERT_TRUE(waitUntil([&] { return trade()->listPager()->count() == 3; }));
  logic.changeListType(2);
  settle();
  auto* history = trade()->findChild<TradeHistoryPage*>();
  ASSERT_NE(history, nullptr);
  for (const char* name : {"historyCodeField", "historyDateBox", "historyQueryButton", "historyExportButton"}) {
    auto* control = history->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(control, nullptr) << name;
    ASSERT_TRUE(control->isVisible()) << name;
    EXPECT_EQ(testing_support::partInSight(control).size(), control->size())
        << name << " at " << control->mapTo(window_.get(), QPoint(0, 0)).x() << " of " << window_->width();
  }
}

// Every label of the enquiry form that wraps shows its words whole
// ("Exercisable" was cut at the label's edge).
TEST_P(SmallestWindowTest, TheEnquirysWrappingLabelsShowTheirWordsWhole) {
  open();
  showTab(MainState::kTradePage);
  trade()->logic().changeTopType(1);
  settle();
  auto* form = trade()->findChild<OptionEnquiryPage*>();
  ASSERT_NE(form, nullptr);
  int labels = 0;
  for (QLabel* label : form->findChildren<QLabel*>()) {
    if (!label->wordWrap() || label->text().isEmpty()) continue;
    ++labels;
    const QRect room = label->contentsRect();
    const QRect needed = label->fontMetrics().boundingRect(room, int(Qt::TextWordWrap), label->text());
    EXPECT_TRUE(needed.width() <= room.width() && needed.height() <= room.height())
        << label->text().toStdString() << " needs " << needed.width() << "x" << needed.height() << " in "
        << room.width() << "x" << room.height();
  }
  EXPECT_GE(labels, 5);
}

// The figures of the "me" page: every title and value has the height of
// its text, each value lies under its title, and a gap parts it from the
// title of the row below.
TEST_P(SmallestWindowTest, TheMePagesFiguresStandApartFromTheTitlesBelowThem) {
  open();
  UnitAssetInfo asset;
  asset.currentCash = 1251200.41;
  asset.fycash = 1251200.41;
  asset.totalyk = 1251200.41;
  asset.levelnum = 1;
  asset.riskRate = 0.1234;
  asset.wccash = 1;
  for (const char* currency : {"HKD", "CNH"}) {
    asset.currency = QString::fromLatin1(currency);
    (asset.currency == QLatin1String("HKD") ? page_->logic().state().hkdUnitAsset
                                            : page_->logic().state().cnhUnitAsset) =
        std::make_shared<UnitAssetInfo>(asset);
  }
  page_->logic().update({main_update::kUnitAsset});
  showTab(MainState::kMinePage);
  auto* table = window_->findChild<MyTitleShowPage*>();
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(waitUntil([&] { return table->value("HKD", "totalyk")->text() == QStringLiteral("+1,251,200.41"); }));
  const auto rect = [&](const QWidget* w) { return QRect(w->mapTo(table, QPoint(0, 0)), w->size()); };
  for (const char* currency : {"HKD", "CNH"}) {
    const auto title = [&](int cell) {
      return table->findChild<QLabel*>(QString::fromLatin1(currency) + u'_' +
                                       QLatin1String(MyTitleShowPage::fieldNames()[cell]) + QStringLiteral("_title"));
    };
    for (int cell = 0; cell < MyTitleShowPage::kCells; ++cell) {
      QLabel* value = table->value(QString::fromLatin1(currency), QLatin1String(MyTitleShowPage::fieldNames()[cell]));
      ASSERT_TRUE(value && title(cell)) << currency << " " << cell;
      const std::string name = std::string(currency) + " " + MyTitleShowPage::fieldNames()[cell];
      EXPECT_GE(title(cell)->height(), title(cell)->fontMetrics().height()) << name;
      EXPECT_GE(value->height(), value->fontMetrics().height()) << name;
      EXPECT_GT(rect(value).top(), rect(title(cell)).bottom()) << name;
      if (cell + 3 >= MyTitleShowPage::kCells) continue;
      const int gap = rect(title(cell + 3)).top() - rect(value).bottom() - 1;
      EXPECT_GT(gap, 0) << name << " over " << title(cell + 3)->text().toStdString();
    }
  }
}

// A money dialog over the main window's "me" page: whole, and inside the
// window.
TEST_P(SmallestWindowTest, TheMoneyDialogsAreWhole) {
  open();
  showTab(MainState::kMinePage);
  // The width each is given in every language, where it has one.
  const struct {
    const char* name;
    std::function<QWidget*()> make;
    int width = 0;
    std::vector<const char*> labels = {};
  } dialogs[] = {
      {"deposit list", [] { return new TdTradeGoldenPage; }},
      {"deposit notice", [] { return new TdTradeStartGoldenPage; }, 360,
       {"入金银行卡", "入金币种", "入金金额", "到账币种", "上传凭证"}},
      {"withdrawal", [] { return new TradeWithDropPage; }, 360,
       {"提现账户", "提现币种", "可提现金额", "提现金额", "银行卡", "开户行"}},
      {"withdrawal penalty",
       [] {
         return new FxPenaltyConfirm(FxPenaltyConfirm::Kind::Withdrawal,
                                     {1234567.89, 500000, 0.0035, QStringLiteral("HKD")}, {});
       }},
      {"exchange", [] { return new ExchangePage; }, 360},
      {"transfer", [] { return new MyTransferPage; }, 360},
      {"transfer penalty",
       [] {
         return new FxPenaltyConfirm(FxPenaltyConfirm::Kind::Transfer,
                                     {1234567.89, 500000, 0.0035, QStringLiteral("HKD")}, {});
       },
       360},
  };
  for (const auto& dialog : dialogs) {
    QWidget* content = dialog.make();
    ASSERT_TRUE(TdDialogLayer::open(content, false)) << dialog.name;
    settle();
    EXPECT_EQ(layoutFaults(content), QStringList()) << dialog.name << ":\n" << lines(layoutFaults(content));
    // Each form label of the fund dialogs reads on one line.
    for (const char* key : dialog.labels) {
      const QString shown = translate(QString::fromUtf8(key));
      const QList<QLabel*> found = content->findChildren<QLabel*>();
      const auto label = std::find_if(found.begin(), found.end(), [&](QLabel* l) { return l->text() == shown; });
      ASSERT_NE(label, found.end()) << dialog.name << ": " << shown.toStdString();
      EXPECT_LE((*label)->fontMetrics().horizontalAdvance(shown), (*label)->contentsRect().width())
          << dialog.name << ": " << shown.toStdString();
      EXPECT_LT((*label)->height(), 2 * (*label)->fontMetrics().lineSpacing()) << dialog.name << ": " << shown.toStdString();
    }
    if (dialog.width > 0) {
      EXPECT_EQ(content->width(), dialog.width) << dialog.name;
    }
    EXPECT_TRUE(QRect(QPoint(0, 0), kSmallest).contains(QRect(content->mapTo(window_.get(), QPoint(0, 0)),
                                                             content->size())))
        << dialog.name;
    TdDialogLayer::close(content);
    settle();
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SmallestWindowTest, ::testing::Values("zh_CN", "en_US"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

}  // namespace

namespace {

// A language switch rebuilds the order form's texts; the expand icon then
// hides the order area: nothing of the form may stay behind over the lists.
class LanguageSwitchTest : public SmallestWindowTest {};

TEST_P(LanguageSwitchTest, AfterALanguageSwitchTheExpandIconHidesTheWholeOrderForm) {
  storeUser(true);
  open();
  showTab(MainState::kTradePage);
  TradeLogic& logic = trade()->logic();
  ASSERT_TRUE(waitUntil([&] { return trade()->listPager()->count() == 4; }));
  logic.changeListType(3);
  settle();
  const QString other = QString::fromLatin1(GetParam()) == QLatin1String("zh_CN") ? QStringLiteral("en_US")
                                                                                 : QStringLiteral("zh_CN");
  platform::Translations::instance().setLocale(other);
  eventbus().fire(EventLanguage{});
  // The screens retranslate and lay themselves out again over a few turns of
  // the event loop.
  const auto placing = [&] { return layoutFaults(window_.get(), {.textFits = false}); };
  waitUntil([&] { return placing().isEmpty(); }, 2000);
  EXPECT_EQ(placing(), QStringList()) << "after the switch:\n" << lines(placing());
  QTest::mouseClick(trade()->listExpandButton(), Qt::LeftButton);
  settle();
  ASSERT_TRUE(logic.state().tradeBoxHidden());
  QWidget* area = trade()->findChild<QWidget*>(QStringLiteral("tradeOrderArea"));
  ASSERT_TRUE(area);
  EXPECT_FALSE(area->isVisible());
  for (QWidget* form : trade()->findChildren<QWidget*>(QStringLiteral("tradeNewPage")))
    EXPECT_FALSE(form->isVisible()) << testing_support::widgetName(form->parentWidget()).toStdString();
  // The lists take the area's height over a few turns of the event loop too
  // (a loaded machine may need more than one settle for them).
  waitUntil([&] { return placing().isEmpty(); }, 2000);
  EXPECT_EQ(placing(), QStringList()) << "expanded:\n" << lines(placing());
  QTest::mouseClick(trade()->listExpandButton(), Qt::LeftButton);
  settle();
  waitUntil([&] { return placing().isEmpty(); }, 2000);
  EXPECT_EQ(placing(), QStringList()) << "restored:\n" << lines(placing());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageSwitchTest, ::testing::Values("zh_CN", "en_US"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

}  // namespace
