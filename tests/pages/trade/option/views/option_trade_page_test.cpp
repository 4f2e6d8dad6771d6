// The option positions against the sandbox, driven by clicks: the main
// shell's contracts with their filters, profit and loss and links, the live
// price, the contract detail with its agreement upload, and the exercise
// dialog behind the frozen-account guard.
#include "pages/trade/option/option_trade/option_trade_page.h"

#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

#include "option_lists_fixture.h"
#include "pages/trade/option/exercise_order/exercise_order_page.h"
#include "pages/trade/option/option_pop_detail/option_pop_detail_page.h"
#include "pages/trade/option/option_trade/option_trade_model.h"
#include "services/protobuf/HqMsg.pb.h"

namespace {

using option_testing::Json;

// The tests act on the page by clicks and then check two sides: what the page shows, and the
// request body recorded for one of these paths. Rows come with a reply, so a test waits for
// answered() before it reads the table or a new body.
const QString kPositions = QStringLiteral("FinanceAppAPI/trade/getUsersOption");
const QString kUpload = QStringLiteral("FinanceAppAPI/upload/uploadFile");
const QString kAttach = QStringLiteral("FinanceAppAPI/option/addOptionFile");
const QString kCreate = QStringLiteral("FinanceAppAPI/option/optionCreateOrder");

// Column positions in the table's model, numbered by hand because the columns in between are not
// checked. A column inserted or moved in the model shifts what these names read.
enum Column { ContractNo = 0, Principal = 6, Exercisable = 7, OpenPrice = 8, Price = 9, Status = 14, Profit = 15 };

class OptionTradePageTest : public option_testing::OptionListsTest {
 protected:
  // Shows the page and waits for its first positions reply, so the rows are there when a test gets
  // the pointer. The check is an EXPECT because an ASSERT can't be used in a function that returns
  // a value.
  OptionTradePage* open() {
    auto* page = show(new OptionTradePage);
    EXPECT_TRUE(answered());
    return page;
  }
  MainState& mainState() { return platform::Get::find<MainLogic>().state(); }
  // Finds the first row with the status, or -1 if there is none. Tests look rows up by status so
  // that they don't depend on the order of the sandbox's list.
  static int rowWithStatus(OptionTradePage* page, int status) {
    auto& model = static_cast<OptionTradeModel&>(page->table()->optionModel());
    for (int row = 0; row < model.rowCount(); ++row)
      if (model.contract(row).status == status) return row;
    return -1;
  }
};

TEST_F(OptionTradePageTest, TheTabListsTheContractsInForceWithTheirFigures) {
  OptionTradePage* page = open();
  const Json body = sent(kPositions);
  // The shape covers the fields' names and types; the values are checked separately below.
  EXPECT_EQ(api_testing::shapeOf(body),
            api_testing::withEnvelope("status:text contractno:text codeOrName:text userid:int"));
  // An empty status means no filter, which is why the row count below must equal the number of
  // positions owned.
  EXPECT_EQ(body["status"], "");
  EXPECT_EQ(body["userid"], testing_support::kDemoUserId);

  OptionTableView* table = page->table();
  ASSERT_EQ(table->model()->rowCount(), owned()["positions"].size());
  const int awaiting = rowWithStatus(page, 6);
  const int inForce = rowWithStatus(page, 2);
  ASSERT_GE(awaiting, 0);
  ASSERT_GE(inForce, 0);
  const TradeOptionModel& contract = static_cast<OptionTradeModel&>(table->optionModel()).contract(inForce);
  // A contract still waiting for its upload has no profit figure and shows dashes, while one in
  // force shows a number even when it is zero.
  EXPECT_EQ(table->cellText(awaiting, Profit), QStringLiteral("--"));
  EXPECT_EQ(table->cellText(inForce, Profit), QStringLiteral("0.00"));
  EXPECT_EQ(table->cellText(inForce, Status), QStringLiteral("生效中"));
  // The seeded contract in force has 2,000,000 of its notional left.
  EXPECT_EQ(table->cellText(inForce, Principal), QStringLiteral("2,000,000 ") + contract.principalCny);
  // Four decimals are required, then a space: "12.3400 HKD" passes and "12.34 HKD" does not.
  EXPECT_TRUE(table->cellText(inForce, OpenPrice).contains(QRegularExpression(QStringLiteral("^[0-9,]+\\.\\d{4} "))));
  // The order of the links matters to the other tests: 详情 is link 0 and 行权 is link 1.
  EXPECT_EQ(linksOf(table, inForce, OptionTradeModel::kOperation), (QStringList{"详情", "行权"}));
  EXPECT_EQ(linksOf(table, awaiting, OptionTradeModel::kOperation), QStringList{"详情"});
  EXPECT_EQ(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << "the columns scroll sideways together";

  // A pushed quote moves the current price of the contracts on its stock.
  HqMsg::YsHqInfo quote;
  // The quote carries the contract's inner code in contractno1, which ties it to the row. The cell
  // is read straight after the call, so the update has to reach the model without waiting for an
  // event loop turn; 1234.5 is shown as "1,234.50".
  quote.set_contractno1(contract.innerCode.toStdString());
  quote.set_qlastprice(1234.5);
  platform::Get::find<MainLogic>().updateOptionPrice(quote);
  EXPECT_EQ(table->cellText(inForce, Price), QStringLiteral("1,234.50 ") + contract.cny);
}

TEST_F(OptionTradePageTest, InEnglishNoTitleLabelOrStatusIsCut) {
  // An exercise puts the contract in force under review.
  const Json inForce = call(kPositions, Json{{"status", "2"}})["data"][0];
  // The order is created directly on the server before the page opens, so the first load already
  // brings the contract with status 7.
  const Json exercise = call(kCreate, Json{{"userid", testing_support::kDemoUserId}, {"principal", "100"},
                                           {"orderType", 2}, {"orderPrice", "12"}, {"priceType", 1},
                                           {"id", inForce["id"]}, {"cny", "HKD"}});
  ASSERT_EQ(exercise["code"], "0") << exercise.dump();
  OptionTradePage* page = open();
  const int reviewed = rowWithStatus(page, 7);
  ASSERT_GE(reviewed, 0);
  EXPECT_EQ(page->table()->shownText(reviewed, Status), QStringLiteral("待审核-行权"));

  switchLanguage("en_US");
  expectNothingCut(page, page->table());
  // This status reads the same after the switch to English.
  EXPECT_EQ(page->table()->shownText(reviewed, Status), QStringLiteral("待审核-行权"));
  // With no link index given, the click goes to the first link, 详情.
  clickLink(page->table(), reviewed, OptionTradeModel::kOperation);
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
  auto* detail = dynamic_cast<OptionPopDetailPage*>(overlay_->topDialog());
  ASSERT_NE(detail, nullptr);
  expectNothingCut(detail);
}

TEST_F(OptionTradePageTest, TheStatusFilterAppliesAtQueryAndResetClearsIt) {
  OptionTradePage* page = open();
  // The index is the place in the pick list, not the status code: entry 0 is 全部 and entry 1, 待上传,
  // is sent as "6".
  pick(page->statusBox(), 1);
  EXPECT_EQ(page->statusBox()->text(), QStringLiteral("待上传"));
  // The body is still that of the opening query, so its empty status shows that the choice has not
  // been sent.
  EXPECT_EQ(sent(kPositions)["status"], "") << "choosing sends nothing";
  tap(buttons(page)[0]);
  ASSERT_TRUE(answered());
  EXPECT_EQ(sent(kPositions)["status"], "6");
  // Fatal on failure, since the next check reads row 0.
  ASSERT_EQ(page->table()->model()->rowCount(), 1);
  EXPECT_EQ(page->table()->cellText(0, Status), QStringLiteral("待上传"));

  // The text is typed but not queried, so the reset has to clear a field as well as the status. If
  // it cleared the status alone, "OTC" would turn up in the body below.
  QTest::keyClicks(page->findChildren<QLineEdit*>()[0], QStringLiteral("OTC"));
  tap(buttons(page)[1]);
  ASSERT_TRUE(answered());
  const Json body = sent(kPositions);
  EXPECT_EQ(body["status"], "");
  EXPECT_EQ(body["contractno"], "");
  EXPECT_EQ(body["codeOrName"], "");
  EXPECT_EQ(page->statusBox()->text(), QStringLiteral("全部"));

  switchLanguage("en_US");
  QListView* list = openPickList(page->statusBox());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(pickRows(list), (QStringList{"All", "Pending Upload", "Pending Review", "Pending Exercise", "Active"}));
  EXPECT_EQ(page->table()->model()->headerData(Profit, Qt::Horizontal).toString(), QStringLiteral("P&L"));
}

TEST_F(OptionTradePageTest, TheAgreementUploadAttachesTheLastPickedPdf) {
  OptionTradePage* page = open();
  const int awaiting = rowWithStatus(page, 6);
  // The id is kept before the upload, because the reload changes the contract's status and it
  // can't be found as status 6 afterwards.
  const qint64 id = static_cast<OptionTradeModel&>(page->table()->optionModel()).contract(awaiting).id;
  clickLink(page->table(), awaiting, OptionTradeModel::kOperation);
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
  auto* detail = dynamic_cast<OptionPopDetailPage*>(overlay_->topDialog());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->height(), 630);
  EXPECT_EQ(detail->uploadText()->text(), QStringLiteral("上传PDF格式"));
  EXPECT_EQ(detail->shownLines().first(), (OptionTexts::Line{QStringLiteral("合约编号"),
                                                             page->table()->cellText(awaiting, ContractNo)}));

  // Nothing uploaded yet.
  tap(detail->confirmButton());
  // The refusal leaves the dialog open, and the same detail is used for the uploads that follow.
  EXPECT_TRUE(toastSays(QStringLiteral("请先上传pdf文件")));

  // The picker's answer has to be set before the tap that asks for it.
  willPick(QStringLiteral("first.pdf"), "%PDF-1.4 first");
  tap(detail->uploadButton());
  // The change of text marks the end of the first upload.
  ASSERT_TRUE(testing_support::waitUntil([&] { return detail->uploadText()->text() == QStringLiteral("点击更换"); }));
  EXPECT_EQ(picker_->asked, QStringList{"pdf"});
  EXPECT_EQ(lastRequest(kUpload)["parts"], Json::array({"file", "uid", "token"}));
  willPick(QStringLiteral("second.pdf"), "%PDF-1.4 second");
  tap(detail->uploadButton());
  // The text already reads 点击更换 after the first upload, so it can't tell when the second one is
  // done; the reply is awaited instead.
  ASSERT_TRUE(answered());

  tap(detail->confirmButton());
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 0; }));
  const Json attached = sent(kAttach);
  EXPECT_EQ(attached["id"], id);
  // Two files were uploaded but one is attached: the second replaces the first.
  ASSERT_EQ(attached["file"].size(), 1u);
  // The document goes by the name the house gave its upload.
  EXPECT_EQ(attached["file"][0]["fileName"], attached["file"][0]["url"].get<std::string>() + ".pdf");
  // The stored file is fetched back by its object id and decoded, so the check covers the bytes
  // themselves and not just the name.
  const Json stored = http_.get(base(), QStringLiteral("__sandbox/uploads"),
                                QUrlQuery({{QStringLiteral("objectId"),
                                            QString::fromStdString(attached["file"][0]["url"].get<std::string>())}}))
                          .json;
  EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(stored["base64"])), QByteArray("%PDF-1.4 second"))
      << "the upload's object id is sent as its url";
  // The positions reload: the contract is now under review.
  ASSERT_TRUE(answered());
  // Attaching the agreement moves the contract from status 6 to 1, still without a profit figure.
  const int row = rowWithStatus(page, 1);
  ASSERT_GE(row, 0);
  EXPECT_EQ(page->table()->cellText(row, Profit), QStringLiteral("--"));
  EXPECT_FALSE(platform::Get::isRegistered<OptionPopDetailLogic>()) << "the next detail starts without an upload";
}

TEST_F(OptionTradePageTest, ExerciseOpensItsDialogUnlessTheAccountIsFrozen) {
  OptionTradePage* page = open();
  const int inForce = rowWithStatus(page, 2);
  clickLink(page->table(), inForce, OptionTradeModel::kOperation, 1);
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->dialogCount() == 1; }));
  EXPECT_NE(dynamic_cast<ExerciseOrderPage*>(overlay_->topDialog()), nullptr);
  // Closed so that the count of 0 at the end can only mean that the second click opened nothing.
  overlay_->closeTop();

  // A fatal failure inside a helper ends just the helper; this wrapper makes it end the test too.
  ASSERT_NO_FATAL_FAILURE(freeze(true));
  clickLink(page->table(), inForce, OptionTradeModel::kOperation, 1);
  EXPECT_TRUE(toastSays(translate(QStringLiteral("当前状态不能操作此功能！"))));
  // Checked after the message has appeared, when the click has been dealt with.
  EXPECT_EQ(overlay_->dialogCount(), 0);
}

}  // namespace
