// The enquiry form driven by clicks and keys: the underlying picked from the
// search (and dropped again when its text is edited), the at-most-three
// rule, the notional's grouping, the checks in their order, the Enter key
// and the reset.
#include <QListView>

#include "pages/trade/option/option_enquiry/option_enquiry_page.h"
#include "pages/trade/option/option_order/option_controls.h"
#include "pages/trade/option/option_test_support.h"
#include "pages/trade/trade_new/view/trade_search_code.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/choose_button_page.h"
#include "widgets/stock_suggestion_popup.h"

namespace {

using namespace option_testing;

// Runs a real OptionEnquiryPage by mouse and key events and reads the outcome both from its
// widgets and from the OptionEnquiryLogic behind it. SetUp files two stocks before the page is
// built, so that the search and clickStock have something to find. The helpers look widgets up by
// object name, and submitToast turns one press of the submit button into the text a test compares.
class OptionEnquiryTest : public OptionFormTest {
 protected:
  void SetUp() override {
    OptionFormTest::SetUp();
    addStock(stock(11, "600100", QStringLiteral("港湾银行"), 3, "101"));
    addStock(stock(12, "00700", QStringLiteral("云帆控股"), 1, "103"));
    page_ = new OptionEnquiryPage(&window_);
    page_->show();
    // Kept as a plain pointer while two tests delete the page: the logic has to outlive the form
    // for those tests to read it afterwards.
    logic_ = &platform::Get::find<OptionEnquiryLogic>();
  }

  SearchCodePopView* search() const { return page_->findChild<SearchCodePopView*>(); }
  QLineEdit* field(const char* name) const { return child<QLineEdit>(page_, QString::fromLatin1(name)); }
  void tap(const QString& name) {
    auto* choice = child<ChooseButtonPage>(page_, name);
    // The click aims at the tick mark's own rectangle, not at the middle of the whole widget.
    QTest::mouseClick(choice, Qt::LeftButton, {}, choice->markRect().center());
  }
  // The name is built from the enum's integer value, so kStructure at index 4 is the widget the
  // sandbox test spells out as enquiryChoice0_4.
  void tapChoice(OptionEnquiryState::Kind kind, int index) { tap(QStringLiteral("enquiryChoice%1_%2").arg(int(kind)).arg(index)); }
  void tapCustom(OptionEnquiryState::Kind kind) { tap(QStringLiteral("enquiryCustomTick%1").arg(int(kind))); }
  bool ticked(OptionEnquiryState::Kind kind, int index) const {
    return child<ChooseButtonPage>(page_, QStringLiteral("enquiryChoice%1_%2").arg(int(kind)).arg(index))->isSelected();
  }
  // Types `text` into the underlying and clicks the first hit.
  void pickStock(const QString& text) {
    QLineEdit* edit = search()->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    // The keys add to whatever the field already holds, so a test that picks a second time has to
    // empty it first.
    QTest::keyClicks(edit, text);
    QListView* list = search()->popup()->listView();
    // visualRect is in viewport coordinates, which is why the click goes to the viewport and not
    // to the list. Row 0 is taken unseen, so the text typed must bring the wanted stock up first.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  }
  // A form that passes every check.
  void fillValid() {
    // The pick also puts 100 into the notional, which is why no amount is typed here. Structure 4
    // is 100% and period 3 is 3M.
    pickStock(QStringLiteral("600100"));
    tapChoice(OptionEnquiryState::kStructure, 4);
    tapChoice(OptionEnquiryState::kPeriod, 3);
  }
  QString submitToast() {
    // Emptied first, so that the wait below ends on the toast of this press and not on an earlier
    // one.
    toasts_->clear();
    QTest::mouseClick(child(page_, QStringLiteral("enquirySubmit")), Qt::LeftButton);
    // A wait that runs out is not reported here; the caller's comparison of the text has to catch
    // it.
    testing_support::waitUntil([&] { return !toasts_->isEmpty(); }, 5000);
    return lastToast();
  }

  OptionEnquiryPage* page_ = nullptr;
  OptionEnquiryLogic* logic_ = nullptr;
};

TEST_F(OptionEnquiryTest, APickedStockFillsTheUnderlyingItsCodeUnitAndNotional) {
  pickStock(QStringLiteral("600100"));
  EXPECT_EQ(search()->lineEdit()->text(), "港湾银行");
  EXPECT_TRUE(search()->codeLabel()->isVisible());
  EXPECT_EQ(search()->codeLabel()->text(), "600100");
  EXPECT_EQ(text(page_, "enquiryPrincipalUnit"), "万 CNY");
  // The unit is ten thousand, so 100 stands for 1,000,000, the smallest notional the enquiry
  // accepts.
  EXPECT_EQ(field("enquiryPrincipal")->text(), "100");
  EXPECT_EQ(logic_->state().stockInfo->id, 11);

  // A Hong Kong stock handed in by the trade screen.
  logic_->clickStock(QStringLiteral("00700_103"));
  EXPECT_EQ(search()->lineEdit()->text(), "云帆控股");
  EXPECT_EQ(text(page_, "enquiryPrincipalUnit"), "万 HKD");
  // A stock the list lacks changes nothing.
  logic_->clickStock(QStringLiteral("999999_101"));
  // Id 12 is the Hong Kong stock of the step before: an unknown inner code leaves the last pick
  // standing and does not clear it.
  EXPECT_EQ(logic_->state().stockInfo->id, 12);
}

TEST_F(OptionEnquiryTest, AnEditedUnderlyingIsNoLongerPickedAndNothingIsSent) {
  fillValid();
  QLineEdit* edit = search()->lineEdit();
  QTest::mouseClick(edit, Qt::LeftButton);
  // One deleted character is enough, as the text no longer names the picked stock.
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_FALSE(search()->codeLabel()->isVisible());
  // Structure, period and notional are still valid from fillValid, so the missing stock is the
  // sole reason for the refusal.
  EXPECT_EQ(submitToast(), "请选择股票");
  EXPECT_FALSE(overlay_->isLoadingShown());
  // Picking again makes the form whole.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  // Together with the select-all before it this empties the field; otherwise pickStock would type
  // the code onto the rest of the old name.
  QTest::keyClick(edit, Qt::Key_Backspace);
  pickStock(QStringLiteral("600100"));
  EXPECT_TRUE(logic_->state().stockInfo != nullptr);
}

TEST_F(OptionEnquiryTest, AtMostThreeTicksOfAKindTheCustomTickCounting) {
  tapChoice(OptionEnquiryState::kStructure, 0);
  tapChoice(OptionEnquiryState::kStructure, 1);
  tapCustom(OptionEnquiryState::kStructure);
  // Choices 0 and 1 and the custom tick already make three, so this tap must be ignored.
  tapChoice(OptionEnquiryState::kStructure, 2);
  EXPECT_FALSE(ticked(OptionEnquiryState::kStructure, 2)) << "a fourth tick does nothing";
  // Tapping a ticked choice clears it. The count falls from three to two, and choice 2 can then be
  // ticked.
  tapChoice(OptionEnquiryState::kStructure, 1);
  EXPECT_FALSE(ticked(OptionEnquiryState::kStructure, 1));
  tapChoice(OptionEnquiryState::kStructure, 2);
  EXPECT_TRUE(ticked(OptionEnquiryState::kStructure, 2));
  // The periods count apart.
  tapChoice(OptionEnquiryState::kPeriod, 5);
  EXPECT_TRUE(ticked(OptionEnquiryState::kPeriod, 5));
  // Three ticks give only two parts, because the custom tick adds nothing while its field is
  // empty.
  EXPECT_EQ(logic_->state().selectedText(OptionEnquiryState::kStructure), "8080/90%");
  type(field("enquiryCustomStruct"), QStringLiteral("115"));
  // The field holds the bare number and the percent sign is added when the parts are joined with
  // slashes.
  EXPECT_EQ(logic_->state().selectedText(OptionEnquiryState::kStructure), "8080/90%/115%");
  EXPECT_EQ(logic_->state().selectedText(OptionEnquiryState::kPeriod), "12M");
}

TEST_F(OptionEnquiryTest, TheNotionalIsGroupedAsItIsTyped) {
  QLineEdit* principal = field("enquiryPrincipal");
  QTest::mouseClick(principal, Qt::LeftButton);
  QStringList shown;
  for (const char* key : {"1", "0", "0", "0", "0"}) {
    // One key at a time, since the text is rewritten after each: the fifth key turns 1,000 into
    // 1,0000, which has to become 10,000 with the cursor still at the end.
    QTest::keyClicks(principal, QString::fromLatin1(key));
    shown << principal->text();
  }
  EXPECT_EQ(shown, (QStringList{"1", "10", "100", "1,000", "10,000"}));
  // Letters are refused; the custom fields keep their lengths.
  QTest::keyClicks(principal, QStringLiteral("x"));
  EXPECT_EQ(principal->text(), "10,000");
  type(field("enquiryCustomStruct"), QStringLiteral("12345"));
  // The lengths only limit the digits, three here and two for the period. A value such as 121 or
  // 25 can still be typed, so the ranges are checked on submit.
  EXPECT_EQ(field("enquiryCustomStruct")->text(), "123");
  type(field("enquiryCustomPeriod"), QStringLiteral("123"));
  EXPECT_EQ(field("enquiryCustomPeriod")->text(), "12");
}

TEST_F(OptionEnquiryTest, TheChecksRunInOrder) {
  // Nothing at all is filled in yet, and the stock is what gets reported, so its check comes
  // first.
  EXPECT_EQ(submitToast(), "请选择股票");
  pickStock(QStringLiteral("600100"));
  // 105 is no multiple of 10, 99 is below 100 and the empty text counts as 0. 1000 passes, which
  // shows as the next check's message, the missing structure.
  const struct {
    const char* principal;
    QString message;
  } notional[] = {{"105", QStringLiteral("请输入大于100万且为10万倍数的数值")},
                  {"99", QStringLiteral("请输入大于100万且为10万倍数的数值")},
                  {"", QStringLiteral("请输入大于100万且为10万倍数的数值")},
                  {"1000", QStringLiteral("请选择结构")}};
  for (const auto& c : notional) {
    type(field("enquiryPrincipal"), QString::fromLatin1(c.principal));
    EXPECT_EQ(submitToast(), c.message) << c.principal;
  }
  // The custom tick alone with an empty field leaves no structure text.
  tapCustom(OptionEnquiryState::kStructure);
  EXPECT_EQ(submitToast(), "请选择结构");
  tapChoice(OptionEnquiryState::kStructure, 4);
  // The ticked 100% makes the structure text non-empty, so the check moves on to the custom tick
  // whose field is blank.
  EXPECT_EQ(submitToast(), "输入的结构不能为空");
  // The values just outside both ends of 80 to 120. The bound 120 itself is accepted below, where
  // the complaint passes on to the period.
  for (const char* refused : {"79", "121"}) {
    type(field("enquiryCustomStruct"), QString::fromLatin1(refused));
    EXPECT_EQ(submitToast(), "结构范围在80%-120%之间") << refused;
  }
  type(field("enquiryCustomStruct"), QStringLiteral("120"));
  EXPECT_EQ(submitToast(), "请选择期限");
  tapChoice(OptionEnquiryState::kPeriod, 5);
  tapCustom(OptionEnquiryState::kPeriod);
  EXPECT_EQ(submitToast(), "输入的期限不能为空");
  // The values just outside both ends of 1 to 24.
  for (const char* refused : {"0", "25"}) {
    type(field("enquiryCustomPeriod"), QString::fromLatin1(refused));
    EXPECT_EQ(submitToast(), "仅能填写1-24的整数！") << refused;
  }
  // 100 repeats the ticked 100% and 12 repeats the ticked 12M, so both are duplicates at once and
  // the structure is named first. Changing it to 80 leaves the period's duplicate to be reported.
  type(field("enquiryCustomStruct"), QStringLiteral("100"));
  type(field("enquiryCustomPeriod"), QStringLiteral("12"));
  EXPECT_EQ(submitToast(), "输入的结构重复!");
  type(field("enquiryCustomStruct"), QStringLiteral("80"));
  EXPECT_EQ(submitToast(), "输入的期限重复!");
}

TEST_F(OptionEnquiryTest, EnterPicksTheFirstHitOnlyInTheUnderlying) {
  QLineEdit* edit = search()->lineEdit();
  QTest::mouseClick(edit, Qt::LeftButton);
  // Part of the code is enough for a hit: 700 finds 00700.
  QTest::keyClicks(edit, QStringLiteral("700"));
  ASSERT_FALSE(logic_->state().searchResults.isEmpty());
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // Enter arrives over the event bus and not at the edit, so the field that holds the focus
  // decides whether it picks anything.
  eventbus().fire(EventKeyBoard::copyOf(enter));
  ASSERT_TRUE(testing_support::waitUntil([&] { return logic_->state().stockInfo != nullptr; }));
  EXPECT_EQ(logic_->state().stockInfo->code, "00700");

  // In the notional field Enter does nothing.
  logic_->reset();
  // Cleared by hand so that a null stock at the end can only mean that Enter picked nothing.
  logic_->state().stockInfo.reset();
  QTest::mouseClick(field("enquiryPrincipal"), Qt::LeftButton);
  eventbus().fire(EventKeyBoard::copyOf(enter));
  // There is no event to wait for when nothing should happen, so a wrong pick gets 30 ms to show
  // itself.
  testing_support::spin(30);
  EXPECT_EQ(logic_->state().stockInfo, nullptr);
}

TEST_F(OptionEnquiryTest, ResetEmptiesTheFormAndReEnquiryFollowsTheRow) {
  fillValid();
  click(page_, QStringLiteral("enquiryExerciseDate"));
  pick(1);
  EXPECT_EQ(child<OptionDropButton>(page_, QStringLiteral("enquiryExerciseDate"))->shownText(), "T+1");
  click(page_, QStringLiteral("enquiryReset"));
  EXPECT_EQ(search()->lineEdit()->text(), "");
  // Reset leaves the notional blank; the 100 comes only with a picked stock.
  EXPECT_EQ(field("enquiryPrincipal")->text(), "");
  EXPECT_EQ(text(page_, "enquiryPrincipalUnit"), "万 CNY");
  EXPECT_EQ(child<OptionDropButton>(page_, QStringLiteral("enquiryExerciseDate"))->shownText(), "T+5");
  EXPECT_FALSE(ticked(OptionEnquiryState::kStructure, 4));

  EnquiryList row;
  row.stockName = QStringLiteral("云帆控股");
  row.stockCode = QStringLiteral("00700");
  row.innerCode = QStringLiteral("00700_103");
  // Each list mixes a preset with a value of its own: 8080 ticks choice 0 and 1M ticks period 1,
  // while 115% and 18M go to the custom fields without their sign and letter.
  row.structs = QStringLiteral("8080/115%");
  row.timeLimit = QStringLiteral("1M/18M");
  row.exerciseDate = QStringLiteral("T+1");
  row.principal = QStringLiteral("2000");
  row.remark = QStringLiteral("尽快");
  logic_->reEnquiry(row);
  EXPECT_EQ(search()->lineEdit()->text(), "云帆控股");
  EXPECT_EQ(field("enquiryPrincipal")->text(), "2,000");
  EXPECT_EQ(field("enquiryCustomStruct")->text(), "115");
  EXPECT_EQ(field("enquiryCustomPeriod")->text(), "18");
  EXPECT_EQ(field("enquiryRemark")->text(), "尽快");
  EXPECT_TRUE(ticked(OptionEnquiryState::kStructure, 0));
  EXPECT_TRUE(ticked(OptionEnquiryState::kPeriod, 1));
  EXPECT_EQ(child<OptionDropButton>(page_, QStringLiteral("enquiryExerciseDate"))->shownText(), "T+1");
  EXPECT_EQ(text(page_, "enquiryPrincipalUnit"), "万 HKD");
}

TEST_F(OptionEnquiryTest, TheFormHoldsTheFocusWhileAFieldDoesAndNotOnceItIsGone) {
  const platform::FocusNode& form = logic_->state().formFocusNode;
  // A field that is no part of the form, so that a click on it takes the focus away from all the
  // form's fields.
  auto* outside = new QLineEdit(&window_);
  outside->show();
  QTest::mouseClick(field("enquiryRemark"), Qt::LeftButton);
  EXPECT_TRUE(form.hasFocus());
  QTest::mouseClick(outside, Qt::LeftButton);
  EXPECT_FALSE(form.hasFocus());
  QTest::mouseClick(field("enquiryPrincipal"), Qt::LeftButton);
  EXPECT_TRUE(form.hasFocus());
  // The controller outlives the form; the form's focus does not.
  delete page_;
  page_ = nullptr;
  EXPECT_FALSE(form.hasFocus());
}

TEST_F(OptionEnquiryTest, ARebuiltFormKeepsItsEntries) {
  pickStock(QStringLiteral("600100"));
  delete page_;
  page_ = new OptionEnquiryPage(&window_);
  page_->show();
  // The new page was given nothing, so the name can only come from the state that the logic kept.
  EXPECT_EQ(search()->lineEdit()->text(), "港湾银行");
  EXPECT_EQ(&platform::Get::find<OptionEnquiryLogic>(), logic_);
}

TEST_F(OptionEnquiryTest, TheUnderlyingsLabelFollowsALanguageSwitch) {
  auto* label = child<QLabel>(search(), QStringLiteral("searchCodeLabel"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("标的"));
  useLocale(QStringLiteral("en_US"));
  // Delivers the pending LanguageChange events at once, so the label has been retranslated before
  // it is read.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  EXPECT_EQ(label->text(), QStringLiteral("Subject"));
}

}  // namespace
