// The option order list against the sandbox, driven by clicks: its first
// page, the filters, paging with the pager shown only while the option tabs
// have the screen's height, the revoke with its question, and the order
// detail with its modify paths; an order placed from its dialog shows
// without a query, its detail reading back what the dialog sent; a revoked
// exercise puts its contract back in force on the positions tab.
#include "pages/trade/option/option_order_list/option_order_list_page.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "option_lists_fixture.h"
#include "pages/trade/algo/view/select_pop.h"
#include "pages/trade/option/build_modify/build_modify_page.h"
#include "pages/trade/option/build_store/build_store_page.h"
#include "pages/trade/option/exercise_order/exercise_order_page.h"
#include "pages/trade/option/order/build_detail/build_detail_page.h"
#include "pages/trade/option/option_order_list/option_order_list_model.h"
#include "pages/trade/option/option_trade/option_trade_model.h"
#include "pages/trade/option/option_trade/option_trade_page.h"
#include "widgets/custom_you_dialog.h"
#include "widgets/pager.h"
#include "widgets/td_dialog_layer.h"

namespace {

using option_testing::Json;

// These paths name an endpoint both for a call the test makes itself and for looking up what the
// page sent there.
const QString kOrders = QStringLiteral("FinanceAppAPI/option/optionQueryOrder");
const QString kCreate = QStringLiteral("FinanceAppAPI/option/optionCreateOrder");
const QString kRevoke = QStringLiteral("FinanceAppAPI/option/optionRevokeOrder");
const QString kPositions = QStringLiteral("FinanceAppAPI/trade/getUsersOption");
const QString kQuotes = QStringLiteral("FinanceAppAPI/option/optionQueryQueryPriceItem");

// Positions in the order table, counted from 0. The values are explicit because the columns
// between them are not named, so a column inserted in the model means renumbering here.
enum Column { OrderNo = 0, Type = 4, Principal = 5, State = 8, ContractNo = 9 };

// Each test starts with one exercise order, placed on the first contract with status 2. The setup
// does not advance the desk, so the order is not trading yet and offers no revoke until a test
// moves it on.
class OptionOrderListPageTest : public option_testing::OptionListsTest {
 protected:
  void SetUp() override {
    OptionListsTest::SetUp();
    // A fatal failure in the base setup returns from that function alone. Without this check the
    // lines below would run against a half-prepared sandbox.
    if (HasFatalFailure()) return;
    // Read before the exercise is placed, so the copy describes the contract while it was still in
    // force.
    inForce_ = call(QStringLiteral("FinanceAppAPI/trade/getUsersOption"), Json{{"status", "2"}})["data"][0];
    ASSERT_NO_FATAL_FAILURE(exercise());
  }

  // An exercise order of the position in force, placed today.
  void exercise() {
    // The tests find these values again on screen: orderType 2 shows as 行权, and principal 100 with
    // HKD as "100 HKD". The id is the contract's, not an order's.
    const Json created = call(kCreate, Json{{"userid", testing_support::kDemoUserId}, {"principal", "100"},
                                            {"orderType", 2}, {"orderPrice", "12"}, {"priceType", 1},
                                            {"id", inForce_["id"]}, {"cny", "HKD"}});
    // A refused order stops here with the whole answer printed, before its missing data could be
    // read as an id.
    ASSERT_EQ(created["code"], "0") << created.dump();
    // Overwritten by each new exercise, so revokeLast and the row lookups mean the newest one.
    lastOrder_ = created["data"]["id"].get<qint64>();
  }

  // Revokes the last exercise order once the desk has moved it on to
  // trading, the only state in which an order may be revoked.
  void revokeLast() {
    // The order matters: the desk must advance before the revoke, which is accepted in the trading
    // state alone.
    ASSERT_EQ(control("options/advance")["ok"], true);
    // Goes straight to the desk, not through a page. lastOrder_ keeps the revoked id until
    // exercise() runs again.
    ASSERT_EQ(call(kRevoke, Json{{"id", lastOrder_}})["code"], "0");
  }

  // Shows the page and waits for its first load, so a test may read the rows at once. The wait
  // uses EXPECT because a function that returns a value cannot hold a fatal assertion.
  OptionOrderListPage* open() {
    auto* page = show(new OptionOrderListPage);
    EXPECT_TRUE(answered());
    return page;
  }
  // Finds an order by its id, since its row number changes when a reload brings in new orders.
  // Callers look it up again after a reload and must expect -1 when it is not on the loaded page.
  static int rowOf(OptionOrderListPage* page, qint64 id) {
    // The cast is unchecked: the page's table must carry an OptionOrderListModel.
    auto& model = static_cast<OptionOrderListModel&>(page->table()->optionModel());
    for (int row = 0; row < model.rowCount(); ++row)
      if (model.order(row).id == id) return row;
    return -1;
  }
  // Relies on the order of the page's buttons: 0 sends the query, 1 resets the filters.
  static void query(OptionOrderListPage* page) { tap(buttons(page)[0]); }

  // Controls of the order dialogs, by name.
  static QWidget* named(QWidget* dialog, const char* name) {
    // Searches by object name through all nested children. A missing control is recorded as a
    // failure and null still goes back to the caller.
    QWidget* found = dialog->findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Replaces a field's text by key strokes instead of setText, so that the field's validator and
  // its edit signals take part as they do for a user.
  static void typeInto(QWidget* dialog, const char* name, const QString& keys) {
    auto* field = qobject_cast<QLineEdit*>(named(dialog, name));
    ASSERT_NE(field, nullptr);
    // Selecting all and deleting comes first. Otherwise the keys would be added to whatever the
    // dialog had already filled in.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, keys);
  }
  // Chooses an entry of the pick list that is open in a dialog, by its position from 0.
  void pickRow(int row) {
    AlgoSelectPop* pop = nullptr;
    // More than one list of this name can exist in the window, so the visible one is taken.
    for (AlgoSelectPop* open : window_.findChildren<AlgoSelectPop*>(QStringLiteral("optionPickList")))
      if (open->isVisible()) pop = open;
    ASSERT_NE(pop, nullptr);
    // The rectangle of an item is given in viewport coordinates, so the click has to go to the
    // viewport and not to the list itself.
    QTest::mouseClick(pop->viewport(), Qt::LeftButton, {}, pop->visualRect(pop->model()->index(row, 0)).center());
  }

  // The contract as it was before the first exercise. It is not refreshed when its status changes
  // later.
  Json inForce_;
  // Id of the newest exercise order, 0 until one has been placed.
  qint64 lastOrder_ = 0;
};

// Checks the request of an untouched page first, then how the order from the setup appears in its
// row.
TEST_F(OptionOrderListPageTest, TheFirstPageIsTodaysOrdersOfEveryKindAndState) {
  OptionOrderListPage* page = open();
  const Json body = sent(kOrders);
  // Compares field names and types, and the lines below the values. The filter codes travel as
  // text, "0" for all, while the page number and size are numbers.
  EXPECT_EQ(api_testing::shapeOf(body),
            api_testing::withEnvelope("userid:int orderNo:text codeOrName:text startTime:text endTime:text "
                                      "status:text orderType:text pageNum:int pageSize:int"));
  EXPECT_EQ(body["startTime"], day(today()));
  EXPECT_EQ(body["endTime"], day(today()));
  EXPECT_EQ(body["status"], "0");
  EXPECT_EQ(body["orderType"], "0");
  EXPECT_EQ(body["pageNum"], 1);
  EXPECT_EQ(body["pageSize"], 30);

  const int row = rowOf(page, lastOrder_);
  ASSERT_GE(row, 0);
  OptionTableView* table = page->table();
  EXPECT_EQ(table->cellText(row, Type), QStringLiteral("行权"));
  EXPECT_EQ(table->cellText(row, Principal), QStringLiteral("100 HKD"));
  EXPECT_EQ(table->cellText(row, ContractNo), QString::fromStdString(inForce_["contractNo"]));
  // 撤销 joins this list once an order is trading. The setup has not advanced the desk, so the
  // detail link stands alone.
  EXPECT_EQ(linksOf(table, row, OptionOrderListModel::kOperation), QStringList{"详情"}) << "not trading yet";
  // Both ends of the range are shown even when they are the same day, joined by a tilde.
  EXPECT_EQ(page->dateBox()->text(), QString::fromStdString(day(today()) + "~" + day(today())));
  EXPECT_FALSE(page->pagerRow()->isVisible());
}

// Changes the type, the state and the range, and checks that the request on record stays the first
// one until the query button is tapped. The reset is then shown to clear the filters and to reload
// by itself.
TEST_F(OptionOrderListPageTest, FiltersApplyAtQueryAndResetClearsThem) {
  OptionOrderListPage* page = open();
  // The position picked is also the code sent: 2 is 行权 and goes out as "2", 3 is 交易中 and goes out
  // as "3".
  pick(page->orderTypeBox(), 2);
  pick(page->statusBox(), 3);
  EXPECT_EQ(page->orderTypeBox()->text(), QStringLiteral("行权"));
  EXPECT_EQ(page->statusBox()->text(), QStringLiteral("交易中"));
  // The date box opens the picker on the stored range; confirming keeps it.
  tap(page->dateBox());
  // The dialog does not have to be there when the tap returns, so the test waits for it before
  // reading the top one.
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
  auto* picker = dynamic_cast<platform::DateRangePicker*>(overlay_->topDialog());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->range(), (platform::DateRange{today(), today()}));
  overlay_->closeTop();
  // Sets the range through the logic, without going through the picker's calendar. 40 days back
  // differs from the default, so it can be recognised in the next request.
  page->logic().updateTime({today().addDays(-40), today()});
  EXPECT_EQ(sent(kOrders)["orderType"], "0") << "choosing sends nothing";

  query(page);
  ASSERT_TRUE(answered());
  Json body = sent(kOrders);
  EXPECT_EQ(body["orderType"], "2");
  EXPECT_EQ(body["status"], "3");
  EXPECT_EQ(body["startTime"], day(today().addDays(-40)));
  EXPECT_EQ(page->table()->model()->rowCount(), 0) << "no exercise order is trading";
  EXPECT_TRUE(toastSays(QStringLiteral("暂无数据")));

  // Typed but not queried. The empty orderNo below therefore shows that the reset drops the text
  // instead of sending it.
  QTest::keyClicks(page->findChildren<QLineEdit*>()[0], QStringLiteral("OP"));
  // The reset needs no tap on the query button after it: it sends its own request, which the next
  // line waits for.
  tap(buttons(page)[1]);
  ASSERT_TRUE(answered());
  body = sent(kOrders);
  EXPECT_EQ(body["orderNo"], "");
  EXPECT_EQ(body["status"], "0");
  EXPECT_EQ(body["orderType"], "0");
  EXPECT_EQ(body["startTime"], day(today()));
  EXPECT_EQ(page->orderTypeBox()->text(), QStringLiteral("全部"));

  // Eight entries follow, and their positions are the codes: Trading stands at 3, the status sent
  // above.
  switchLanguage("en_US");
  QListView* list = openPickList(page->statusBox());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(pickRows(list), (QStringList{"All", "Risk Confirmation", "Wait Confirmation", "Trading", "Changing",
                                         "Traded", "Completed", "Closed"}));
  // The rows loaded before the switch change their language too; no query is sent in between. The
  // reset brought this order back into the list.
  EXPECT_EQ(page->table()->cellText(rowOf(page, lastOrder_), Type), QStringLiteral("Exercise"));
}

TEST_F(OptionOrderListPageTest, PagesOfThirtyWithThePagerOnlyWhileTheTabsAreExpanded) {
  // 31 more orders today: each exercise is revoked so the next can follow.
  for (int i = 0; i < 31; ++i) {
    // A contract cannot take a second exercise while the first is pending, so each round revokes
    // before it places. Revoked orders stay in the list and count towards the total.
    ASSERT_NO_FATAL_FAILURE(revokeLast());
    ASSERT_NO_FATAL_FAILURE(exercise());
  }
  OptionOrderListPage* page = open();
  // With the order from the setup there are at least 1 + 31 = 32 orders, which makes 30 rows on
  // the first page and the rest on a second.
  const qint64 total = page->logic().state().total;
  ASSERT_GE(total, 32);
  EXPECT_EQ(page->table()->model()->rowCount(), 30);
  EXPECT_FALSE(page->pagerRow()->isVisible());
  // The pager follows this call and not the number of orders: with two pages to show it was still
  // hidden before.
  page->setOptionExpanded(true);
  ASSERT_TRUE(page->pagerRow()->isVisible());
  EXPECT_EQ(page->totalText()->text(), QStringLiteral("共%1条").arg(total));
  EXPECT_EQ(page->pager()->totalPages(), 2);

  // A filter is set before paging, so the request for page 2 can show that it carries the filter
  // along.
  pick(page->orderTypeBox(), 2);
  query(page);
  ASSERT_TRUE(answered());
  // A pager choice loads that page with the same filters.
  QAbstractButton* pageTwo = nullptr;
  for (QAbstractButton* button : page->pager()->findChildren<QAbstractButton*>())
    if (button->text() == QLatin1String("2") && button->isVisible()) pageTwo = button;
  // Checked before the tap, since the loop leaves null when no visible button reads 2.
  ASSERT_NE(pageTwo, nullptr);
  tap(pageTwo);
  ASSERT_TRUE(answered());
  EXPECT_EQ(sent(kOrders)["pageNum"], 2);
  EXPECT_EQ(sent(kOrders)["orderType"], "2");
  // The total is read again because the type filter may have changed it. With 32 exercise orders,
  // page 2 holds 2 rows.
  EXPECT_EQ(page->table()->model()->rowCount(), int(page->logic().state().total - 30));
  // Sent while page 2 is shown, so the page number has to fall back to 1 rather than stay.
  query(page);
  ASSERT_TRUE(answered());
  EXPECT_EQ(sent(kOrders)["pageNum"], 1) << "a query starts at page 1";

  switchLanguage("en_US");
  EXPECT_EQ(page->totalText()->text(), QStringLiteral("total %1 items").arg(page->logic().state().total));
  page->setOptionExpanded(false);
  EXPECT_FALSE(page->pagerRow()->isVisible());
}

// Follows one revoke from the link to the closed order: refused while frozen, then asked,
// confirmed, sent, and reloaded with the same filters.
TEST_F(OptionOrderListPageTest, ARevokeAsksFirstAndReloadsTheSamePageQuietly) {
  OptionOrderListPage* page = open();
  // The first load covers today alone. The range is widened to take in an older order that is
  // already trading.
  page->logic().updateTime({today().addDays(-30), today()});
  query(page);
  ASSERT_TRUE(answered());
  // The sandbox lists the user's orders newest first, so the last entry is the oldest.
  const qint64 trading = owned()["orders"].back().get<qint64>();  // the oldest, trading order
  const int row = rowOf(page, trading);
  ASSERT_GE(row, 0);
  OptionTableView* table = page->table();
  // The position in this list is the link number for clickLink: 0 opens the detail, 1 revokes.
  ASSERT_EQ(linksOf(table, row, OptionOrderListModel::kOperation), (QStringList{"详情", "撤销"}));

  // While frozen, the click must end in the message. The dialog count of 0 shows that the question
  // is not even asked.
  ASSERT_NO_FATAL_FAILURE(freeze(true));
  clickLink(table, row, OptionOrderListModel::kOperation, 1);
  EXPECT_TRUE(toastSays(translate(QStringLiteral("当前状态不能操作此功能！"))));
  EXPECT_EQ(overlay_->dialogCount(), 0);
  // Lifted before the second click, which would otherwise meet the same refusal.
  ASSERT_NO_FATAL_FAILURE(freeze(false));

  clickLink(table, row, OptionOrderListModel::kOperation, 1);
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
  auto* question = dynamic_cast<CustomYouDialog*>(overlay_->topDialog());
  ASSERT_NE(question, nullptr);
  tap(question->findChild<YouButtonPage*>(QStringLiteral("dialogConfirm")));
  ASSERT_TRUE(toastSays(QStringLiteral("撤销申请已提交!")));
  // The id must be that of the clicked row, not of the exercise order from the setup.
  EXPECT_EQ(sent(kRevoke)["id"], trading);
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_FALSE(loadingShown()) << "the page reloads without the indicator";
  // The row is looked up again at each try, because the reload replaces the rows while the test
  // waits.
  ASSERT_TRUE(testing_support::waitUntil([&] { return table->cellText(rowOf(page, trading), State) == "已关闭"; }));
  EXPECT_EQ(linksOf(table, rowOf(page, trading), OptionOrderListModel::kOperation), QStringList{"详情"});
  // The reload kept the 30 days chosen above; a reset to the default would have sent today.
  EXPECT_EQ(sent(kOrders)["startTime"], day(today().addDays(-30)));
}

// The positions tab beside the order list, as the trade screen keeps both:
// revoking the exercise from the order list shows its contract in force
// again, with its exercise link, on the positions tab without a query there.
TEST_F(OptionOrderListPageTest, ARevokedExerciseShowsItsContractInForceOnThePositionsTab) {
  // One parent holds both pages, so they live side by side and the order page can affect the
  // positions page.
  auto* tabs = new QWidget;
  auto* column = new QVBoxLayout(tabs);
  auto* positions = new OptionTradePage(tabs);
  column->addWidget(positions);
  ASSERT_TRUE(answered());
  // The exercise trades: the only state in which it may be revoked.
  ASSERT_EQ(control("options/advance")["ok"], true);
  // Created after the desk has advanced, so its first load already has the exercise as trading,
  // with the revoke link.
  auto* orders = new OptionOrderListPage(tabs);
  column->addWidget(orders);
  show(tabs);
  ASSERT_TRUE(answered());

  const qint64 contractId = inForce_["id"].get<qint64>();
  OptionTableView* held = positions->table();
  // Looks the contract up by id at each call, since the reload awaited below may move or replace
  // its row.
  const auto contractRow = [&] {
    auto& model = static_cast<OptionTradeModel&>(held->optionModel());
    for (int row = 0; row < model.rowCount(); ++row)
      if (model.contract(row).id == contractId) return row;
    return -1;
  };
  // Column of the positions table, which has its own layout; the Column values above belong to the
  // order table.
  constexpr int kStatus = 14;
  ASSERT_GE(contractRow(), 0);
  // The starting point: the contract is held by the pending exercise. Without this check, 生效中
  // further down could have been there all along.
  ASSERT_EQ(held->cellText(contractRow(), kStatus), QStringLiteral("待审核-行权"));

  const int row = rowOf(orders, lastOrder_);
  ASSERT_GE(row, 0);
  ASSERT_EQ(linksOf(orders->table(), row, OptionOrderListModel::kOperation), (QStringList{"详情", "撤销"}));
  clickLink(orders->table(), row, OptionOrderListModel::kOperation, 1);
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
  tap(overlay_->topDialog()->findChild<YouButtonPage*>(QStringLiteral("dialogConfirm")));
  ASSERT_TRUE(toastSays(QStringLiteral("撤销申请已提交!")));

  // The row test comes first, so the cell is not read while the contract is absent from the list.
  // The test sends no query on the positions page.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return contractRow() >= 0 && held->cellText(contractRow(), kStatus) == QStringLiteral("生效中"); }, 10000))
      << "the positions reload by themselves";
  EXPECT_EQ(linksOf(held, contractRow(), OptionTradeModel::kOperation), (QStringList{"详情", "行权"}));
}

// Opens two details in turn: an exercise that is not trading, without a modify button, and an
// older opening order that is trading, with one.
TEST_F(OptionOrderListPageTest, TheDetailShowsTheOrderAndModifyOpensTheChangeOfItsKind) {
  OptionOrderListPage* page = open();
  // No link number is given, so the first link is clicked, which is 详情.
  clickLink(page->table(), rowOf(page, lastOrder_), OptionOrderListModel::kOperation);
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
  auto* detail = dynamic_cast<BuildDetailPage*>(overlay_->topDialog());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->modifyButton(), nullptr) << "not trading";
  // The lines are read by position, so a line added above the principal shifts index 8.
  const QList<OptionTexts::Line> lines = detail->shownLines();
  EXPECT_EQ(lines[1], (OptionTexts::Line{QStringLiteral("订单类型"), QStringLiteral("行权")}));
  EXPECT_EQ(lines[8], (OptionTexts::Line{QStringLiteral("行权名义本金"), QStringLiteral("100 HKD")}));
  // An exercise order's contract comes once the dialog shows.
  ASSERT_TRUE(testing_support::waitUntil([&] { return detail->logic().state().optionModel.has_value(); }));
  EXPECT_EQ(detail->logic().state().optionModel->id, inForce_["id"].get<qint64>());
  overlay_->closeTop();
  // Closing the dialog does not free its controller at once. Opening the next detail too early
  // could find the old one, with the exercise's contract still in it.
  ASSERT_TRUE(testing_support::waitUntil([] { return !platform::Get::isRegistered<BuildDetailLogic>(); }));

  page->logic().updateTime({today().addDays(-30), today()});
  query(page);
  ASSERT_TRUE(answered());
  const qint64 trading = owned()["orders"].back().get<qint64>();
  clickLink(page->table(), rowOf(page, trading), OptionOrderListModel::kOperation);
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
  detail = dynamic_cast<BuildDetailPage*>(overlay_->topDialog());
  ASSERT_NE(detail, nullptr);
  // The state must start empty: a contract left from the first detail would show up here.
  EXPECT_FALSE(detail->logic().state().optionModel.has_value()) << "a fresh controller, and an opening order";
  ASSERT_NE(detail->modifyButton(), nullptr);
  tap(detail->modifyButton());
  // Waits for the kind of dialog and not for a count, because the count is 1 before the tap as
  // well.
  ASSERT_TRUE(testing_support::waitUntil([&] { return dynamic_cast<BuildModifyPage*>(overlay_->topDialog()); }));
  EXPECT_EQ(overlay_->dialogCount(), 1) << "the detail closed";
}

TEST_F(OptionOrderListPageTest, InEnglishNoFilterTitleOrDetailLabelIsCut) {
  OptionOrderListPage* page = open();
  // Switched before the detail is opened, so the list must adapt while shown and the dialog is
  // built in English.
  switchLanguage("en_US");
  expectNothingCut(page, page->table());
  clickLink(page->table(), rowOf(page, lastOrder_), OptionOrderListModel::kOperation);
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
  auto* detail = dynamic_cast<BuildDetailPage*>(overlay_->topDialog());
  ASSERT_NE(detail, nullptr);
  // The same line as 行权名义本金 in Chinese, at index 8. It confirms that the long English labels are
  // the ones being measured.
  EXPECT_EQ(detail->shownLines()[8].labelKey, QStringLiteral("Exercise Notional Amount"));
  expectNothingCut(detail);
}

// Places two orders through their dialogs, an opening one and an exercise, and waits for each to
// appear in a list that the test never queries.
TEST_F(OptionOrderListPageTest, AnAcceptedOrderShowsInTheListWithoutAQuery) {
  OptionOrderListPage* page = open();
  const int shownAtFirst = page->table()->model()->rowCount();

  // An open order from a quote of the replied enquiry, in HKD at a limit
  // price; with no HKD principal the premium question comes first.
  const Json quoteJson = call(kQuotes, Json{{"uids", owned()["enquiries"][0]["uids"]}})["data"][0];
  // Parsing gives a result that may have failed, so it is checked before it is dereferenced for
  // the dialog.
  auto quote = EnquiryList::fromJson(quoteJson);
  ASSERT_TRUE(quote.ok()) << quoteJson.dump();
  auto* store = new BuildStorePage(*quote);
  ASSERT_TRUE(TdDialogLayer::open(store, false));
  tap(named(store, "optionCurrencyButton"));
  // Entry 0 of the currency list is HKD.
  ASSERT_NO_FATAL_FAILURE(pickRow(0));
  ASSERT_NO_FATAL_FAILURE(typeInto(store, "optionPriceField", QStringLiteral("12.5")));
  tap(named(store, "optionConfirm"));
  // The premium question opens on top of the order dialog, hence 2. Confirming it lets both go,
  // down to 0.
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 2; }));
  tap(named(overlay_->topDialog(), "dialogConfirm"));
  // Accepted, the dialog closes.
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 0; }, 10000));
  EXPECT_TRUE(toastSays(QStringLiteral("订单申请已提交!")));
  // Newest first, so entry 0 is the order just accepted.
  const qint64 opened = owned()["orders"][0].get<qint64>();
  ASSERT_TRUE(testing_support::waitUntil([&] { return rowOf(page, opened) >= 0; }, 10000))
      << "the list reloads by itself";
  // Exactly one more row: the reload neither repeats the order nor loses an earlier one.
  EXPECT_EQ(page->table()->model()->rowCount(), shownAtFirst + 1);
  EXPECT_EQ(page->table()->cellText(rowOf(page, opened), Type), QStringLiteral("建仓"));

  // An exercise of the position in force (its first exercise revoked).
  ASSERT_NO_FATAL_FAILURE(revokeLast());
  // Fetched again after the revoke, since status 2 lists the contract once more and the dialog
  // needs its current values.
  auto contract = TradeOptionModel::fromJson(call(kPositions, Json{{"status", "2"}})["data"][0]);
  ASSERT_TRUE(contract.ok());
  auto* exercise = new ExerciseOrderPage(*contract);
  ASSERT_TRUE(TdDialogLayer::open(exercise, false));
  // At twice the initial price the income runs to six figures.
  ASSERT_NO_FATAL_FAILURE(typeInto(exercise, "optionPriceField", QString::number(contract->openPrice * 2, 'f', 2)));
  ASSERT_NO_FATAL_FAILURE(typeInto(exercise, "optionNotionalField", QStringLiteral("500000")));
  // The income as the dialog shows it, grouped by thousands.
  const QString income = qobject_cast<QLabel*>(named(exercise, "optionIncome"))->text().section(u' ', 0, 0);
  // Makes sure the amount is large enough to be grouped. Without a comma the comparison at the end
  // would say nothing about the separators.
  ASSERT_TRUE(income.contains(u',')) << income.toStdString();
  tap(named(exercise, "optionConfirm"));
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 0; }, 10000));
  const qint64 exercised = owned()["orders"][0].get<qint64>();
  ASSERT_TRUE(testing_support::waitUntil([&] { return rowOf(page, exercised) >= 0; }, 10000))
      << "the list reloads by itself";
  EXPECT_EQ(page->table()->cellText(rowOf(page, exercised), Type), QStringLiteral("行权"));

  // Its detail reads the income back from what the dialog sent.
  clickLink(page->table(), rowOf(page, exercised), OptionOrderListModel::kOperation);
  ASSERT_TRUE(testing_support::waitUntil([&] { return dynamic_cast<BuildDetailPage*>(overlay_->topDialog()); }));
  const QList<OptionTexts::Line> lines = dynamic_cast<BuildDetailPage*>(overlay_->topDialog())->shownLines();
  // Searched by label, so this check does not depend on where the income stands among the lines.
  const auto incomeLine = std::find_if(lines.begin(), lines.end(), [](const OptionTexts::Line& line) {
    return line.labelKey == QStringLiteral("预估行权收益");
  });
  // Must hold before the value is read, as the end iterator cannot be dereferenced.
  ASSERT_NE(incomeLine, lines.end());
  // Compared as text, so the separators and decimals must match too. An income shown as 123,456.00
  // has to come back as 123,456.00, a space and the currency.
  EXPECT_EQ(incomeLine->value, income + u' ' + contract->accountCurrency);
}

}  // namespace
