// The personal card dialog: its checks run in a fixed order; a bank of the
// list needs country, province and city, picked in this dialog or shown from
// the changed card; the other bank sends typed details and
// null for the region; a card number is an identifier (every digit kept, no
// point, no letters); a country's areas never serve another country.
#include <gtest/gtest.h>

#include "bank_card_fixture.h"

namespace {

using namespace bank_card_testing;
using sandbox_test::Json;

// Drives the personal card dialog through real clicks and reads the outcome from toasts, the
// dialog's state and the recorded requests. The dialog is held in a QPointer, which turns null
// when the dialog is destroyed, so a test can wait for the closing. submit() and pop() dereference
// it and need an open dialog.
class MyCardPopTest : public BankCardTest {
 protected:
  // Opens the tab (the sandbox's own card unless `list`) and presses `which`.
  MyCardPopPage* openDialog(bool modify, const Json& list = nullptr) {
    // The ASSERT_ forms return void and do not compile in a function that returns a pointer, so a
    // failed step is recorded and the code runs on. Callers must therefore check the result with
    // ASSERT_NE before they touch the dialog.
    EXPECT_NO_FATAL_FAILURE(storeUser());
    EXPECT_NO_FATAL_FAILURE(openTab(list));
    // Both arms are cast to QWidget* because the conditional operator needs one common type,
    // whatever classes the two buttons have.
    press(modify ? static_cast<QWidget*>(bar()->modifyButton()) : static_cast<QWidget*>(bar()->addButton()));
    dialog_ = waitForDialog<MyCardPopPage>();
    EXPECT_NE(dialog_, nullptr);
    return dialog_;
  }

  // Clearing first ties the returned toast to this press. An empty string means that no toast was
  // raised by the time press() returned, which the tests read as "every check passed".
  QString submit() {
    toasts_.clear();
    press(dialog_->submitButton());
    return toasts_.isEmpty() ? QString() : toasts_.last();
  }

  MyCardPopState& pop() { return dialog_->logic()->state(); }

  QPointer<MyCardPopPage> dialog_;
};

// Each step supplies one more value and submits again, so a toast proves two things: the value
// just given was accepted, and the next check in the order is the one that fails. The order is
// number, bank, country, province, city, branch.
TEST_F(MyCardPopTest, AListedBankIsCheckedStepByStepAndCarriesItsRegion) {
  ASSERT_NE(openDialog(false), nullptr);
  EXPECT_EQ(submit(), QStringLiteral("请输入卡号/账号"));
  type(dialog_->cardNumberField()->input(), QStringLiteral("6217001234567890"));
  EXPECT_EQ(submit(), QStringLiteral("请选择开户行"));
  ASSERT_NO_FATAL_FAILURE(pick(dialog_->bankDropDown(), bankRow(QStringLiteral("LTB"))));
  EXPECT_EQ(dialog_->bankDropDown()->valueLabel()->text(), QStringLiteral("澜汀银行"));
  EXPECT_EQ(submit(), QStringLiteral("请选择国家/地区"));

  // The city needs a province, the province a country, picked here.
  toasts_.clear();
  // The box is clicked while the province is still missing. value(0) gives an empty string if no
  // toast came, so a missing toast fails the comparison instead of reading past the end of the
  // list.
  QTest::mouseClick(dialog_->cityDropDown()->box(), Qt::LeftButton);
  EXPECT_EQ(toasts_.value(0), QStringLiteral("请选择开户省"));
  toasts_.clear();
  QTest::mouseClick(dialog_->provinceDropDown()->box(), Qt::LeftButton);
  EXPECT_EQ(toasts_.value(0), QStringLiteral("请选择国家/地区"));
  // Neither refused tap may have opened a picker: a toast together with an empty list would be
  // wrong too.
  EXPECT_FALSE(PopToastManager::instance().isShown());

  ASSERT_NO_FATAL_FAILURE(pick(dialog_->countryDropDown(), 0));
  EXPECT_EQ(dialog_->countryDropDown()->valueLabel()->text(), QStringLiteral("中国"));
  EXPECT_EQ(submit(), QStringLiteral("请选择开户省"));
  ASSERT_NO_FATAL_FAILURE(pick(dialog_->provinceDropDown(), 0));
  // At this point the latest area query is the one for the provinces, and it carries the id of the
  // picked country, 86, not its name or row.
  EXPECT_EQ(lastRequest(kAreaPath)["json"]["id"], "86");
  EXPECT_EQ(dialog_->provinceDropDown()->valueLabel()->text(), QStringLiteral("广东省"));
  EXPECT_EQ(submit(), QStringLiteral("请选择开户市"));
  ASSERT_NO_FATAL_FAILURE(pick(dialog_->cityDropDown(), 0));
  EXPECT_EQ(dialog_->cityDropDown()->valueLabel()->text(), QStringLiteral("深圳市"));
  EXPECT_EQ(submit(), QStringLiteral("请输入开户支行"));
  // Three blanks get the same toast as an empty branch. The check ignores blanks, but the value
  // itself is not trimmed, as the request below shows with its outer blanks intact.
  type(dialog_->branchField()->input(), QStringLiteral("   "));
  EXPECT_EQ(submit(), QStringLiteral("请输入开户支行"));
  type(dialog_->branchField()->input(), QStringLiteral(" Futian Branch "));

  // The request is written out and parsed again to compare what would go over the wire, in the
  // Json type that shape() and the comparisons use.
  const Json request = Json::parse(dialog_->logic()->buildRequest().toJson().dump());
  // A new card has a null id, and the code is still null because it belongs to the e-mail code
  // dialog that follows. The region travels as ids in text form ("86", "44", "4403"), not as the
  // names on the labels.
  EXPECT_EQ(shape(request), "id:null cardNo:text bankCode:text branchName:text country:text province:text "
                            "city:text code:null");
  EXPECT_EQ(request["bankCode"], "LTB");
  EXPECT_EQ(request["country"], "86");
  EXPECT_EQ(request["province"], "44");
  EXPECT_EQ(request["city"], "4403");
  EXPECT_EQ(request["branchName"], " Futian Branch ") << "sent as typed";

  EXPECT_EQ(submit(), QString());
  MyEmailCodePage* code = waitForDialog<MyEmailCodePage>();
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(overlay_->dialogCount(), 1) << "the card dialog closed";
  // The dialog's logic leaves the registry together with the dialog, so the code dialog has to
  // work without looking it up.
  EXPECT_FALSE(platform::Get::isRegistered<MyCardPopLogic>());
}

TEST_F(MyCardPopTest, ACardNumberKeepsEveryDigitAndNothingElse) {
  ASSERT_NE(openDialog(false), nullptr);
  QLineEdit* input = dialog_->cardNumberField()->input();
  // The letter, the point, the blank and the dash drop out and the digits close up: "00a12.3 4-5"
  // becomes "0012345". The two leading zeros would be lost if the number were ever handled as a
  // numeric value.
  type(input, QStringLiteral("00a12.3 4-5"));
  EXPECT_EQ(input->text(), QStringLiteral("0012345"));
  EXPECT_EQ(pop().cardNumber, QStringLiteral("0012345"));
  // Forty digits are typed and thirty stay, the limit of this field.
  type(input, QString(40, QLatin1Char('9')));
  EXPECT_EQ(input->text().size(), 30);
}

TEST_F(MyCardPopTest, TheOtherBankTakesDetailsInsteadOfARegion) {
  ASSERT_NE(openDialog(false), nullptr);
  type(dialog_->cardNumberField()->input(), QStringLiteral("0099887766554433"));
  ASSERT_NO_FATAL_FAILURE(pick(dialog_->bankDropDown(), bankRow(QStringLiteral("QTYH"))));
  ASSERT_NE(dialog_->otherDetails(), nullptr);
  // Picking this bank swaps the rows of the dialog, and the accessors of absent rows return null.
  // Fetch the fields again after a bank is picked instead of keeping an earlier pointer.
  EXPECT_EQ(dialog_->countryDropDown(), nullptr);
  EXPECT_EQ(dialog_->branchField(), nullptr);
  EXPECT_EQ(submit(), QStringLiteral("请输入详细信息"));

  // A tap on the box lights its outline; a tap on the number puts it out.
  QTest::mouseClick(dialog_->otherDetails()->input()->viewport(), Qt::LeftButton);
  EXPECT_TRUE(pop().otherInfoHighlight);
  QTest::mouseClick(dialog_->cardNumberField()->input(), Qt::LeftButton);
  EXPECT_FALSE(pop().otherInfoHighlight);

  // The label opens the help, which its close icon closes.
  QTest::mouseClick(dialog_->otherDetails()->detailLabel(), Qt::LeftButton);
  ASSERT_TRUE(PopToastManager::instance().isShown());
  // The help is looked up by object name inside the pop-up layer, so renaming that object breaks
  // this test even if the help looks the same.
  QWidget* help = PopToastManager::instance().layer()->findChild<QWidget*>(QStringLiteral("otherDetailPop"));
  ASSERT_NE(help, nullptr);
  press(help->findChild<MyAlertHeadPage*>()->closeButton());
  EXPECT_FALSE(PopToastManager::instance().isShown());

  // The editor receives mouse events on its viewport but keys on itself, hence the two different
  // targets. The click also lights the outline again, which the tap on the number had put out.
  QTest::mouseClick(dialog_->otherDetails()->input()->viewport(), Qt::LeftButton);
  QTest::keyClicks(dialog_->otherDetails()->input(), QStringLiteral("Ann Lee, Fjord Bank, FJRDGB2L, 1 Quay St, 0042"));
  const Json request = Json::parse(dialog_->logic()->buildRequest().toJson().dump());
  // branchName is text although the branch field is gone: this is where the typed details travel.
  // The three region ids are null rather than empty strings.
  EXPECT_EQ(shape(request), "id:null cardNo:text bankCode:text branchName:text country:null province:null "
                            "city:null code:null");
  EXPECT_EQ(request["cardNo"], "0099887766554433");
  EXPECT_EQ(request["bankCode"], "QTYH");

  // Another bank brings the region back, empty.
  ASSERT_NO_FATAL_FAILURE(pick(dialog_->bankDropDown(), bankRow(QStringLiteral("YFB"))));
  ASSERT_NE(dialog_->branchField(), nullptr);
  EXPECT_EQ(dialog_->otherDetails(), nullptr);
  EXPECT_EQ(dialog_->branchField()->input()->text(), QString());
  // Details typed for the other bank must not turn up as the branch of a listed one, so the state
  // is checked as well as the visible field.
  EXPECT_EQ(pop().kfBankName, QString());
  // Number and bank survive the change, so the first check to fail is the country.
  EXPECT_EQ(submit(), QStringLiteral("请选择国家/地区"));
}

TEST_F(MyCardPopTest, AChangedCardOfTheListShowsItsRegionAndSubmitsAtOnce) {
  ASSERT_NE(openDialog(true), nullptr);
  EXPECT_EQ(dialog_->head()->title(), QStringLiteral("修改银行卡"));
  // No row is clicked, so this is the card the tab selects by itself. The reference depends on the
  // tab keeping that selection, while the id is copied out as a plain value.
  const BankCardListModel& card = *state().selectCard;
  const qint64 id = card.id;
  EXPECT_EQ(dialog_->cardNumberField()->input()->text(), card.cardNoEdit);
  EXPECT_EQ(dialog_->countryDropDown()->valueLabel()->text(), QStringLiteral("中国"));
  // The country's name is there as soon as the dialog opens, but the city's name has to be waited
  // for because the areas are queried. Once the city is shown, the province is expected without a
  // further wait.
  ASSERT_TRUE(waitUntil([&] { return dialog_->cityDropDown()->valueLabel()->text() == QStringLiteral("深圳市"); },
                        10000));
  EXPECT_EQ(dialog_->provinceDropDown()->valueLabel()->text(), QStringLiteral("广东省"));
  EXPECT_EQ(dialog_->branchField()->input()->text(), card.branchName);
  // What is shown counts as picked: the province picker opens at once.
  QTest::mouseClick(dialog_->provinceDropDown()->box(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([] { return PopToastManager::instance().isShown(); }, 10000));
  // The picker is dismissed without a choice, so the request below still holds the card's own
  // region.
  PopToastManager::instance().dissmiss();
  const Json request = Json::parse(dialog_->logic()->buildRequest().toJson().dump());
  // The id is a number in the model but text in the request, hence the conversion. A null id would
  // stand for a new card.
  EXPECT_EQ(request["id"], std::to_string(id));
  EXPECT_EQ(request["country"], "86");
  EXPECT_EQ(request["province"], "44");
  EXPECT_EQ(request["city"], "4403");
  EXPECT_EQ(submit(), QString());
  EXPECT_NE(waitForDialog<MyEmailCodePage>(), nullptr);
}

// Only a shown name counts: a region the lists do not name still has to be
// picked.
TEST_F(MyCardPopTest, AChangedCardWhoseRegionIsNotNamedAsksForIt) {
  // Each case spoils one id and leaves the other two valid, so the toast must name exactly the
  // level that could not be resolved.
  const struct {
    const char* key;
    const char* value;
    const char* asked;
  } cases[] = {
      {"country", "999", "请选择国家/地区"},
      {"province", "99", "请选择开户省"},
      {"city", "9999", "请选择开户市"},
  };
  ASSERT_NO_FATAL_FAILURE(storeUser());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Json list = cards(2);
    // Row 0 is changed because the modify button is pressed without selecting a row first.
    list[0][c.key] = c.value;
    ASSERT_NO_FATAL_FAILURE(openTab(list));
    press(bar()->modifyButton());
    dialog_ = waitForDialog<MyCardPopPage>();
    ASSERT_NE(dialog_, nullptr);
    // The card's areas are looked up (the province list arrives) unless the
    // country itself is unknown.
    if (std::string(c.key) != "country") {
      ASSERT_TRUE(waitUntil([&] { return !pop().provinceList.isEmpty(); }, 10000));
    }
    // The province name is filled in only when both country and province are known. For "city"
    // both sides are false; for "country" and "province" both are true.
    EXPECT_EQ(pop().province.isEmpty(), std::string(c.key) != "city");
    EXPECT_EQ(submit(), QString::fromUtf8(c.asked));
    dialog_->logic()->closeDialog(dialog_);
    // The dialog must be gone before its tab is deleted. The tab's logic is then removed from the
    // registry too, so that the next round starts from its own list. tab_ is reset because the
    // last round opens no new tab.
    ASSERT_TRUE(waitUntil([&] { return dialog_.isNull(); }));
    delete tab_;
    tab_ = nullptr;
    platform::Get::remove<MyBankCardLogic>();
  }
}

TEST_F(MyCardPopTest, ACardWithoutACountryShowsTheMainlandAndAsksForItsAreas) {
  Json list = cards(2);
  list[0]["country"] = "";
  ASSERT_NE(openDialog(true, list), nullptr);
  // The fallback differs from the listed country of the other tests: the label reads 中国大陆 instead
  // of 中国, and the areas are asked for with id "1" instead of "86".
  EXPECT_EQ(dialog_->countryDropDown()->valueLabel()->text(), QStringLiteral("中国大陆"));
  ASSERT_TRUE(waitUntil([&] { return requestCount(kAreaPath) > 0; }, 10000));
  EXPECT_EQ(lastRequest(kAreaPath)["json"]["id"], "1");
}

TEST_F(MyCardPopTest, AnotherCountryDropsTheAreasOfTheFirst) {
  ASSERT_NE(openDialog(false), nullptr);
  ASSERT_NO_FATAL_FAILURE(pick(dialog_->bankDropDown(), bankRow(QStringLiteral("LTB"))));
  ASSERT_NO_FATAL_FAILURE(pick(dialog_->countryDropDown(), 0));
  ASSERT_NO_FATAL_FAILURE(pick(dialog_->provinceDropDown(), 0));
  ASSERT_NO_FATAL_FAILURE(pick(dialog_->cityDropDown(), 0));
  // Makes sure that a full region was picked; otherwise the empty values below would prove
  // nothing.
  ASSERT_TRUE(pop().cityChosen);

  ASSERT_NO_FATAL_FAILURE(pick(dialog_->countryDropDown(), 1));
  EXPECT_EQ(dialog_->countryDropDown()->valueLabel()->text(), QStringLiteral("中国香港"));
  EXPECT_EQ(pop().province, QString());
  EXPECT_EQ(pop().city, QString());
  EXPECT_EQ(dialog_->provinceDropDown()->valueLabel()->text(), QStringLiteral("请选择")) << "the hint";
  // Names, ids and lists must all be dropped. A leftover city list would let the city picker offer
  // areas of the first country, and a leftover province id would pass the check for a province.
  EXPECT_TRUE(pop().cityList.isEmpty());
  EXPECT_FALSE(pop().provinceId.has_value());
  toasts_.clear();
  QTest::mouseClick(dialog_->cityDropDown()->box(), Qt::LeftButton);
  EXPECT_EQ(toasts_.value(0), QStringLiteral("请选择开户省"));

  // The province picker now shows the new country's provinces.
  ASSERT_NO_FATAL_FAILURE(pick(dialog_->provinceDropDown(), 1));
  // The query uses the new country's id. Row 1 being 九龙 shows that the picker was filled from that
  // answer and not from the earlier provinces.
  EXPECT_EQ(lastRequest(kAreaPath)["json"]["id"], "852");
  EXPECT_EQ(dialog_->provinceDropDown()->valueLabel()->text(), QStringLiteral("九龙"));
}

TEST_F(MyCardPopTest, AFailedAreaQueryShowsItsMessageAndOpensNoPicker) {
  ASSERT_NE(openDialog(false), nullptr);
  ASSERT_NO_FATAL_FAILURE(pick(dialog_->bankDropDown(), bankRow(QStringLiteral("LTB"))));
  ASSERT_NO_FATAL_FAILURE(pick(dialog_->countryDropDown(), 0));
  // The fault has to be set before the tap, since the tap itself sends the area query.
  ASSERT_NO_FATAL_FAILURE(fault(kAreaPath, Json{{"code", "1"}, {"msg", "地区查询失败"}}));
  QTest::mouseClick(dialog_->provinceDropDown()->box(), Qt::LeftButton);
  EXPECT_TRUE(toasted(QStringLiteral("地区查询失败")));
  // The missing picker means something only once the answer is in; before that no picker could
  // have opened anyway.
  ASSERT_TRUE(answered());
  EXPECT_FALSE(PopToastManager::instance().isShown());
}

TEST_F(MyCardPopTest, ThePickersShowTenRowsAndTheCityPickerNine) {
  struct Case {
    qsizetype rows;
    int maxRows;
    int height;
  };
  // The height is the smaller of rows and maxRows times 30: 3 rows give 90, 11 rows capped at 10
  // give 300, and 10 rows capped at 9 give 270.
  for (const Case c : {Case{3, 10, 90}, Case{10, 10, 300}, Case{11, 10, 300}, Case{9, 9, 270}, Case{10, 9, 270}})
    EXPECT_EQ(MyCardPopLogic::pickerHeight(c.rows, c.maxRows), c.height) << c.rows << " of " << c.maxRows;

  ASSERT_NE(openDialog(false), nullptr);
  QTest::mouseClick(dialog_->countryDropDown()->box(), Qt::LeftButton);
  ASSERT_TRUE(PopToastManager::instance().isShown());
  auto* picker = PopToastManager::instance().layer()->findChild<MyPopCardCountryPage*>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->height(), 300) << "ten countries";
  EXPECT_EQ(picker->width(), MyCardPopLogic::kPickerWidth);
  // Both positions are mapped to the window because box and picker have different parents. The
  // picker must share the box's left edge and start kBelowTop below the box's top.
  const QPoint box = dialog_->countryDropDown()->box()->mapTo(&window_, QPoint(0, 0));
  EXPECT_EQ(picker->mapTo(&window_, QPoint(0, 0)), box + QPoint(0, MyCardPopLogic::kBelowTop));
}

TEST_F(MyCardPopTest, TheCloseIconSendsNothing) {
  ASSERT_NE(openDialog(false), nullptr);
  type(dialog_->cardNumberField()->input(), QStringLiteral("6217001234567890"));
  press(dialog_->head()->closeButton());
  // Closing is waited for, so the checks of the registry and of the request count below run after
  // the dialog has gone.
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
  EXPECT_FALSE(platform::Get::isRegistered<MyCardPopLogic>());
  EXPECT_EQ(requestCount(kSendPath), 0);
}

}  // namespace
