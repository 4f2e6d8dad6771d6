// The lending pool and the history tab driven by clicks: the pool's code
// sort and its highlighted line; the history's sub-tabs, its date-range box
// with the 30-day rule, and its export link.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>

#include "pages/trade/trade_history/history_table_page.h"
#include "pages/trade/trade_history/order_deal_history.h"
#include "pages/trade/trade_history/trade_history_logic.h"
#include "pages/trade/trade_history/trade_history_page.h"
#include "pages/trade/trade_list/trade_list_filter_bar.h"
#include "pages/trade/trade_pool/trade_pool_logic.h"
#include "pages/trade/trade_pool/trade_pool_page.h"
#include "platform/date_range_picker.h"
#include "platform/url_launcher.h"
#include "support/calendar_clicks.h"
#include "trade_lists_test_support.h"
#include "utils/common/console_capture.h"
#include "utils/shared_prefs/pref_keys.h"
#include "widgets/you_button_page.h"

namespace {

using trade_lists_testing::clickRow;
using trade_lists_testing::clickTitle;

using trade_lists_testing::TradeListsViewTest;

TradePoolList line(const char* code) {
  TradePoolList l;
  l.stockcode = QString::fromLatin1(code);
  l.stockname = QStringLiteral("券") + l.stockcode;
  l.totalCredit = 50000;
  l.availableCredit = 12000;
  l.startdate = QStringLiteral("2026-12-01");
  l.enddate = QStringLiteral("2027-05-31");
  return l;
}

TEST_F(TradeListsViewTest, ThePoolSortsByCodeDescendingAscendingThenKeepsAscendingWithTheDefaultMark) {
  auto* page = show(new TradePoolPage);
  auto& pool = platform::Get::find<TradePoolLogic>();
  pool.state().lines = {line("00700"), line("00005"), line("09988")};
  pool.update();
  const auto codes = [&] { return columnTexts(page->table(), TradePoolPage::kCode); };

  clickTitle(page->table(), TradePoolPage::kCode);
  EXPECT_EQ(codes(), (QStringList{"09988", "00700", "00005"}));
  clickTitle(page->table(), TradePoolPage::kCode);
  EXPECT_EQ(codes(), (QStringList{"00005", "00700", "09988"}));
  EXPECT_EQ(pool.state().sortType(), 2);
  clickTitle(page->table(), TradePoolPage::kCode);
  EXPECT_EQ(codes(), (QStringList{"00005", "00700", "09988"}));
  // Only the mark goes back: sortType is 0 but the lines stay ascending, as no order from before
  // the sort is restored. The next click then starts again at descending.
  EXPECT_EQ(pool.state().sortType(), 0);
  clickTitle(page->table(), TradePoolPage::kCode);
  EXPECT_EQ(codes(), (QStringList{"09988", "00700", "00005"}));

  EXPECT_EQ(text(page->table(), 0, TradePoolPage::kTotal), "50,000");
  EXPECT_EQ(text(page->table(), 0, TradePoolPage::kValidity), "2026-12-01 ~ 2027-05-31");
  clickRow(page->table(), 1);
  // Row 1 is 00700, which was put first in the list; finding it at lines[1] shows that the sort
  // reorders the lines themselves, so a row number is also an index into them.
  EXPECT_TRUE(pool.state().lines[1].selected);
  clickRow(page->table(), 2);
  EXPECT_FALSE(pool.state().lines[1].selected);
  EXPECT_TRUE(pool.state().lines[2].selected);
}

// A browser that only records what it was asked to open.
class RecordingLauncher : public platform::UrlLauncher {
 public:
  // The list stays with the caller, who reads it after the click, so it must outlive each call to
  // launch(). With accepts false the launcher plays a browser that fails to start, after recording
  // the URL.
  explicit RecordingLauncher(QList<QUrl>& opened, bool accepts) : opened_(opened), accepts_(accepts) {}
  bool launch(const QUrl& url) override {
    opened_.append(url);
    return accepts_;
  }

 private:
  QList<QUrl>& opened_;
  bool accepts_;
};

class TradeHistoryViewTest : public TradeListsViewTest {
 protected:
  void SetUp() override {
    TradeListsViewTest::SetUp();
    page = show(new TradeHistoryPage);
    history = &platform::Get::find<TradeHistoryLogic>();
  }
  // Null if the click left some other dialog on top, which is why the first caller asserts before
  // using it.
  platform::DateRangePicker* openPicker() {
    QTest::mouseClick(page->dateBox(), Qt::LeftButton);
    return qobject_cast<platform::DateRangePicker*>(overlay_->topDialog());
  }

  TradeHistoryPage* page = nullptr;
  TradeHistoryLogic* history = nullptr;
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
};

TEST_F(TradeHistoryViewTest, TheDateBoxRefusesASpanOverThirtyDaysAndTakesAShorterOne) {
  EXPECT_EQ(page->dateBox()->text(), today + "~" + today);
  platform::DateRangePicker* picker = openPicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->calendar()->minimumDate(), platform::firstPickableDate(QDate::currentDate()));
  EXPECT_EQ(picker->calendar()->locale().language(), QLocale::Chinese);
  // The earliest day the calendar offers, chosen so that the span up to today is longer than 30
  // days.
  const QDate first = picker->calendar()->minimumDate();
  testing_support::clickDay(picker->calendar(), first);
  testing_support::clickDay(picker->calendar(), QDate::currentDate());
  QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
  EXPECT_TRUE(waitForToast("时间跨度不能超过30天"));
  EXPECT_EQ(page->dateBox()->text(), today + "~" + today);

  picker = openPicker();
  // The limit counts the days between the two ends: 1 to 31 December is 30 and is still taken,
  // although it touches 31 calendar days.
  const QDate start = QDate::currentDate().addDays(-30);
  testing_support::clickDay(picker->calendar(), start);
  testing_support::clickDay(picker->calendar(), QDate::currentDate());
  QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
  EXPECT_EQ(page->dateBox()->text(), start.toString("yyyy-MM-dd") + "~" + today);
}

TEST_F(TradeHistoryViewTest, ASubTabChangeResetsTheDatesKeepsTheTextAndMovesTheNotice) {
  // A range other than today's has to be in place first, or the reset after the tab change could
  // not be seen.
  history->updateTime({QDate::currentDate().addDays(-5), QDate::currentDate()});
  QTest::keyClicks(page->codeField(), "007");
  // inherits() matches the class by its name at run time, so a renamed page class makes this fail
  // in the test and not in the build.
  ASSERT_TRUE(page->shownSubTab()->inherits("OrderDealHistoryPage"));
  // One label serves the three sub-tabs: its pointer is found once, its text changes with the tab,
  // and the orders tab hides it.
  auto* notice = page->findChild<QLabel*>(QStringLiteral("listNotice"));
  EXPECT_EQ(notice->text(), "以下数据仅供参考，具体以结算单为准。");

  QTest::mouseClick(page->filterBar()->tile(TradeHistoryState::kSummary), Qt::LeftButton);
  EXPECT_TRUE(page->shownSubTab()->inherits("OrderHzRecordPage"));
  EXPECT_EQ(page->dateBox()->text(), today + "~" + today);
  EXPECT_EQ(history->state().codeOrName, "007");
  EXPECT_EQ(notice->text(), "以下数据仅供参考，盈亏未考虑手续费，具体以结算单为准。");

  QTest::mouseClick(page->filterBar()->tile(TradeHistoryState::kOrders), Qt::LeftButton);
  EXPECT_TRUE(page->shownSubTab()->inherits("OrderRecordHistoryPage"));
  EXPECT_TRUE(notice->isHidden());
}

TEST_F(TradeHistoryViewTest, ExportOpensTheShownSubTabsLinkWithTheTokenOnlyInTheBrowsersUrl) {
  QList<QUrl> opened;
  // Takes the place of the platform's launcher, so the click opens no real browser. Its false
  // answer leads the export into the failure path, whose log line is checked at the end.
  platform::Get::put<platform::UrlLauncher>(std::make_unique<RecordingLauncher>(opened, false));
  SharedPrefs::set(PrefKeys::token, QStringLiteral("secret-token-42"));
  SharedPrefs::set(PrefKeys::userId, 4242);
  QTest::mouseClick(page->filterBar()->tile(TradeHistoryState::kSummary), Qt::LeftButton);
  // A space and an ampersand would break an unencoded query: the & would end codeOrName after "00
  // 7". The value must come back whole from the parsed URL.
  QTest::keyClicks(page->codeField(), "00 7&");

  // Capturing has to start before the click, since the failed launch is logged during it.
  testing_support::ConsoleCapture console;
  QTest::mouseClick(page->exportButton(), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1);
  const QUrl url = opened.first();
  EXPECT_TRUE(url.path().endsWith("FinanceAppAPI/trade/exportCengjiao")) << url.toString().toStdString();
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue("dateStart"), today);
  EXPECT_EQ(query.queryItemValue("dateEnd"), today);
  EXPECT_EQ(query.queryItemValue("codeOrName", QUrl::FullyDecoded), "00 7&");
  EXPECT_EQ(query.queryItemValue("userid"), "4242");
  EXPECT_EQ(query.queryItemValue("token"), "secret-token-42");
  // The browser could not start: what reaches the log hides the token.
  const QString log = console.take().join('\n');
  EXPECT_FALSE(log.contains("secret-token-42")) << log.toStdString();
  // Shows that the failure was logged at all; without it the check for the token would also pass
  // on an empty log.
  EXPECT_TRUE(log.contains("Could not launch"));
}

// On the trade screen of a 1366-wide window every sub-tab's titles read
// whole in English too ("Direction" was cut to "Dire…"), and switching the
// language lays the columns out for the new one.
TEST_F(TradeHistoryViewTest, EverySubTabsTitlesReadWholeInEitherLanguageAtTheSmallestWindow) {
  page->resize(1010, 400);  // the tab's width on the trade screen of a 1366 px window, in English
  for (const char* locale : {"en_US", "zh_CN"}) {
    platform::Translations::instance().setLocale(QString::fromLatin1(locale));
    for (int tile : {TradeHistoryState::kDeals, TradeHistoryState::kSummary, TradeHistoryState::kOrders}) {
      QTest::mouseClick(page->filterBar()->tile(tile), Qt::LeftButton);
      auto* tab = qobject_cast<HistoryTablePage*>(page->shownSubTab());
      ASSERT_NE(tab, nullptr);
      // Queued layout work is done here, before the column widths are read.
      QCoreApplication::processEvents();
      TradeListView* table = tab->table();
      const QFont base = table->horizontalHeader()->font();
      for (int c = 0; c < table->listModel().columns().size(); ++c) {
        const TradeListColumn& column = table->listModel().columns()[c];
        if (column.titleKey.isEmpty()) continue;
        // A sortable title gives up the width of its sort mark and a gap of 2 pixels, besides 4
        // pixels on either side: a title 80 wide without a mark keeps 72.
        const int mark = column.sortable ? 2 + trade_list::kSortMarkWidth : 0;
        const QRect area = table->titleRect(c).adjusted(4, 0, -4 - mark, 0);
        const QString title = translate(column.titleKey);
        // fitTitle() may return a shortened text, so equality with the full title means that
        // nothing was cut; a smaller font size still passes.
        EXPECT_EQ(trade_list::fitTitle(base, title, area, column.alignment).text, title)
            << locale << " " << tab->metaObject()->className() << " column " << c << " of width " << area.width();
      }
    }
  }
}

}  // namespace
