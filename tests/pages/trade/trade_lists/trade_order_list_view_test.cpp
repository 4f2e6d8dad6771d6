// The orders tab driven by clicks: the state filter, the four sorts cycling
// through their states with their marks, ticking rows and all rows, and the
// checks before a cancel.
#include <gtest/gtest.h>

#include "pages/trade/trade_list/trade_list_filter_bar.h"
#include "pages/trade/trade_order_list/trade_order_list_logic.h"
#include "pages/trade/trade_order_list/trade_order_list_page.h"
#include "trade_lists_test_support.h"
#include "widgets/you_button_page.h"

namespace {

using trade_lists_testing::clickRow;
using trade_lists_testing::clickTitle;

using Page = TradeOrderListPage;

StockOrderInfo order(qint64 no, const char* code, const char* status, double price, qint64 amount, const char* date) {
  StockOrderInfo o;
  o.orderNo = no;
  o.contractNo = QString::fromLatin1(code);
  o.contractName = QStringLiteral("名称%1").arg(no);
  o.status = QString::fromLatin1(status);
  o.statusStr = QStringLiteral("S") + o.status;
  o.orderPrice = price;
  o.orderAmount = amount;
  o.orderDate = QString::fromLatin1(date);
  return o;
}

// Five orders that differ in code, state, price, amount and time, so each sort has exactly one
// right result and a descending list is the ascending one reversed.
class TradeOrderListViewTest : public trade_lists_testing::TradeListsViewTest {
 protected:
  void SetUp() override {
    TradeListsViewTest::SetUp();
    page = show(new Page);
    logic = &platform::Get::find<TradeOrderListLogic>();
    setOrders({order(1, "00700", "2", 300.5, 200, "2026-12-15 09:31:00"),
               order(2, "00005", "7", 60.25, 1000, "2026-12-15 10:02:00"),
               order(3, "09988", "8", 80, 500, "2026-12-15 09:45:00"),
               order(4, "00388", "6", 250, 100, "2026-12-15 11:20:00"),
               order(5, "01810", "1", 12.3, 3000, "2026-12-15 09:30:00")});
  }
  // As a reply would: the rows in the server's order, then the filter.
  void setOrders(const QList<StockOrderInfo>& orders) {
    // Clearing first lets a test call this again to replace the fixture's five orders. Each order
    // is copied into its own shared pointer, so a later change to the caller's object does not
    // reach the list.
    logic->state().orderList.clear();
    for (const StockOrderInfo& o : orders) logic->state().orderList.append(std::make_shared<StockOrderInfo>(o));
    logic->filterOrderList();
  }
  void chooseFilter(int value) { QTest::mouseClick(page->filterBar()->tile(value), Qt::LeftButton); }
  QStringList codes() { return columnTexts(page->table(), Page::kCode); }

  Page* page = nullptr;
  TradeOrderListLogic* logic = nullptr;
};

TEST_F(TradeOrderListViewTest, TheFilterShowsPendingFilledOrCancelledOrdersOnly) {
  EXPECT_EQ(page->table()->model()->rowCount(), 5);
  chooseFilter(TradeOrderListState::kPending);
  // States 2, 6 and 1 count as pending. With no sort chosen the rows keep the order of orderList,
  // so 00700 of 09:31 stands before 00388 of 11:20.
  EXPECT_EQ(codes(), (QStringList{"00700", "00388", "01810"}));
  chooseFilter(TradeOrderListState::kFilled);
  EXPECT_EQ(codes(), QStringList{"00005"});
  chooseFilter(TradeOrderListState::kCancelled);
  EXPECT_EQ(codes(), QStringList{"09988"});
  chooseFilter(TradeOrderListState::kAll);
  EXPECT_EQ(page->table()->model()->rowCount(), 5);
}

TEST_F(TradeOrderListViewTest, EachSortableTitleCyclesAscendingDescendingAndBackToTheTimeOrder) {
  // Amounts compare as numbers: 100, 200, 500, 1000, 3000. Compared as text, 1000 would come
  // before 200. The states run 1, 2, 6, 7, 8.
  struct Sort {
    int column;
    QStringList ascending;
  } sorts[] = {
      {Page::kCode, {"00005", "00388", "00700", "01810", "09988"}},
      {Page::kState, {"01810", "00700", "00388", "00005", "09988"}},
      {Page::kPrice, {"01810", "00005", "09988", "00388", "00700"}},
      {Page::kAmount, {"00388", "00700", "09988", "00005", "01810"}},
  };
  // Newest first, from 11:20 down to 09:30. The third click sorts by time rather than going back
  // to the order in which setOrders() filled the list, which began with 00700.
  const QStringList byTime{"00388", "00005", "09988", "00700", "01810"};
  for (const Sort& sort : sorts) {
    clickTitle(page->table(), sort.column);
    EXPECT_EQ(codes(), sort.ascending) << sort.column;
    // An ascending sort has an odd number and 0 stands for no column sort. The third click must
    // reach 0, or the next title in the loop would not start from the unsorted state.
    EXPECT_EQ(logic->state().sortType() % 2, 1);
    QStringList descending = sort.ascending;
    std::reverse(descending.begin(), descending.end());
    clickTitle(page->table(), sort.column);
    EXPECT_EQ(codes(), descending) << sort.column;
    clickTitle(page->table(), sort.column);
    EXPECT_EQ(logic->state().sortType(), 0);
    EXPECT_EQ(codes(), byTime) << sort.column;
  }
}

TEST_F(TradeOrderListViewTest, AnotherColumnStartsAscendingAndTheSortSurvivesAFilter) {
  clickTitle(page->table(), Page::kPrice);
  clickTitle(page->table(), Page::kPrice);  // price descending
  clickTitle(page->table(), Page::kAmount);
  EXPECT_EQ(logic->state().sortType(), TradeOrderListState::kSortAmount);
  chooseFilter(TradeOrderListState::kPending);
  // Amounts 100, 200 and 3000. Unsorted, the same filter puts 00700 first, so this order shows
  // that the sort is applied again to the filtered rows.
  EXPECT_EQ(codes(), (QStringList{"00388", "00700", "01810"}));
}

TEST_F(TradeOrderListViewTest, RowsTickOneByOneOrAllAndAFilterClearsThem) {
  clickRow(page->table(), 0);
  clickRow(page->table(), 2);
  EXPECT_EQ(logic->state().chooseMap.size(), 2);
  EXPECT_FALSE(logic->state().isChooseAll());
  clickRow(page->table(), 0);  // again: cleared
  ASSERT_EQ(logic->state().chooseMap.size(), 1);
  // One entry is left, so first() is that entry whatever the map's key order: the order of row 2,
  // since row 0 was ticked and unticked.
  EXPECT_EQ(logic->state().chooseMap.first()->orderNo, logic->state().showOrderList[2]->orderNo);

  clickTitle(page->table(), Page::kChoose);
  EXPECT_TRUE(logic->state().isChooseAll());
  EXPECT_EQ(logic->state().chooseMap.size(), 5);
  // The all-chosen state follows the rows: clearing one of five drops it, and ticking that row
  // again brings it back without a click on the title.
  clickRow(page->table(), 1);
  EXPECT_FALSE(logic->state().isChooseAll());
  clickRow(page->table(), 1);
  EXPECT_TRUE(logic->state().isChooseAll());  // every shown row ticked again
  clickTitle(page->table(), Page::kChoose);
  EXPECT_TRUE(logic->state().chooseMap.isEmpty());

  clickTitle(page->table(), Page::kChoose);
  chooseFilter(TradeOrderListState::kFilled);
  EXPECT_TRUE(logic->state().chooseMap.isEmpty());
  EXPECT_FALSE(logic->state().isChooseAll());
  // The first order has state 2 and is hidden under the filled filter. Its own flag must be
  // cleared too, or it would disagree with the empty chooseMap once all orders are shown again.
  EXPECT_FALSE(logic->state().orderList.first()->selected);
}

TEST_F(TradeOrderListViewTest, CancellingAsksForAChoiceThenForACancellableOne) {
  QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
  EXPECT_TRUE(waitForToast("请先选择一个订单"));

  chooseFilter(TradeOrderListState::kFilled);
  clickTitle(page->table(), Page::kChoose);
  QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
  EXPECT_TRUE(waitForToast("暂无可撤订单"));
  EXPECT_EQ(overlay_->dialogCount(), 0);

  chooseFilter(TradeOrderListState::kAll);
  // The change of filter cleared the ticks, so all five are ticked again. A filled order among
  // them does not keep the dialog from opening.
  clickTitle(page->table(), Page::kChoose);
  QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
  EXPECT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
}

TEST_F(TradeOrderListViewTest, CellsShowPricesQuantitiesAndTheUnfilledRest) {
  StockOrderInfo partly = order(9, "00700", "6", 300.5, 12000, "2026-12-15 09:31:00");
  partly.dealAmount = 2500;
  partly.avgPrice = 300.4;
  StockOrderInfo open = order(10, "00005", "2", 60.25, 1000, "2026-12-15 09:30:00");
  setOrders({partly, open});
  EXPECT_EQ(text(page->table(), 0, Page::kPrice), "300.50");
  EXPECT_EQ(text(page->table(), 0, Page::kAmount), "12,000");
  EXPECT_EQ(text(page->table(), 0, Page::kUnfilled), "9,500");
  EXPECT_EQ(text(page->table(), 0, Page::kFilled), "2,500");
  EXPECT_EQ(text(page->table(), 0, Page::kAvgPrice), "300.400");
  // No average price was set on this order, so the cell shows dashes, and with nothing dealt the
  // unfilled rest is the whole amount.
  EXPECT_EQ(text(page->table(), 1, Page::kAvgPrice), "--");
  EXPECT_EQ(text(page->table(), 1, Page::kUnfilled), "1,000");
}

TEST_F(TradeOrderListViewTest, OtherLanguagesWidenThePriceQuantityAndCancelButton) {
  EXPECT_EQ(page->table()->columnWidth(Page::kPrice), 80);
  EXPECT_EQ(page->cancelButton()->size(), QSize(50, 26));
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  // The new layout may arrive later than the setLocale() call, so the first width is waited for.
  // The checks after it do not wait: the other sizes must have changed by then.
  EXPECT_TRUE(testing_support::waitUntil([&] { return page->table()->columnWidth(Page::kPrice) == 100; }));
  EXPECT_EQ(page->table()->columnWidth(Page::kAmount), 120);
  EXPECT_EQ(page->cancelButton()->size(), QSize(100, 30));
  EXPECT_EQ(page->table()->horizontalHeader()->height(), 40);
}

// The server's state and kind texts run longer in English: each shows whole
// (drawn smaller where it must), none cut to "Sub…" or "Algorit…".
TEST_F(TradeOrderListViewTest, TheStateAndKindTextsShowWholeInEnglish) {
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  const struct {
    const char* state;
    const char* kind;
  } texts[] = {{"Submitted", "Normal"},
               {"Partly filled", "Algorithm child"},
               {"Partly cancelled", "Algorithm child"},
               {"Cancelled", "Normal"},
               {"Rejected", "Algorithm child"}};
  QList<StockOrderInfo> orders;
  for (const auto& t : texts) {
    StockOrderInfo o = order(orders.size() + 1, "00873", "2", 48.2, 1000, "2026-12-15 09:31:00");
    o.statusStr = QString::fromLatin1(t.state);
    o.typeStr = QString::fromLatin1(t.kind);
    orders.append(o);
  }
  setOrders(orders);
  // Layout work queued by the language change or the new rows is done here, before the shown texts
  // are read.
  QCoreApplication::processEvents();
  for (int row = 0; row < int(std::size(texts)); ++row) {
    SCOPED_TRACE(texts[row].state);
    EXPECT_EQ(page->table()->shownText(row, Page::kState), QString::fromLatin1(texts[row].state));
    EXPECT_EQ(page->table()->shownText(row, Page::kType), QString::fromLatin1(texts[row].kind));
  }
}

}  // namespace
