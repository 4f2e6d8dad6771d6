// The enquiry list against the sandbox, driven by clicks: its first load,
// the filters and their labels in both languages, opening an enquiry into
// its quotes, the refresh and order links, the Excel import and the
// template link.
#include "pages/trade/option/option_query/option_query_page.h"

#include "option_lists_fixture.h"
#include "pages/trade/option/build_store/build_store_page.h"
#include "pages/trade/option/option_query/option_query_model.h"
#include "utils/eventbus/event_pop_select_result.h"

namespace {

using option_testing::Json;

// The list and the quotes of one enquiry come from different endpoints, so a test can tell which
// of the two the page asked last.
const QString kList = QStringLiteral("FinanceAppAPI/option/optionQueryQueryPrice");
const QString kQuotes = QStringLiteral("FinanceAppAPI/option/optionQueryQueryPriceItem");
const QString kImport = QStringLiteral("FinanceAppAPI/option/queryPiceImport");

// Each test finds one enquiry of today that the desk has answered. Its stock is borrowed from an
// enquiry already in the sandbox, so no stock id is written down here.
class OptionQueryPageTest : public option_testing::OptionListsTest {
 protected:
  void SetUp() override {
    OptionListsTest::SetUp();
    // A failed base setup does not stop this function by itself; without the return, the calls
    // below would run on an unprepared sandbox.
    if (HasFatalFailure()) return;
    // One enquiry of today, answered at once by the desk with 2 x 2 quotes.
    const Json stocks = call(QStringLiteral("FinanceAppAPI/option/optionQueryQueryPrice"), Json::object());
    // The first entry is read next, so at least one enquiry must exist.
    ASSERT_FALSE(stocks["data"].empty());
    // Two structures and two terms give 2 x 2 = 4 quotes, the number openFresh waits for. The
    // stock id is a number in the list but goes out as text.
    const Json asked = call(QStringLiteral("FinanceAppAPI/option/optionQueryPrice"),
                            Json{{"userid", testing_support::kDemoUserId},
                                 {"commodityId", std::to_string(stocks["data"][0]["stockId"].get<qint64>())},
                                 {"principal", "300"},
                                 {"structs", "100%/110%"},
                                 {"timeLimit", "1M/3M"},
                                 {"optionStyle", "2"},
                                 {"optionCate", "1"},
                                 {"exerciseDate", "5"},
                                 {"remark", "a remark long enough to be cut in its narrow column"}});
    ASSERT_EQ(asked["code"], "0") << asked.dump();
    // A desk that quotes later is told to quote now (one that quotes at
    // once has no such control, and has quoted already).
    control("options/quote", Json{{"userId", testing_support::kDemoUserId}});
    // Kept as the desk returned it: id finds the row in the table, and uids is the key for asking
    // its quotes.
    fresh_ = asked["data"];
  }

  // Returns once the first list has arrived. A test that wants to see the loading indicator has to
  // show the page itself.
  OptionQueryPage* open() {
    auto* page = show(new OptionQueryPage);
    EXPECT_TRUE(answered());
    return page;
  }
  // Opens the fresh enquiry's row and waits for its titles and 4 quotes;
  // answers the row, or -1.
  int openFresh(OptionQueryPage* page) {
    OptionTableView* table = page->table();
    const int row = rowOfEnquiry(page, fresh_["id"].get<qint64>());
    // Counted before the click, as the wait below compares against the closed list.
    const int rows = table->model()->rowCount();
    clickLink(table, row, OptionQueryModel::Arrow);
    // Opening adds 5 rows below the enquiry: 1 of titles and 4 of quotes. They come after it, so
    // the row number stays valid.
    return testing_support::waitUntil([&] { return table->model()->rowCount() == rows + 5; }) ? row : -1;
  }
  // An opened enquiry takes up several rows of the table. The entry with quote -1 is the enquiry
  // itself, so titles and quotes are passed over. Answers -1 when the enquiry is not listed.
  int rowOfEnquiry(OptionQueryPage* page, qint64 id) {
    auto& model = static_cast<OptionQueryModel&>(page->table()->optionModel());
    for (int row = 0; row < model.rowCount(); ++row)
      if (model.entry(row).quote == -1 && model.entry(row).enquiry->id == id) return row;
    return -1;
  }

  Json fresh_;
};

// Shows the page without open(), because the loading indicator has to be seen before the answer is
// awaited.
TEST_F(OptionQueryPageTest, TheFirstBuildListsTodaysEnquiriesOfEveryStatus) {
  OptionQueryPage* page = show(new OptionQueryPage);
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  const Json body = sent(kList);
  // Unlike the order list, this one asks for no page: id, pageSize and pageNum are present but
  // null. The status is a number here.
  EXPECT_EQ(api_testing::shapeOf(body),
            api_testing::withEnvelope("userid:int id:null startTime:text endTime:text status:int codeOrName:text "
                                      "pageSize:null pageNum:null"));
  EXPECT_EQ(body["startTime"], day(today()));
  EXPECT_EQ(body["endTime"], day(today()));
  EXPECT_EQ(body["status"], 0);
  EXPECT_EQ(body["codeOrName"], "");

  const int row = rowOfEnquiry(page, fresh_["id"].get<qint64>());
  ASSERT_GE(row, 0);
  OptionTableView* table = page->table();
  // The principal is counted in units of 万, so the 300 sent in the setup reads 300万 before the
  // currency.
  EXPECT_EQ(table->cellText(row, OptionQueryModel::Principal), QStringLiteral("300万") + QString::fromStdString(fresh_["cny"]));
  EXPECT_EQ(table->cellText(row, OptionQueryModel::Status), QStringLiteral("已回复"));
  // The tooltip carries the full remark, which the narrow column cuts.
  EXPECT_EQ(table->model()->index(row, OptionQueryModel::Remark).data(Qt::ToolTipRole).toString(),
            QString::fromStdString(fresh_["remark"]));
  EXPECT_EQ(linksOf(table, row, OptionQueryModel::Operation), (QStringList{"重新询价", "刷新"}));

  // A submission in the enquiry form reloads without the loading indicator.
  const int before = page->table()->model()->rowCount();
  // Sent past the page, which therefore knows nothing of it until the event is fired.
  call(QStringLiteral("FinanceAppAPI/option/optionQueryPrice"),
       Json{{"userid", testing_support::kDemoUserId}, {"commodityId", fresh_["stockId"].dump()}, {"principal", "100"},
            {"structs", "100%"}, {"timeLimit", "1M"}, {"optionStyle", "2"}, {"optionCate", "1"},
            {"exerciseDate", "1"}, {"remark", ""}});
  // Stands in for the enquiry form, which announces a submission on this bus.
  eventPopBus().fire(EventOptionQuery{});
  ASSERT_TRUE(testing_support::waitUntil([&] { return page->table()->model()->rowCount() == before + 1; }));
  EXPECT_FALSE(loadingShown());
}

// Each filter is given a value other than its default, so the reset has something to undo in all
// of them.
TEST_F(OptionQueryPageTest, FiltersApplyAtQueryAndResetClearsThem) {
  OptionQueryPage* page = open();
  // Entry 2 of the times is 近一周, which becomes a start 7 days before today with the end left at
  // today.
  pick(page->timeBox(), 2);
  pick(page->statusBox(), 2);
  EXPECT_EQ(page->timeBox()->text(), QStringLiteral("近一周"));
  EXPECT_EQ(page->statusBox()->text(), QStringLiteral("已回复"));
  // Still the value of the first load, although both boxes have changed.
  EXPECT_EQ(sent(kList)["status"], 0) << "choosing sends nothing";

  QLineEdit* name = page->findChild<QLineEdit*>();
  QTest::keyClicks(name, QString::fromStdString(fresh_["stockCode"]));
  tap(buttons(page)[0]);  // 查询
  ASSERT_TRUE(answered());
  Json body = sent(kList);
  EXPECT_EQ(body["startTime"], day(today().addDays(-7)));
  EXPECT_EQ(body["endTime"], day(today()));
  EXPECT_EQ(body["status"], 2);
  EXPECT_EQ(body["codeOrName"], fresh_["stockCode"]);
  // The enquiry from the setup meets all the filters: asked today, answered, and of this stock.
  EXPECT_GE(rowOfEnquiry(page, fresh_["id"].get<qint64>()), 0);

  tap(buttons(page)[1]);  // 重置
  ASSERT_TRUE(answered());
  body = sent(kList);
  EXPECT_EQ(body["codeOrName"], "");
  EXPECT_EQ(body["status"], 0);
  EXPECT_EQ(body["startTime"], day(today()));
  EXPECT_EQ(body["endTime"], day(today()));
  // The visible controls are checked as well as the request, since one could be reset without the
  // other.
  EXPECT_EQ(name->text(), QString());
  EXPECT_EQ(page->statusBox()->text(), QStringLiteral("全部"));
  EXPECT_EQ(page->timeBox()->text(), QStringLiteral("当日"));
}

// The position of an entry is the code it sends, so both languages must list the states in the
// same order.
TEST_F(OptionQueryPageTest, StatusEntriesSpeakBothLanguagesAndSendTheirPosition) {
  OptionQueryPage* page = open();
  QListView* list = openPickList(page->statusBox());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(pickRows(list), (QStringList{"全部", "待回复", "已回复", "已下单", "已过期"}));
  // Closed before the language changes; the list is opened anew afterwards to read its new
  // entries.
  list->window()->close();

  switchLanguage("en_US");
  list = openPickList(page->statusBox());
  ASSERT_NE(list, nullptr);
  // Ordered and Expired follow the translations, each sending its own code.
  EXPECT_EQ(pickRows(list), (QStringList{"All", "No Reply", "Replied", "Ordered", "Expired"}));
  list->window()->close();
  // Entry 3 is 已下单 in the first list and Ordered in the second, and status 3 is sent below.
  pick(page->statusBox(), 3);
  EXPECT_EQ(page->statusBox()->text(), QStringLiteral("Ordered"));
  tap(buttons(page)[0]);
  ASSERT_TRUE(answered());
  EXPECT_EQ(sent(kList)["status"], 3);
  EXPECT_EQ(page->table()->model()->headerData(OptionQueryModel::Remark, Qt::Horizontal).toString(),
            QStringLiteral("Remark"));
  EXPECT_EQ(page->timeBox()->text(), QStringLiteral("Today"));
  expectNothingCut(page, page->table());
}

// Opens, closes and reopens one enquiry, and checks that the quotes are asked for again instead of
// being kept from the first time.
TEST_F(OptionQueryPageTest, AnEnquiryOpensIntoItsQuotesAndAsksForThemAtEachOpening) {
  OptionQueryPage* page = open();
  OptionTableView* table = page->table();
  const int rows = table->model()->rowCount();
  const int row = openFresh(page);
  ASSERT_GE(row, 0);
  EXPECT_FALSE(loadingShown());
  EXPECT_EQ(sent(kQuotes)["uids"], fresh_["uids"]);
  // Below the enquiry, row + 1 holds the titles and row + 2 the first quote: structure 100% with
  // term 1M, the first of each list sent in the setup.
  EXPECT_EQ(table->cellText(row + 1, 3), QStringLiteral("期权结构"));
  EXPECT_EQ(table->cellText(row + 2, 3), QStringLiteral("100%"));
  EXPECT_EQ(table->cellText(row + 2, 4), QStringLiteral("1M"));
  EXPECT_TRUE(table->cellText(row + 2, 5).endsWith(QLatin1Char('%')));
  EXPECT_EQ(table->cellText(row + 2, 6), QStringLiteral("否"));

  clickLink(table, row, OptionQueryModel::Arrow);
  // Closing takes away the titles together with the four quotes.
  ASSERT_EQ(table->model()->rowCount(), rows);
  // Another enquiry's quotes were asked for since; opening this one again
  // asks for its own once more.
  call(kQuotes, Json{{"uids", 1}});
  clickLink(table, row, OptionQueryModel::Arrow);
  // The request on record was for uids 1, so the wait cannot be satisfied by the one from the
  // first opening.
  ASSERT_TRUE(testing_support::waitUntil([&] { return sent(kQuotes)["uids"] == fresh_["uids"]; }));
}

// The reload must win over an answer that was asked for before it.
TEST_F(OptionQueryPageTest, QuotesThatArriveAfterAReloadFindTheirRowGone) {
  OptionQueryPage* page = open();
  OptionTableView* table = page->table();
  const int rows = table->model()->rowCount();
  // Holds the quotes back for 800 ms, which leaves time to query the list in between.
  fault(kQuotes, Json{{"delayMs", 800}});
  clickLink(table, rowOfEnquiry(page, fresh_["id"].get<qint64>()), OptionQueryModel::Arrow);
  // One row more and not five: the titles do not wait for the quotes.
  ASSERT_EQ(table->model()->rowCount(), rows + 1) << "the titles while the quotes are on their way";
  tap(buttons(page)[0]);  // 查询: new row objects, all closed
  ASSERT_TRUE(answered());
  ASSERT_EQ(table->model()->rowCount(), rows);
  // Longer than the 800 ms delay, so the late answer has come in by the time the rows are counted.
  testing_support::spin(1200);
  EXPECT_EQ(table->model()->rowCount(), rows) << "the late quotes show nowhere";
}

TEST_F(OptionQueryPageTest, AnOpenedEnquiryWithoutQuotesShowsTheTitlesAlone) {
  OptionQueryPage* page = open();
  // Made by hand, since the enquiry from the setup has quotes. Its uids is one the desk does not
  // know.
  auto unknown = std::make_shared<EnquiryList>();
  unknown->uids = 1;
  unknown->status = 3;
  unknown->stockName = QStringLiteral("旧询价");
  // Replaces the loaded rows directly in the state. The table follows after update().
  page->logic().state().enquiryRows = {unknown};
  page->logic().update();
  OptionTableView* table = page->table();
  ASSERT_EQ(table->model()->rowCount(), 1);
  EXPECT_EQ(linksOf(table, 0, OptionQueryModel::Operation), QStringList{"重新询价"}) << "status 3: no refresh";
  clickLink(table, 0, OptionQueryModel::Arrow);
  ASSERT_EQ(table->model()->rowCount(), 2);
  // Row 0 is the enquiry, so its titles are in row 1.
  EXPECT_EQ(table->cellText(1, 0), QStringLiteral("标的名称"));
  // The desk knows no such enquiry: its message, and still the titles only.
  ASSERT_TRUE(toastSays(QStringLiteral("询价不存在")));
  EXPECT_EQ(table->model()->rowCount(), 2);
}

// The order link belongs to a quote and not to the enquiry, so the enquiry has to be opened first.
TEST_F(OptionQueryPageTest, AnOrderableQuoteOpensTheOrderDialog) {
  OptionQueryPage* page = open();
  OptionTableView* table = page->table();
  const int row = openFresh(page);
  ASSERT_GE(row, 0);
  // Skips the titles at row + 1 and clicks the first quote.
  clickLink(table, row + 2, OptionQueryModel::kQuoteOrderCell);
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
  EXPECT_NE(dynamic_cast<BuildStorePage*>(overlay_->topDialog()), nullptr);
}

// Orders a quote outside the page, then refreshes the opened enquiry. The row's status and its
// quotes must both change while the other quotes stay as they were.
TEST_F(OptionQueryPageTest, RefreshTakesTheRowsNewStatusAndQuotes) {
  OptionQueryPage* page = open();
  OptionTableView* table = page->table();
  const int row = openFresh(page);
  ASSERT_GE(row, 0);
  // An empty rectangle means that the cell has no link, so this shows the quote could be ordered
  // before.
  ASSERT_FALSE(table->linkRect(row + 2, OptionQueryModel::kQuoteOrderCell, 0).isEmpty());
  // The first quote is ordered beside the list.
  const Json quotes = call(kQuotes, Json{{"uids", fresh_["uids"]}})["data"];
  // Takes the first quote the desk returns, which is also the first one shown, at row + 2.
  const Json ordered = call(QStringLiteral("FinanceAppAPI/option/optionCreateOrder"),
                            Json{{"userid", testing_support::kDemoUserId}, {"principal", "300"}, {"orderType", 1},
                                 {"orderPrice", "1.5"}, {"priceType", 1}, {"frozenFee", "0"},
                                 {"inquiryItemUid", quotes[0]["uids"]}, {"commodityId", quotes[0]["stockId"]},
                                 {"cny", "HKD"}, {"optionRate", quotes[0]["optionRate"]}});
  ASSERT_EQ(ordered["code"], "0") << ordered.dump();

  // Link 1 is 刷新; link 0 would ask the price again.
  clickLink(table, row, OptionQueryModel::Operation, 1);
  ASSERT_TRUE(testing_support::waitUntil([&] { return table->cellText(row, OptionQueryModel::Status) == "已下单"; }));
  EXPECT_FALSE(loadingShown());
  // The refresh uses the list's endpoint but names one enquiry by id and leaves the dates null, so
  // the range in the filters plays no part.
  EXPECT_EQ(sent(kList)["id"], fresh_["id"]);
  EXPECT_TRUE(sent(kList)["startTime"].is_null());
  EXPECT_EQ(linksOf(table, row, OptionQueryModel::Operation), QStringList{"重新询价"}) << "status 3: no refresh";
  // Waited for separately, because the quotes may arrive after the row's status.
  ASSERT_TRUE(testing_support::waitUntil([&] { return table->cellText(row + 2, 6) == QStringLiteral("是"); }));
  EXPECT_TRUE(table->linkRect(row + 2, OptionQueryModel::kQuoteOrderCell, 0).isEmpty()) << "no longer orderable";
  // The second quote was not ordered and keeps its 否.
  EXPECT_EQ(table->cellText(row + 3, 6), QStringLiteral("否"));
}

// Tries the import twice, first with the file choice cancelled and then with a sheet.
TEST_F(OptionQueryPageTest, TheImportUploadsThePickedSheetAsAForm) {
  OptionQueryPage* page = open();
  YouButtonPage* import = buttons(page)[3];
  const int rows = page->table()->model()->rowCount();

  // No file in the picker stands for a cancelled choice.
  picker_->file.reset();
  tap(import);
  // A request that must not happen gives nothing to wait for, so the test lets some time pass
  // before it looks.
  testing_support::spin(200);
  EXPECT_EQ(picker_->asked, QStringList{"xlsx"});
  EXPECT_FALSE(lastRequest(kImport).contains("parts")) << "a cancelled pick sends nothing";

  // The file name is not ASCII, so the upload has to cope with such a name.
  willPick(QStringLiteral("询价.xlsx"), QByteArray("PK\x03\x04 a sheet"));
  tap(import);
  ASSERT_TRUE(toastSays(QStringLiteral("导入成功")));
  const Json request = lastRequest(kImport);
  // The order of the parts is compared too: the file first, then uid and token.
  EXPECT_EQ(request["parts"], Json::array({"file", "uid", "token"}));
  // Only the beginning is compared, since a boundary follows it.
  EXPECT_TRUE(QString::fromStdString(request["contentType"]).startsWith(QLatin1String("multipart/form-data")));
  EXPECT_EQ(page->table()->model()->rowCount(), rows) << "the list is not reloaded";
}

// The launcher of the fixture records the address, so no browser is needed for the check.
TEST_F(OptionQueryPageTest, TheTemplateLinkOpensInTheBrowser) {
  OptionQueryPage* page = open();
  tap(buttons(page)[2]);
  ASSERT_EQ(launcher_->opened.size(), 1);
  // Ends at the question mark: the parameters after it are not compared, but the link must have a
  // query part.
  EXPECT_TRUE(launcher_->opened[0].toString().contains(QLatin1String("FinanceAppAPI/option/exportQueryPriceMb?")));
}

}  // namespace
