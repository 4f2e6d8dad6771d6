// The institutional account dialog and the card views: the six values are
// checked in a fixed order and sent untrimmed under the request's names; an
// account number may hold letters (up to 34) and no point; bank names and
// addresses may run long; the views show what the list holds and, for a
// personal card, the area names of its stored ids.
#include <gtest/gtest.h>

#include "bank_card_fixture.h"

namespace {

using namespace bank_card_testing;
using sandbox_test::Json;

// An institutional account as the server lists it: the name in
// `bankAccount`, the number in `cardNoEdit`.
Json account(int id, const std::string& swift) {
  // card() supplies a complete personal card, and the lines below replace what differs for an
  // institution. Region and branch are emptied so that no personal value can slip into an
  // institutional view unnoticed.
  Json a = card(id, "GB29NWBK60161331926819", "Fjord Bank", "");
  a["bankAccount"] = "Harbor Crest Ltd";
  a["swiftCode"] = swift;
  a["pathCode"] = "026009593";
  a["bankAddress"] = "1 Quay Street, Bergen";
  a["country"] = "";
  a["province"] = "";
  a["city"] = "";
  a["branchName"] = "";
  return a;
}

// The counterpart of the personal dialog's fixture. The stored user decides which dialog the tab's
// buttons open, so storeUser(organRow(2)) has to come before openTab.
class OrganTest : public BankCardTest {
 protected:
  // The result may be null if the dialog did not appear, and nothing is reported here; callers
  // check it with ASSERT_NE.
  MyCardOrganPopPage* openDialog(bool modify, const Json& list = nullptr) {
    EXPECT_NO_FATAL_FAILURE(storeUser(organRow(2)));
    EXPECT_NO_FATAL_FAILURE(openTab(list));
    press(modify ? static_cast<QWidget*>(bar()->modifyButton()) : static_cast<QWidget*>(bar()->addButton()));
    dialog_ = waitForDialog<MyCardOrganPopPage>();
    return dialog_;
  }
  // The index follows the order on screen: 0 account name, 1 account number, 2 bank name, 3 SWIFT
  // code, 4 path number, 5 address. The tests depend on this order.
  QLineEdit* input(int i) { return dialog_->fields().at(i)->input(); }
  // Returns the last toast raised by this press, or an empty string if the values passed the
  // checks.
  QString submit() {
    toasts_.clear();
    press(dialog_->submitButton());
    return toasts_.isEmpty() ? QString() : toasts_.last();
  }

  QPointer<MyCardOrganPopPage> dialog_;
};

TEST_F(OrganTest, TheSixValuesAreCheckedInOrderAndSavedUntrimmedWithTheCode) {
  ASSERT_NE(openDialog(false), nullptr);
  // Fatal on purpose: the loop below indexes the fields up to 5.
  ASSERT_EQ(dialog_->fields().size(), 6);
  const char* toasts[] = {"请输入银行账户名", "请输入银行账号", "请输入银行名称",
                          "请输入SWIFT代码", "请输入汇款路径号码", "请输入银行地址"};
  const QString values[] = {QStringLiteral(" Harbor Crest Ltd "), QStringLiteral("GB29NWBK60161331926819"),
                            QStringLiteral("Fjord Bank of Northern Europe, Corporate Banking Division"),
                            QStringLiteral("FJRDGB2L"), QStringLiteral("026009593"),
                            QStringLiteral("Fjord House, 1 Quay Street, Bryggen Waterfront District, Bergen 5003, "
                                           "Vestland, Norway")};
  // In round i the fields before i are filled, field i holds blanks and the later ones are still
  // empty. Several checks could fail, so getting toast i proves the order as well as the check
  // itself.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Blanks only count as empty.
    type(input(i), QStringLiteral("  "));
    EXPECT_EQ(submit(), QString::fromUtf8(toasts[i]));
    type(input(i), values[i]);
  }
  // The values are compared after typing because an input with a length limit cuts silently; the
  // request alone would not tell where a value was shortened.
  EXPECT_EQ(input(1)->text(), values[1]) << "letters of an account number are kept";
  EXPECT_EQ(input(2)->text(), values[2]) << "a long bank name is not cut";
  EXPECT_EQ(input(5)->text(), values[5]) << "a long address is not cut";

  EXPECT_EQ(submit(), QString());
  MyEmailCodePage* code = waitForDialog<MyEmailCodePage>();
  ASSERT_NE(code, nullptr);
  EXPECT_FALSE(platform::Get::isRegistered<MyCardOrganPopLogic>());
  press(code->sendButton());
  // The answer to the send request must be in before the mailed code is read, as the code exists
  // only after the sandbox has handled that request.
  ASSERT_TRUE(answered());
  type(code->codeField()->input(), sandbox_test::mailedCode(http_, base()));
  press(code->submitButton());
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 10000));
  const Json sent = lastRequest(kSaveOrganPath)["json"];
  // The request names its values differently from the list. The account name goes out as bankUser
  // and the number as bankAccount, while in the list the name is bankAccount and the number
  // cardNoEdit. Mixing the two up would swap name and number.
  EXPECT_EQ(shape(sent), api_testing::withEnvelope("id:null bankUser:text bankAccount:text bankName:text "
                                                   "swiftCode:text pathCode:text bankAddress:text code:text"));
  EXPECT_EQ(sent["bankUser"], " Harbor Crest Ltd ") << "sent as typed";
  EXPECT_EQ(sent["bankAccount"], "GB29NWBK60161331926819");
  // The list is reloaded after the save, so the new account is waited for before last() is read.
  ASSERT_TRUE(waitUntil([&] { return state().cardList.size() == 2; }, 10000));
  EXPECT_EQ(state().cardList.last()->cardNoEdit, QStringLiteral("GB29NWBK60161331926819"));
  // The name was sent with its outer blanks but is listed without them, so the trimming happens
  // after the request has left the dialog.
  EXPECT_EQ(state().cardList.last()->bankAccount, QStringLiteral("Harbor Crest Ltd"));
  // An institutional save shows no success toast.
  EXPECT_FALSE(toasts_.contains(QStringLiteral("添加成功")));
}

TEST_F(OrganTest, AnAccountNumberIsAnIdentifier) {
  ASSERT_NE(openDialog(false), nullptr);
  // The point, the dash and the blank are dropped, while letters keep their case and leading zeros
  // stay: "0012.AB-cd 34" becomes "0012ABcd34".
  type(input(1), QStringLiteral("0012.AB-cd 34"));
  EXPECT_EQ(input(1)->text(), QStringLiteral("0012ABcd34"));
  type(input(1), QString(40, QLatin1Char('7')));
  EXPECT_EQ(input(1)->text().size(), 34);
  // The SWIFT field has its own limit: 25 characters are cut to 20.
  type(input(3), QString(25, QLatin1Char('S')));
  EXPECT_EQ(input(3)->text().size(), 20);
}

TEST_F(OrganTest, AChangedAccountStartsFromItsListedValues) {
  // The first account lacks its SWIFT code and the second has one. No row is clicked, so an empty
  // SWIFT field and id 8101 show that the first one was opened.
  Json list = Json::array({account(8101, ""), account(8102, "FJRDGB2L")});
  ASSERT_NE(openDialog(true, list), nullptr);
  EXPECT_EQ(dialog_->head()->title(), QStringLiteral("修改银行卡"));
  EXPECT_EQ(input(0)->text(), QStringLiteral("Harbor Crest Ltd"));
  EXPECT_EQ(input(1)->text(), QStringLiteral("GB29NWBK60161331926819"));
  EXPECT_EQ(input(2)->text(), QStringLiteral("Fjord Bank"));
  EXPECT_EQ(input(3)->text(), QString());
  EXPECT_EQ(input(4)->text(), QStringLiteral("026009593"));
  EXPECT_EQ(input(5)->text(), QStringLiteral("1 Quay Street, Bergen"));
  // The three values before the SWIFT code come from the list and pass, so the first toast is the
  // one for the single gap.
  EXPECT_EQ(submit(), QStringLiteral("请输入SWIFT代码"));
  const Json request = Json::parse(dialog_->logic()->buildRequest().toJson().dump());
  EXPECT_EQ(request["id"], "8101");
  // The listed names are mapped back on the way out: bankAccount returns as bankUser, and
  // cardNoEdit as bankAccount.
  EXPECT_EQ(request["bankUser"], "Harbor Crest Ltd");
  EXPECT_EQ(request["bankAccount"], "GB29NWBK60161331926819");
}

TEST_F(OrganTest, InEnglishTheDialogAndItsInputsAreWider) {
  // The locale is set before the dialog is built, since the widths and the title are checked right
  // after it opens.
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  ASSERT_NE(openDialog(false), nullptr);
  EXPECT_EQ(dialog_->width(), 385);
  EXPECT_EQ(dialog_->fields().first()->box()->width(), 245);
  EXPECT_EQ(dialog_->head()->title(), QStringLiteral("Add bank card"));
}

TEST_F(BankCardTest, TheInstitutionalViewShowsTheListedValues) {
  ASSERT_NO_FATAL_FAILURE(storeUser(organRow(2)));
  Json list = Json::array({account(8101, "FJRDGB2L"), account(8102, "")});
  ASSERT_NO_FATAL_FAILURE(openTab(list));
  // Selects the second account, the one without a SWIFT code, so the view has to show an empty
  // fourth row instead of leaving it out.
  clickRow(1);
  press(bar()->checkButton());
  auto* view = waitForDialog<CardCheckOrganPage>();
  ASSERT_NE(view, nullptr);
  QStringList shown;
  // Collecting the rows into one list lets a single comparison check their number, order and
  // content.
  for (FieldDisablePage* row : view->rows()) shown.append(row->valueLabel()->text());
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Harbor Crest Ltd"), QStringLiteral("GB29NWBK60161331926819"),
                                QStringLiteral("Fjord Bank"), QString(), QStringLiteral("026009593"),
                                QStringLiteral("1 Quay Street, Bergen")}));
}

// A value too long for its box: drawn cut with an ellipsis, whole as the
// tooltip, and selectable whole (Ctrl+A) to be copied.
void expectReadableWhole(FieldDisablePage* row, const QString& whole) {
  // A failed ASSERT_ leaves this helper but not the test that called it; the SCOPED_TRACE in the
  // caller tells which row it was.
  ASSERT_NE(row, nullptr);
  QLabel* value = row->valueLabel();
  EXPECT_EQ(value->text(), whole);
  // grab() renders the row, so shownValue() is read after the row has been laid out and painted at
  // its real width.
  ASSERT_FALSE(row->grab().isNull());
  const QString shown = row->shownValue();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  // Measured with the label's own font: the cut text must fit inside the label, and the next check
  // keeps the label inside its box.
  EXPECT_LE(value->fontMetrics().horizontalAdvance(shown), value->contentsRect().width());
  EXPECT_LE(value->geometry().right(), row->box()->rect().right());
  EXPECT_EQ(value->toolTip(), whole);
  EXPECT_TRUE(value->textInteractionFlags() & Qt::TextSelectableByMouse);
  value->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(value, Qt::Key_A, Qt::ControlModifier);
  // The selection must give the full value and not the shortened text that is drawn, otherwise a
  // copied number would end in an ellipsis.
  EXPECT_EQ(value->selectedText(), whole);
}

TEST_F(BankCardTest, TheViewsShowLongNumbersWholeThroughAnEllipsisAndTooltip) {
  const QString cardNo = QStringLiteral("621700001234567890123456789012");  // 30 digits
  const QString branch = QStringLiteral("Futian Central Business Branch 01");  // 34 characters
  ASSERT_NO_FATAL_FAILURE(storeUser());
  Json list = cards(2);
  // Both number fields get the same value, so the check does not depend on which of them the view
  // reads.
  list[0]["cardNo"] = list[0]["cardNoEdit"] = cardNo.toStdString();
  list[0]["branchName"] = branch.toStdString();
  ASSERT_NO_FATAL_FAILURE(openTab(list));
  press(bar()->checkButton());
  auto* view = waitForDialog<CardCheckPopPage>();
  ASSERT_NE(view, nullptr);
  {
    SCOPED_TRACE("card");
    expectReadableWhole(view->row(QStringLiteral("卡号/账号")), cardNo);
  }
  {
    SCOPED_TRACE("branch");
    expectReadableWhole(view->row(QStringLiteral("开户支行")), branch);
  }
  // A short value stays as it is: whole, no tooltip, not selectable.
  FieldDisablePage* name = view->row(QStringLiteral("姓名"));
  // Rendered like the long rows, so that the missing tooltip is a result of the value fitting and
  // not of a row that was not painted yet.
  ASSERT_FALSE(name->grab().isNull());
  EXPECT_EQ(name->shownValue(), QStringLiteral("演示用户"));
  EXPECT_EQ(name->valueLabel()->toolTip(), QString());
  EXPECT_EQ(name->valueLabel()->textInteractionFlags(), Qt::NoTextInteraction);
  TdDialogLayer::close(view);

  ASSERT_NO_FATAL_FAILURE(storeUser(organRow(2)));
  const QString iban = QStringLiteral("GB29NWBK6016133192681912345678ABCD");  // 34 characters
  Json accounts = Json::array({account(8101, "FJRDGB2L")});
  accounts[0]["cardNoEdit"] = accounts[0]["cardNo"] = iban.toStdString();
  // The second half needs a tab built for the institutional user. The personal tab and its
  // registered logic go first, so that openTab starts from the new user and list.
  delete tab_;
  platform::Get::remove<MyBankCardLogic>();
  ASSERT_NO_FATAL_FAILURE(openTab(accounts));
  clickRow(0);
  press(bar()->checkButton());
  auto* organ = waitForDialog<CardCheckOrganPage>();
  ASSERT_NE(organ, nullptr);
  SCOPED_TRACE("institutional account");
  expectReadableWhole(organ->rows().at(1), iban);
}

TEST_F(BankCardTest, ThePersonalViewNamesTheStoredAreas) {
  ASSERT_NO_FATAL_FAILURE(storeUser());
  ASSERT_NO_FATAL_FAILURE(openTab());
  press(bar()->checkButton());
  auto* view = waitForDialog<CardCheckPopPage>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->row(QStringLiteral("姓名"))->valueLabel()->text(), QStringLiteral("演示用户"));
  EXPECT_EQ(view->row(QStringLiteral("国家/地区"))->valueLabel()->text(), QStringLiteral("中国"));
  // The area names come from a query, so the city is waited for; the country's name above is
  // expected at once.
  ASSERT_TRUE(waitUntil([&] {
    return view->row(QStringLiteral("开户市"))->valueLabel()->text() == QStringLiteral("深圳市");
  }, 10000));
  EXPECT_EQ(view->row(QStringLiteral("开户省"))->valueLabel()->text(), QStringLiteral("广东省"));
  EXPECT_EQ(lastRequest(kAreaPath)["json"]["id"], "86");
  EXPECT_EQ(view->details(), nullptr);
}

TEST_F(BankCardTest, ThePersonalViewOfAnUnlistedCountryStillAsksForItsAreas) {
  ASSERT_NO_FATAL_FAILURE(storeUser());
  Json list = cards(2);
  list[0]["country"] = "999";
  ASSERT_NO_FATAL_FAILURE(openTab(list));
  // An empty list is answered, so the query succeeds but names nothing. It is set before the
  // button is pressed because opening the view sends the query.
  ASSERT_NO_FATAL_FAILURE(fault(kAreaPath, ok(Json::array())));
  press(bar()->checkButton());
  auto* view = waitForDialog<CardCheckPopPage>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->row(QStringLiteral("国家/地区"))->valueLabel()->text(), QString());
  ASSERT_TRUE(waitUntil([&] { return requestCount(kAreaPath) > 0; }, 10000));
  // The query takes the stored id as it is, even though no country name could be found for it.
  EXPECT_EQ(lastRequest(kAreaPath)["json"]["id"], "999");
  EXPECT_EQ(view->row(QStringLiteral("开户省"))->valueLabel()->text(), QString());
}

TEST_F(BankCardTest, ThePersonalViewOfTheOtherBankShowsItsDetailsAndAsksNothing) {
  ASSERT_NO_FATAL_FAILURE(storeUser());
  Json list = cards(2);
  // This code switches the view from region rows to one block of details, whose text is taken from
  // branchName.
  list[1]["bankCode"] = "QTYH";
  list[1]["bankName"] = "其他银行";
  list[1]["branchName"] = "Ann Lee, Fjord Bank, FJRDGB2L, 1 Quay Street, Bergen, 0042";
  ASSERT_NO_FATAL_FAILURE(openTab(list));
  clickRow(1);
  press(bar()->checkButton());
  auto* view = waitForDialog<CardCheckPopPage>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->details(), nullptr);
  EXPECT_EQ(view->details()->toPlainText(), QStringLiteral("Ann Lee, Fjord Bank, FJRDGB2L, 1 Quay Street, Bergen, 0042"));
  // row() returns null for a label that the view does not contain, so this shows that the region
  // rows are absent and not just empty.
  EXPECT_EQ(view->row(QStringLiteral("国家/地区")), nullptr);
  EXPECT_EQ(requestCount(kAreaPath), 0);
}

// A card dialog shows what the tab hands it when it opens, and needs no
// tab to be registered for it.
TEST_F(BankCardTest, APersonalViewShowsTheValuesItIsOpenedWithAndNeedsNoTab) {
  // Guards the point of the test: with a registered tab the view could read its values from there
  // and still pass.
  ASSERT_FALSE(platform::Get::isRegistered<MyBankCardLogic>());
  Json other = cards(2)[1];
  other["bankCode"] = "QTYH";
  other["branchName"] = "Ann Lee, Fjord Bank, FJRDGB2L, 1 Quay Street, Bergen, 0042";
  auto card = BankCardListModel::fromJson(other);
  // Parsing can fail, so the result is checked before value() is used below.
  ASSERT_TRUE(card);
  // Everything the view shows is handed over in this struct. isOtherBank is set by the caller to
  // match the card's bank code, and the card is a shared copy that the view cannot change.
  const BankCardDialogInput input{.realName = QStringLiteral("演示用户"),
                                  .email = QString(),
                                  .isModify = false,
                                  .isOtherBank = true,
                                  .card = std::make_shared<const BankCardListModel>(card.value())};
  ASSERT_TRUE(TdDialogLayer::open(new CardCheckPopPage(input), false));
  auto* view = waitForDialog<CardCheckPopPage>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->row(QStringLiteral("姓名"))->valueLabel()->text(), QStringLiteral("演示用户"));
  ASSERT_NE(view->details(), nullptr);
  // Compared with the parsed card itself, so the view must show the text exactly as it was handed
  // in.
  EXPECT_EQ(view->details()->toPlainText(), card.value().branchName);
  EXPECT_EQ(requestCount(kAreaPath), 0);
}

}  // namespace
