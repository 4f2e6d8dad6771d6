// The internal-transfer dialog offscreen, driven by clicks and keys: the
// checks in their order, the pickers' place and height, the currency suffix,
// the reference amount that belongs to the choice shown (cleared with the
// amount at once on a new choice; an older choice's late answer dropped),
// the grouped amount that goes out without its grouping as a number, and
// "提交" off while its request runs.
#include "pages/mine/account/my_transfer/transfer_view_fixture.h"

#include <QScrollBar>

#include "widgets/fx_penalty_confirm.h"

namespace {

using namespace transfer_testing;
using sandbox_test::Json;

// The form is filled one step at a time, and each step supplies only what the last message asked
// for, so every message also proves that its check comes before those still unmet. submit()
// returns the last toast asked for during the click, or an empty string when there was none.
TEST_F(TransferViewTest, EachCheckShowsItsMessageInOrderAndAnEqualAmountPassesWhileOneCentMoreIsRefused) {
  // An ASSERT inside a helper leaves only the helper. The wrapper ends the test too, which would
  // otherwise go on with a form that is not ready.
  ASSERT_NO_FATAL_FAILURE(open(accounts(3)));
  EXPECT_EQ(page_->accountField()->valueLabel()->text(), QStringLiteral("证券 "));

  EXPECT_EQ(submit(), QStringLiteral("请选择转出账号"));
  // The reply is forced before the source and the currency are chosen, so that the query those
  // choices send already finds it.
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, ok(record(1234.56, 0))));
  ASSERT_NO_FATAL_FAILURE(pick(true, 0));
  EXPECT_EQ(page_->sourceRow()->valueLabel()->text(), QStringLiteral("ORG-1  Account 1"));
  EXPECT_EQ(submit(), QStringLiteral("请选择转入账号"));
  // Index 0 is the account already picked as source, 501. The target picker still offers it, and
  // the missing currency is reported before the equal accounts are.
  ASSERT_NO_FATAL_FAILURE(pick(false, 0));
  EXPECT_EQ(submit(), QStringLiteral("请选择任意一种转出币种"));
  chooseCurrency(MyTransferState::kHkd);
  // The amount checks below compare with this figure, so it has to be there before any amount is
  // typed.
  ASSERT_TRUE(waitUntil([&] { return reference() == QStringLiteral("1,234.56"); }));
  EXPECT_EQ(submit(), QStringLiteral("转入转出账号不能相同"));
  ASSERT_NO_FATAL_FAILURE(pick(false, 1));
  EXPECT_EQ(submit(), QStringLiteral("请输入转账金额"));

  // Zero is refused in each spelling, even with a bare trailing point. 1234.57 is one cent above
  // the reference of 1234.56, the smallest excess that can be typed.
  const struct {
    const char* typed;
    const char* shown;
    const char* message;
  } cases[] = {
      {"0", "0", "转账金额不能为0"},
      {"0.00", "0.00", "转账金额不能为0"},
      {"0.", "0.", "转账金额不能为0"},
      {"1234.57", "1,234.57", "转账金额不能多于参考可转金额"},
      {"99999", "99,999", "转账金额不能多于参考可转金额"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // typeAmount selects all and deletes before it types, so no row inherits the digits of the row
    // before.
    typeAmount(QString::fromLatin1(c.typed));
    EXPECT_EQ(amountInput()->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(submit(), QString::fromUtf8(c.message));
  }
  // A path that was never asked gives a null "json", which is what a default Json() equals.
  EXPECT_EQ(lastRequest(kTransferPath)["json"], Json()) << "no check that failed sent anything";

  // The reference amount itself passes; with rate 0 it goes out at once.
  typeAmount(QStringLiteral("1234.56"));
  EXPECT_EQ(amountInput()->text(), QStringLiteral("1,234.56"));
  // The refusal is forced so that the dialog stays open and the form can be compared after the
  // answer.
  ASSERT_NO_FATAL_FAILURE(fault(kTransferPath, Json{{"code", "1"}, {"msg", "可用余额不足"}}));
  // An empty result means that no check objected during the click. The refusal comes later, with
  // the answer, and so is waited for separately.
  EXPECT_EQ(submit(), QString());
  ASSERT_TRUE(toasted(QStringLiteral("可用余额不足")));
  const Json body = lastRequest(kTransferPath)["json"];
  // The list gives the ids as numbers (501, 502), but the request must carry them as text, while
  // the amount must be a number.
  EXPECT_EQ(api_testing::shapeOf(body),
            api_testing::withEnvelope("sourceid:text targetid:text money:real mark:text currency:text"));
  EXPECT_EQ(body["sourceid"], "501");
  EXPECT_EQ(body["targetid"], "502");
  // The comparison is exact: a value that is off by a trace of arithmetic error, or that lost its
  // cents with the grouping, fails here.
  EXPECT_EQ(body["money"].get<double>(), 1234.56);
  EXPECT_EQ(body["mark"], "") << "an empty remark goes out as \"\"";
  EXPECT_EQ(body["currency"], "HKD");
  // A refusal keeps the form as it was.
  EXPECT_EQ(amountInput()->text(), QStringLiteral("1,234.56"));
  EXPECT_EQ(page_->targetRow()->valueLabel()->text(), QStringLiteral("ORG-2  Account 2"));
  EXPECT_TRUE(page_->submitButton()->isEnabled());
}

// The reference amount is what there is, cut to cents: never half a cent
// more, shown or let through.
TEST_F(TransferViewTest, TheReferenceIsCutToCentsAndHalfACentMoreIsRefused) {
  ASSERT_NO_FATAL_FAILURE(open(accounts(3)));
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, ok(record(1234.565, 0))));  // just above .565 in binary
  ASSERT_NO_FATAL_FAILURE(pick(true, 0));
  ASSERT_NO_FATAL_FAILURE(pick(false, 1));
  chooseCurrency(MyTransferState::kHkd);
  // Waits for any figure rather than the right one, so that a wrongly rounded 1,234.57 fails in
  // the next line with its text instead of running into a timeout.
  ASSERT_TRUE(waitUntil([&] { return reference() != QStringLiteral("--"); }));
  EXPECT_EQ(reference(), QStringLiteral("1,234.56"));
  // The value in the state must be cut as well as the label. The refusal below could not tell,
  // because 1234.57 is also more than an uncut 1234.565.
  EXPECT_DOUBLE_EQ(state().canTransferValue, 1234.56);
  typeAmount(QStringLiteral("1234.57"));
  EXPECT_EQ(submit(), QStringLiteral("转账金额不能多于参考可转金额"));
  EXPECT_EQ(lastRequest(kTransferPath)["json"], Json()) << "nothing was sent";

  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, ok(record(2.125, 0))));  // exact in binary: rounding gave 2.13
  // Source and target stay as picked; the change of currency alone sends the second query. It also
  // clears the amount, so one has to be typed again.
  chooseCurrency(MyTransferState::kCnh);
  ASSERT_TRUE(waitUntil([&] { return reference() == QStringLiteral("2.12"); })) << reference().toStdString();
  typeAmount(QStringLiteral("2.13"));
  EXPECT_EQ(submit(), QStringLiteral("转账金额不能多于参考可转金额"));
}

// The penalty confirmation takes the reference amount as the form cut it:
// all of it leaves nothing, not the half cent rounding would invent.
TEST_F(TransferViewTest, ThePenaltyConfirmationShowsTheReferenceAsTheFormCutIt) {
  ASSERT_NO_FATAL_FAILURE(open(accounts(3)));
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, ok(record(1234.567, 0.003))));
  ASSERT_NO_FATAL_FAILURE(pick(true, 0));
  ASSERT_NO_FATAL_FAILURE(pick(false, 1));
  chooseCurrency(MyTransferState::kHkd);
  ASSERT_TRUE(waitUntil([&] { return reference() == QStringLiteral("1,234.56"); })) << reference().toStdString();
  // The label's text is typed with its comma, so the field also has to take an amount that is
  // already grouped.
  typeAmount(reference());
  EXPECT_EQ(submit(), QString());
  // The cast gives null when another dialog, or still the transfer dialog itself, is on top.
  auto* confirm = qobject_cast<FxPenaltyConfirm*>(overlay_->topDialog());
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->figure(0)->text(), QStringLiteral("1,234.56  HKD"));
  EXPECT_EQ(confirm->figure(1)->text(), QStringLiteral("1,234.56  HKD"));
  EXPECT_EQ(confirm->figure(4)->text(), QStringLiteral("0.00  HKD"));
  // Cancelling sends nothing. The wait makes sure the confirmation is gone before TearDown closes
  // the transfer dialog.
  QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return overlay_->topDialog() == page_; }));
}

TEST_F(TransferViewTest, TheMessagesFollowTheLanguage) {
  // SetUp has chosen zh_CN, so the language is changed before the dialog is built.
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  ASSERT_NO_FATAL_FAILURE(open(accounts(2)));
  EXPECT_EQ(submit(), QStringLiteral("Please select Transfer account"));
  EXPECT_EQ(page_->sourceRow()->valueLabel()->text(), QStringLiteral("Please select"));
  EXPECT_EQ(page_->accountField()->label()->text(), QStringLiteral("Name"));
  EXPECT_EQ(page_->accountField()->valueLabel()->text(), QStringLiteral("Securities "));
  // The translations are one instance for the whole process, so the language is put back for the
  // tests that follow.
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
}

TEST_F(TransferViewTest, ThePickerOpensUnderItsRowAsHighAsItsAccountsUpToTenRows) {
  // The height is 30 for each account, up to ten of them: 1 gives 30, 10 gives 300, and 11 or 12
  // stay at 300. With no accounts it is 0, yet the picker still opens.
  const struct {
    int count;
    int height;
  } cases[] = {{0, 0}, {1, 30}, {10, 300}, {11, 300}, {12, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Each round opens a dialog of its own, which is why the end of the loop has to close it.
    ASSERT_NO_FATAL_FAILURE(open(accounts(c.count)));
    for (bool isOut : {true, false}) {
      SCOPED_TRACE(isOut ? "source" : "target");
      MyAlertButtonPage* row = isOut ? page_->sourceRow() : page_->targetRow();
      MyTransferPopPage* pop = openPicker(isOut);
      ASSERT_NE(pop, nullptr);
      const QPoint box = row->boxTopLeftInWindow();
      // The list starts 26 below the top of the row's box, flush with its left edge, and is 220
      // wide whatever the accounts are.
      EXPECT_EQ(pop->geometry(), QRect(box.x(), box.y() + 26, 220, c.height));
      EXPECT_EQ(pop->list()->model()->rowCount(), c.count);
      // Ten rows of 30 just fill the 300, so there is something to scroll only from the eleventh
      // account on.
      if (c.count > 10) {
        EXPECT_GT(pop->list()->verticalScrollBar()->maximum(), 0) << "the list scrolls";
      }
      if (c.count > 0) {
        // The list puts three spaces between code and name, while the row shows the picked account
        // with two. The tests hold the two texts apart.
        EXPECT_EQ(pop->list()->model()->index(0, 0).data().toString(), QStringLiteral("ORG-1   Account 1"));
        EXPECT_EQ(pop->list()->visualRect(pop->list()->model()->index(0, 0)).height(), 30);
      }
      // A tap beside the list closes it and picks nothing.
      QTest::mouseClick(PopToastManager::instance().layer(), Qt::LeftButton, {}, QPoint(5, 5));
      EXPECT_FALSE(PopToastManager::instance().isShown());
      EXPECT_EQ(state().outAccountText, QString());
    }
    QTest::mouseClick(page_->findChild<MyAlertHeadPage*>()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(overlay_->dialogCount(), 0);
    EXPECT_EQ(platform::Get::tryFind<MyTransferLogic>(), nullptr) << "the close icon takes the controller along";
    // Gives the event loop a turn, so that work left over from the closed dialog is done before
    // the next one opens.
    QTest::qWait(10);
  }
}

TEST_F(TransferViewTest, AnEmptyAccountListEmptiesTheOffer) {
  // Starts with three accounts, so that the empty answer has to replace a list already held and
  // not merely leave an empty one as it was.
  ASSERT_NO_FATAL_FAILURE(open(accounts(3)));
  ASSERT_NO_FATAL_FAILURE(fault(kListPath, ok(Json::array())));
  // Asks for the list again through the controller, since the dialog made its own request when it
  // opened.
  logic()->getListData();
  ASSERT_TRUE(waitUntil([&] { return state().transferList.isEmpty(); }));
  MyTransferPopPage* pop = openPicker(true);
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->height(), 0);
}

TEST_F(TransferViewTest, TheSuffixAndTheReferenceFollowTheCurrencyAndOnlyASuccessfulQueryShowsAFigure) {
  ASSERT_NO_FATAL_FAILURE(open(accounts(3)));
  QLabel* suffix = page_->amountField()->suffix();
  ASSERT_NE(suffix, nullptr);
  EXPECT_EQ(suffix->text(), QString());
  EXPECT_EQ(reference(), QStringLiteral("--"));

  // A currency before the source asks nothing.
  chooseCurrency(MyTransferState::kCnh);
  EXPECT_EQ(suffix->text(), QStringLiteral("CNH"));
  // A request that must not happen cannot be waited for, so the test allows it time to show up and
  // then looks.
  QTest::qWait(200);
  EXPECT_TRUE(lastRequest(kInterestPath)["json"].is_null());

  // The source asks, in the chosen currency, for that account's figures.
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, Json{{"code", "1"}, {"msg", "查询失败"}}));
  ASSERT_NO_FATAL_FAILURE(pick(true, 2));
  ASSERT_TRUE(toasted(QStringLiteral("查询失败")));
  Json asked = lastRequest(kInterestPath)["json"];
  // Index 2 is the third account, whose id is 503. The currency was chosen before the source and
  // must still be part of the question.
  EXPECT_EQ(asked["userid"], "503");
  EXPECT_EQ(asked["currency"], "CNH");
  EXPECT_EQ(reference(), QStringLiteral("--")) << "a failed query shows no figure";

  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, ok(record(1234567.891, 0.003))));
  chooseCurrency(MyTransferState::kHkd);
  EXPECT_EQ(suffix->text(), QStringLiteral("HKD"));
  ASSERT_TRUE(waitUntil([&] { return reference() == QStringLiteral("1,234,567.89"); }));
  asked = lastRequest(kInterestPath)["json"];
  EXPECT_EQ(asked["userid"], "503");
  EXPECT_EQ(asked["currency"], "HKD");
  EXPECT_DOUBLE_EQ(state().canTransferValue, 1234567.89);

  // A failure of a later query of the same choice keeps the figures.
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, Json{{"code", "1"}, {"msg", "稍后再试"}}));
  // Picking the source already shown still sends a query, as the toast proves, but it does not
  // count as a new choice and so clears nothing.
  ASSERT_NO_FATAL_FAILURE(pick(true, 2));
  ASSERT_TRUE(toasted(QStringLiteral("稍后再试")));
  EXPECT_EQ(reference(), QStringLiteral("1,234,567.89"));

  // Choosing a target asks nothing.
  const Json before = lastRequest(kInterestPath);
  ASSERT_NO_FATAL_FAILURE(pick(false, 0));
  QTest::qWait(200);
  EXPECT_EQ(lastRequest(kInterestPath), before);
}

// Three answers overlap here. HKD gives 5,000.00, the CNH query is held back for 800 ms, and a new
// source is picked meanwhile. An answer may fill the form only if it belongs to the source and
// currency shown when it arrives.
TEST_F(TransferViewTest, ANewChoiceClearsTheOldFiguresAndTheAmountAtOnceAndALateAnswerForItIsDropped) {
  ASSERT_NO_FATAL_FAILURE(open(accounts(3)));
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, ok(record(5000, 0))));
  ASSERT_NO_FATAL_FAILURE(pick(true, 0));
  chooseCurrency(MyTransferState::kHkd);
  ASSERT_TRUE(waitUntil([&] { return reference() == QStringLiteral("5,000.00"); }));
  typeAmount(QStringLiteral("4000"));
  EXPECT_EQ(amountInput()->text(), QStringLiteral("4,000"));

  // Another currency: nothing of HKD stays, not even for a moment.
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, Json{{"delayMs", 800}, {"code", "0"}, {"msg", "ok"},
                                                    {"data", record(777.77, 0)}}));
  chooseCurrency(MyTransferState::kCnh);
  // Read straight after the click, without a wait: the old figures must go with the choice itself
  // and not with the answer to it.
  EXPECT_EQ(reference(), QStringLiteral("--"));
  EXPECT_DOUBLE_EQ(state().canTransferValue, 0);
  EXPECT_FALSE(state().fxCashModel.has_value());
  EXPECT_EQ(amountInput()->text(), QString());
  // Before the CNH answer arrives, the client picks another source, whose
  // query fails: the late CNH answer belongs to no choice shown.
  QTest::qWait(100);
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, Json{{"code", "1"}, {"msg", "忙"}}));
  // This query fails on purpose. No rightful answer can then fill the reference, and any figure
  // that appears must come from the late CNH reply.
  ASSERT_NO_FATAL_FAILURE(pick(true, 1));
  EXPECT_EQ(reference(), QStringLiteral("--"));
  ASSERT_TRUE(toasted(QStringLiteral("忙")));
  // Outlasts the 800 ms of the CNH reply, so that it has arrived when the form is looked at.
  QTest::qWait(1200);
  EXPECT_NE(reference(), QStringLiteral("777.77"));
  EXPECT_EQ(reference(), QStringLiteral("--"));
  EXPECT_FALSE(state().fxCashModel.has_value());

  // The same account again keeps what it had; a new source clears.
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, ok(record(300, 0))));
  chooseCurrency(MyTransferState::kHkd);
  ASSERT_TRUE(waitUntil([&] { return reference() == QStringLiteral("300.00"); }));
  typeAmount(QStringLiteral("12"));
  // The delay keeps the query open for a while, so the checks after the pick see the form while it
  // waits for the answer, and the toast then marks the failure.
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, Json{{"delayMs", 300}, {"code", "1"}, {"msg", "again"}}));
  ASSERT_NO_FATAL_FAILURE(pick(true, 1));
  EXPECT_EQ(reference(), QStringLiteral("300.00"));
  EXPECT_EQ(amountInput()->text(), QStringLiteral("12"));
  ASSERT_TRUE(toasted(QStringLiteral("again")));
  // A different source is a new choice even though the currency stays HKD, so both the figure of
  // 300.00 and the typed 12 go.
  ASSERT_NO_FATAL_FAILURE(pick(true, 2));
  EXPECT_EQ(reference(), QStringLiteral("--"));
  EXPECT_EQ(amountInput()->text(), QString());
}

TEST_F(TransferViewTest, AmountsAreGroupedWhileTypedAndGoOutWithoutTheGroupingAsANumber) {
  ASSERT_NO_FATAL_FAILURE(open(accounts(3)));
  // The reference lies above the amount typed below, so that the upper limit does not get in the
  // way.
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, ok(record(9999999, 0))));
  ASSERT_NO_FATAL_FAILURE(pick(true, 0));
  ASSERT_NO_FATAL_FAILURE(pick(false, 2));
  chooseCurrency(MyTransferState::kCnh);
  ASSERT_TRUE(waitUntil([&] { return reference() == QStringLiteral("9,999,999.00"); }));

  QLineEdit* input = amountInput();
  QTest::mouseClick(input, Qt::LeftButton);
  // The text is grouped anew after each key: the fourth digit turns 123 into 1,234. The last key
  // would be a third decimal, and the text stays as it was.
  const struct {
    const char* key;
    const char* shown;
  } keys[] = {{"1", "1"},         {"2", "12"},          {"3", "123"},         {"4", "1,234"},
              {"5", "12,345"},    {"6", "123,456"},     {"7", "1,234,567"},   {".", "1,234,567."},
              {"8", "1,234,567.8"}, {"9", "1,234,567.89"}, {"1", "1,234,567.89"}};
  for (const auto& k : keys) {
    QTest::keyClicks(input, QString::fromLatin1(k.key));
    EXPECT_EQ(input->text(), QString::fromLatin1(k.shown)) << "after " << k.key;
  }
  // The four presses remove the 9, the 8, the point and the 7. The commas move by themselves and
  // cost no press: 1,234,567 becomes 123,456.
  QTest::keyClick(input, Qt::Key_Backspace);
  QTest::keyClick(input, Qt::Key_Backspace);
  QTest::keyClick(input, Qt::Key_Backspace);
  QTest::keyClick(input, Qt::Key_Backspace);
  EXPECT_EQ(input->text(), QStringLiteral("123,456"));

  QTest::keyClicks(page_->remarkField()->input(), QStringLiteral("for fees"));
  ASSERT_NO_FATAL_FAILURE(fault(kTransferPath, Json{{"code", "1"}, {"msg", "拒绝"}}));
  EXPECT_EQ(submit(), QString());
  ASSERT_TRUE(toasted(QStringLiteral("拒绝")));
  const Json body = lastRequest(kTransferPath)["json"];
  // Text such as "123,456" would fail here, before get<double>() is tried on it.
  EXPECT_TRUE(body["money"].is_number()) << body.dump();
  EXPECT_EQ(body["money"].get<double>(), 123456);
  EXPECT_EQ(body["mark"], "for fees");
  EXPECT_EQ(body["currency"], "CNH");
  EXPECT_EQ(body["sourceid"], "501");
  EXPECT_EQ(body["targetid"], "503");
}

TEST_F(TransferViewTest, SubmitIsOffWhileItsRequestRunsAndOnAgainAfterAFailure) {
  ASSERT_NO_FATAL_FAILURE(open(accounts(3)));
  ASSERT_NO_FATAL_FAILURE(fault(kInterestPath, ok(record(500, 0))));
  ASSERT_NO_FATAL_FAILURE(pick(true, 0));
  ASSERT_NO_FATAL_FAILURE(pick(false, 1));
  chooseCurrency(MyTransferState::kHkd);
  ASSERT_TRUE(waitUntil([&] { return reference() == QStringLiteral("500.00"); }));
  typeAmount(QStringLiteral("100"));

  // The delay holds the request open long enough for the further presses to fall within it.
  ASSERT_NO_FATAL_FAILURE(
      fault(kTransferPath, Json{{"delayMs", 600}, {"code", "1"}, {"msg", "系统繁忙"}}));
  // Counts the requests the sandbox has seen on the transfer path; the record has no "count"
  // before the first, which is taken as 0.
  const auto sent = [&] {
    const Json seen = lastRequest(kTransferPath);
    return seen.contains("count") ? seen["count"].get<int>() : 0;
  };
  const int before = sent();
  QTest::mouseClick(page_->submitButton(), Qt::LeftButton);
  // The button must be off as soon as the click returns, since a second press could come before
  // any answer does.
  EXPECT_FALSE(page_->submitButton()->isEnabled());
  // Emptied after the first press, so that whatever is recorded next comes from the further
  // presses or from the answer.
  toasts_.clear();
  QTest::mouseClick(page_->submitButton(), Qt::LeftButton);
  QTest::mouseDClick(page_->submitButton(), Qt::LeftButton);
  EXPECT_TRUE(toasts_.isEmpty()) << "a second press does nothing at all";
  ASSERT_TRUE(toasted(QStringLiteral("系统繁忙")));
  EXPECT_EQ(toasts_.count(QStringLiteral("系统繁忙")), 1);
  // The difference is checked rather than the total, so requests made earlier do not matter.
  EXPECT_EQ(sent(), before + 1) << "one press, one request";
  EXPECT_TRUE(page_->submitButton()->isEnabled());
  // The failure leaves the transfer dialog open, so the client can press again.
  EXPECT_EQ(overlay_->dialogCount(), 1);
}

}  // namespace
