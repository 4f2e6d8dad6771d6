// The positions tab driven by clicks and keys: the market filter, the six
// sorts cycling, the arrow keys wrapping round the shown rows, a pushed
// figure repainted in place, and the checks before a close.
#include <gtest/gtest.h>

#include "pages/trade/trade_list/trade_list_filter_bar.h"
#include "widgets/trade_list_view.h"
#include "pages/trade/trade_position/trade_position_logic.h"
#include "pages/trade/trade_position/trade_position_page.h"
#include "trade_lists_test_support.h"
#include "widgets/you_button_page.h"

namespace {

using trade_lists_testing::clickRow;
using trade_lists_testing::clickTitle;

using Page = TradePositionPage;

std::shared_ptr<StockPositionInfo> position(const char* no, const char* code, qint64 type, double price,
                                            double holdYk) {
  auto p = std::make_shared<StockPositionInfo>();
  p->no = QString::fromLatin1(no);
  p->contractNo = QString::fromLatin1(code);
  p->innerCode = QString::fromLatin1(code);
  p->type = type;
  p->openType = 1;
  p->currentPrice = price;
  p->holdYk = holdYk;
  p->holdCount = 1000;
  p->availableCount = 1000;
  return p;
}

class TradePositionViewTest : public trade_lists_testing::TradeListsViewTest {
 protected:
  void SetUp() override {
    TradeListsViewTest::SetUp();
    PositionBook& book = logic().state().positionList;
    for (const auto& p : {position("P3", "00700", 1, 300.5, 1200), position("P1", "600519", 3, 1500, -800.5),
                          position("P4", "AAPL", 2, 190.25, 0), position("P2", "00005", 1, 60.1, 35)})
      book.add(p);
    page = show(new Page);
    positions = &platform::Get::find<TradePositionLogic>();
  }
  QStringList codes() { return columnTexts(page->table(), Page::kCode); }
  void press(Qt::Key key) { QTest::keyClick(page->table(), key); }
  QString selectedCode() const {
    return positions->state().selectedPosition ? positions->state().selectedPosition->contractNo : QString();
  }

  Page* page = nullptr;
  TradePositionLogic* positions = nullptr;
};

TEST_F(TradePositionViewTest, TheMarketFilterShowsHongKongOrChinaAndUsOnlyUnderAll) {
  EXPECT_EQ(codes(), (QStringList{"600519", "00005", "00700", "AAPL"}));  // by position number
  QTest::mouseClick(page->filterBar()->tile(TradePositionState::kHongKong), Qt::LeftButton);
  EXPECT_EQ(codes(), (QStringList{"00005", "00700"}));
  QTest::mouseClick(page->filterBar()->tile(TradePositionState::kChina), Qt::LeftButton);
  EXPECT_EQ(codes(), QStringList{"600519"});
  QTest::mouseClick(page->filterBar()->tile(TradePositionState::kAll), Qt::LeftButton);
  EXPECT_EQ(codes().size(), 4);
}

TEST_F(TradePositionViewTest, ThreeClicksOnATitleSortAscendingDescendingThenByNumber) {
  clickTitle(page->table(), Page::kCurrentPrice);
  EXPECT_EQ(codes(), (QStringList{"00005", "AAPL", "00700", "600519"}));
  clickTitle(page->table(), Page::kCurrentPrice);
  EXPECT_EQ(codes(), (QStringList{"600519", "00700", "AAPL", "00005"}));
  clickTitle(page->table(), Page::kCurrentPrice);
  EXPECT_EQ(codes(), (QStringList{"600519", "00005", "00700", "AAPL"}));

  clickTitle(page->table(), Page::kHoldYk);
  clickTitle(page->table(), Page::kHoldYk);
  EXPECT_EQ(positions->state().sortType(), TradePositionState::kSortHoldYk + 1);
  clickTitle(page->table(), Page::kCode);  // another column starts ascending
  EXPECT_EQ(positions->state().sortType(), TradePositionState::kSortCode);
  EXPECT_EQ(codes(), (QStringList{"00005", "00700", "600519", "AAPL"}));
}

TEST_F(TradePositionViewTest, ArrowKeysWrapRoundTheShownRowsAndScrollToTheRow) {
  QSignalSpy scrolls(positions, &TradePositionLogic::scrollRequested);
  page->table()->setFocus();
  press(Qt::Key_Up);  // nothing selected: the first row
  EXPECT_EQ(selectedCode(), "600519");
  press(Qt::Key_Up);  // before the first: the last
  EXPECT_EQ(selectedCode(), "AAPL");
  press(Qt::Key_Down);  // after the last: the first
  EXPECT_EQ(selectedCode(), "600519");
  press(Qt::Key_Down);
  EXPECT_EQ(selectedCode(), "00005");
  ASSERT_EQ(scrolls.size(), 4);
  EXPECT_EQ(scrolls.at(1).at(0).toInt(), 3 * 32);
  EXPECT_EQ(scrolls.at(3).at(0).toInt(), 32);
  // The main shell's flag follows: one row highlighted.
  int highlighted = 0;
  for (const auto& [code, p] : logic().state().positionList) highlighted += p->selected ? 1 : 0;
  EXPECT_EQ(highlighted, 1);
  EXPECT_TRUE(positions->state().showList[1]->selected);

  // A selected row that the filter hides: up goes to the last shown row,
  // down to the first.
  press(Qt::Key_Up);
  press(Qt::Key_Up);
  ASSERT_EQ(selectedCode(), "AAPL");
  QTest::mouseClick(page->filterBar()->tile(TradePositionState::kHongKong), Qt::LeftButton);
  page->table()->setFocus();
  press(Qt::Key_Up);
  EXPECT_EQ(selectedCode(), "00700");
  press(Qt::Key_Up);
  press(Qt::Key_Up);
  EXPECT_EQ(selectedCode(), "00700");
  QTest::mouseClick(page->filterBar()->tile(TradePositionState::kChina), Qt::LeftButton);
  page->table()->setFocus();
  press(Qt::Key_Down);
  EXPECT_EQ(selectedCode(), "600519");
}

TEST_F(TradePositionViewTest, AClickSelectsARowAndAQuoteRepaintsItsFigureWithoutMovingIt) {
  clickTitle(page->table(), Page::kHoldYk);  // ascending P&L
  EXPECT_EQ(codes(), (QStringList{"600519", "AAPL", "00005", "00700"}));
  clickRow(page->table(), 2);
  EXPECT_EQ(selectedCode(), "00005");
  EXPECT_EQ(text(page->table(), 0, Page::kHoldYk), "-800.50");
  EXPECT_EQ(text(page->table(), 3, Page::kHoldYk), "+1,200.00");
  EXPECT_EQ(text(page->table(), 1, Page::kHoldYk), "0.00");

  positions->state().showList[0]->holdYk = 5000;
  logic().update({main_update::kPositionList});
  EXPECT_EQ(codes(), (QStringList{"600519", "AAPL", "00005", "00700"}));
  EXPECT_EQ(text(page->table(), 0, Page::kHoldYk), "+5,000.00");
}

TEST_F(TradePositionViewTest, ClosingWithoutASelectionAsksForOne) {
  QTest::mouseClick(page->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(waitForToast("请先选择一个持仓"));
  EXPECT_EQ(overlay_->dialogCount(), 0);
  clickRow(page->table(), 0);
  QTest::mouseClick(page->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
}

TEST_F(TradePositionViewTest, EnglishTitlesAreTallerAndBreakIntoTwoLines) {
  EXPECT_EQ(page->table()->horizontalHeader()->height(), 32);
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  EXPECT_TRUE(testing_support::waitUntil([&] { return page->table()->horizontalHeader()->height() == 40; }));
  EXPECT_EQ(page->table()->model()->headerData(Page::kHkdValue, Qt::Horizontal).toString(), "HKD \nvalue");
}

TEST_F(TradePositionViewTest, EnglishTitlesFitTheirColumnsWrappedWhereOneLineIsTooNarrow) {
  // The tab's width on the trade screen of a 1366 px window.
  page->resize(1090, 400);
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  TradeListView* table = page->table();
  ASSERT_TRUE(testing_support::waitUntil([&] { return table->horizontalHeader()->height() == 40; }));
  const QFont base = table->horizontalHeader()->font();
  const auto drawnIn = [&](const TradeListColumn& column, const QRect& area) {
    const trade_list::TitleFit fit = trade_list::fitTitle(base, translate(column.titleKey), area, column.alignment);
    QFont font = base;
    font.setPixelSize(fit.pixelSize);
    return std::pair{fit, QFontMetrics(font).boundingRect(area, fit.flags, translate(column.titleKey))};
  };
  bool wrapped = false;
  for (int c = 0; c < table->listModel().columns().size(); ++c) {
    const TradeListColumn& column = table->listModel().columns()[c];
    const int mark = column.sortable ? 2 + trade_list::kSortMarkWidth : 0;
    const QRect area = table->titleRect(c).adjusted(4, 0, -4 - mark, 0);
    const auto [fit, drawn] = drawnIn(column, area);
    EXPECT_TRUE(area.contains(drawn)) << translate(column.titleKey).toStdString() << " needs " << drawn.width()
                                      << "x" << drawn.height() << " in " << area.width() << "x" << area.height();
    wrapped = wrapped || (fit.flags & Qt::TextWordWrap);
  }
  EXPECT_TRUE(wrapped);  // "Total positions" takes two lines at this width
}

// On the trade screen of a 1366-wide window the side column is narrow: the
// side reads whole in either language, not cut to an ellipsis.
TEST_F(TradePositionViewTest, TheSideReadsWholeAtTheSmallestWindow) {
  page->resize(1090, 400);  // the tab's width on the trade screen of a 1366 px window
  const char* sides[] = {"买入", "卖出", "Buy", "Sell"};
  for (int row = 0; row < 4; ++row) positions->state().showList[row]->openTypeStr = QString::fromUtf8(sides[row]);
  page->table()->repaintRows();
  for (const char* locale : {"zh_CN", "en_US"}) {
    platform::Translations::instance().setLocale(QString::fromLatin1(locale));
    QCoreApplication::processEvents();
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(page->table()->shownText(row, Page::kSide), QString::fromUtf8(sides[row])) << locale;
  }
}

// A large holding's figures read whole in the narrow columns of a 1366-wide
// window, in either language: no quantity, ratio or amount is cut to "…".
TEST_F(TradePositionViewTest, LargeFiguresReadWholeAtTheSmallestWindow) {
  page->resize(1000, 400);  // the tab's width on the trade screen of a 1366 px window, in English
  StockPositionInfo& p = *positions->state().showList[0];
  p.holdCount = 12'345'678;
  p.availableCount = 12'345'678;
  p.avgPrice = 5'123.456;
  p.currentPrice = 5'123.45;
  p.holdYk = -12'345'678.9;
  p.todayYk = -1'234'567.89;
  p.ykRate = -1234.56;
  p.totalValue = 123'456'789;
  p.baseTotalValue = 123'456'789;
  p.marginRate = 1;
  p.currency = QStringLiteral("HKD");
  p.openTypeStr = QStringLiteral("Sell");
  page->table()->repaintRows();
  const TradeListSource& source = page->table()->listModel().source();
  for (const char* locale : {"zh_CN", "en_US"}) {
    SCOPED_TRACE(locale);
    platform::Translations::instance().setLocale(QString::fromLatin1(locale));
    QCoreApplication::processEvents();
    // The name alone may be cut: it is the one text of unbounded length.
    for (int column = Page::kCode; column < page->table()->listModel().columns().size(); ++column)
      EXPECT_EQ(page->table()->shownText(0, column), source.cell(0, column).text) << "column " << column;
  }
  // Only a text too wide for its column is drawn smaller: the short figures
  // of the other rows keep the list's size in every column.
  for (int column = Page::kCode; column < page->table()->listModel().columns().size(); ++column) {
    if (source.cell(1, column).text.isEmpty()) continue;
    EXPECT_EQ(page->table()->shownPixelSize(1, column), trade_list::kTextPx)
        << "column " << column << " \"" << source.cell(1, column).text.toStdString() << "\"";
  }
  EXPECT_LT(page->table()->shownPixelSize(0, Page::kHoldCount), trade_list::kTextPx);
}

}  // namespace
