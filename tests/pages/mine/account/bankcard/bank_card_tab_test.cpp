// The bank-card tab: the operation bar follows the number of cards and the
// user's organisation type; the list is the server's whole answer (an empty
// one empties the tab, a slow earlier one is dropped); the actions run their
// guards in order and open the dialog that fits the user; a saved or removed
// card reloads the list and selects its first card.
#include <gtest/gtest.h>

#include "bank_card_fixture.h"
#include "utils/eventbus/event_pop_select_result.h"

namespace {

using namespace bank_card_testing;
using sandbox_test::Json;

// The bar is built alone here, with no controller, user row or sandbox, so its buttons can depend
// only on the two numbers passed in.
TEST(MyCardOperatePage, ButtonsFollowTheCardsAndTheOrganisationType) {
  struct Case {
    int cards;
    int organ;
    bool add, modify, check, remove, hint;
  };
  // With types 0, 2 and -1 adding is always open, viewing and modifying need one card, and
  // removing needs two. Type 1 can only view, and only when there is a card. The hint shows just
  // for a single card that would otherwise be removable, so type 1 with three cards has none.
  const Case cases[] = {
      {0, 0, true, false, false, false, false},  {1, 0, true, true, true, false, true},
      {2, 0, true, true, true, true, false},     {0, 1, false, false, false, false, false},
      {3, 1, false, false, true, false, false},  {2, 2, true, true, true, true, false},
      {1, -1, true, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cards << " cards, organisation type " << c.organ);
    int presses = 0;
    // One counter serves all five callbacks, because the test asks how many presses got through
    // and not which.
    const auto count = [&] { ++presses; };
    MyCardOperatePage bar(c.cards, c.organ, count, count, count, count, count);
    bar.resize(700, MyCardOperatePage::kHeight);
    bar.show();
    EXPECT_EQ(bar.addButton()->isEnabled(), c.add);
    EXPECT_EQ(bar.modifyButton()->isEnabled(), c.modify);
    EXPECT_EQ(bar.checkButton()->isEnabled(), c.check);
    EXPECT_EQ(bar.deleteButton()->isEnabled(), c.remove);
    EXPECT_EQ(!bar.hint()->text().isEmpty(), c.hint);
    // A disabled button takes no press.
    for (YouButtonPage* button : {bar.addButton(), bar.modifyButton(), bar.checkButton(), bar.deleteButton()})
      QTest::mouseClick(button, Qt::LeftButton);
    // Each enabled button adds one press: one card with type 0 gives 1 + 1 + 1 + 0 = 3. The
    // refresh button is not pressed, so it plays no part in the sum.
    EXPECT_EQ(presses, int(c.add) + int(c.modify) + int(c.check) + int(c.remove));
  }
}

TEST_F(BankCardTest, TheListSelectsItsFirstCardAndARowClickSelectsThatCard) {
  ASSERT_NO_FATAL_FAILURE(storeUser());
  // The generated ids start at 7001, so row 0 is 7001 and row 2 is 7003.
  ASSERT_NO_FATAL_FAILURE(openTab(cards(3)));
  ASSERT_EQ(state().cardList.size(), 3);
  EXPECT_EQ(shape(lastRequest(kListPath)["json"]), api_testing::withEnvelope("type:text"));
  EXPECT_EQ(lastRequest(kListPath)["json"]["type"], "1");
  EXPECT_EQ(tab_->cardTable()->list()->model()->rowCount(), 3);
  EXPECT_EQ(state().selectCard->id, 7001);
  clickRow(2);
  EXPECT_EQ(state().selectIndex, 2);
  EXPECT_EQ(state().selectCard->id, 7003);
  EXPECT_EQ(tab_->cardTable()->selectIndex(), 2);
  EXPECT_TRUE(bar()->deleteButton()->isEnabled());

  // A saved or removed card reloads the list, which selects its first card.
  ASSERT_NO_FATAL_FAILURE(fault(kListPath, ok(cards(2))));
  // Index 2 is still selected at this point and would lie outside a list of two, so the reload has
  // to reset the selection along with the rows. The prepared answer must be in place before the
  // event fires.
  eventPopBus().fire(EventBankCardResult{true});
  ASSERT_TRUE(waitUntil([&] { return state().cardList.size() == 2; }, 10000));
  EXPECT_EQ(state().selectIndex, 0);
  EXPECT_EQ(state().selectCard->id, 7001);
}

TEST_F(BankCardTest, AnEmptyAnswerEmptiesTheTab) {
  ASSERT_NO_FATAL_FAILURE(storeUser());
  ASSERT_NO_FATAL_FAILURE(openTab(cards(2)));
  ASSERT_EQ(state().cardList.size(), 2);
  ASSERT_NO_FATAL_FAILURE(fault(kListPath, ok(Json::array())));
  press(bar()->refreshButton());
  ASSERT_TRUE(answered());
  // A card removed elsewhere must not stay selectable.
  EXPECT_TRUE(state().cardList.isEmpty());
  // The pointer must be cleared with the rows, or an action could still work on a card that is no
  // longer listed.
  EXPECT_EQ(state().selectCard, nullptr);
  EXPECT_EQ(tab_->cardTable()->list()->model()->rowCount(), 0);
  EXPECT_FALSE(bar()->modifyButton()->isEnabled());
  EXPECT_FALSE(bar()->checkButton()->isEnabled());
  // The modify button is disabled now and would swallow a click, so the action is called directly
  // to reach its own guard.
  logic().modifyCard();
  EXPECT_TRUE(toasted(QStringLiteral("您还没有添加银行卡")));
}

TEST_F(BankCardTest, AFailedListKeepsTheRowsAndShowsTheMessage) {
  ASSERT_NO_FATAL_FAILURE(storeUser());
  ASSERT_NO_FATAL_FAILURE(openTab(cards(2)));
  // Row 1 is chosen on purpose: a reload that fell back to the first card would show as index 0
  // below.
  clickRow(1);
  ASSERT_NO_FATAL_FAILURE(fault(kListPath, Json{{"code", "1"}, {"msg", "系统繁忙"}}));
  press(bar()->refreshButton());
  // Waiting for the toast also makes sure the failed answer has arrived before the rows are
  // checked.
  EXPECT_TRUE(toasted(QStringLiteral("系统繁忙")));
  EXPECT_EQ(state().cardList.size(), 2);
  EXPECT_EQ(state().selectIndex, 1);
}

TEST_F(BankCardTest, OnlyTheLatestListIsTaken) {
  ASSERT_NO_FATAL_FAILURE(storeUser());
  ASSERT_NO_FATAL_FAILURE(openTab());
  ASSERT_EQ(state().cardList.size(), 1) << "the sandbox seeds one card";
  const int seeded = state().cardList.first()->id;
  // The first reload answers late with three cards; the second at once.
  ASSERT_NO_FATAL_FAILURE(fault(kListPath, Json{{"delayMs", 1500}, {"code", "0"}, {"msg", "ok"}, {"data", cards(3)}}));
  press(bar()->refreshButton());
  // The first count is the tab's opening list, the second the delayed reload. Pressing again
  // before the sandbox has that reload could hand the delayed answer to the wrong request.
  ASSERT_TRUE(waitUntil([&] { return requestCount(kListPath) >= 2; }, 5000));
  press(bar()->refreshButton());
  ASSERT_TRUE(answered());
  // Three cards here would mean that the delayed answer had replaced the newer one.
  ASSERT_EQ(state().cardList.size(), 1);
  EXPECT_EQ(state().cardList.first()->id, seeded);
  EXPECT_EQ(state().selectCard->id, seeded);
}

class BankCardGuardTest : public BankCardTest {
 protected:
  // Add, modify and remove each end with `toast` and open nothing; view
  // opens the personal view when `viewOpens`, else it ends with "您还没有开户".
  void expectGuards(const UserRow& row, const QString& toast, bool viewOpens) {
    ASSERT_NO_FATAL_FAILURE(storeUser(row));
    ASSERT_NO_FATAL_FAILURE(openTab(cards(2)));
    // The actions are called on the controller, past the bar, so a refusal comes from their guards
    // and not from a disabled button.
    for (auto action : {&MyBankCardLogic::addCard, &MyBankCardLogic::modifyCard, &MyBankCardLogic::deleteCard}) {
      // Cleared for each action, since an earlier action's identical toast would otherwise satisfy
      // the check.
      toasts_.clear();
      (logic().*action)();
      EXPECT_TRUE(toasted(toast));
      EXPECT_EQ(overlay_->dialogCount(), 0);
    }
    toasts_.clear();
    press(bar()->checkButton());
    // There is no wait here: the view has to be open by the time the click returns.
    EXPECT_EQ(top<CardCheckPopPage>() != nullptr, viewOpens);
    if (!viewOpens) {
      EXPECT_TRUE(toasted(QStringLiteral("您还没有开户")));
    }
  }
};

TEST_F(BankCardGuardTest, AFrozenAccountMayOnlyLook) {
  expectGuards(frozenRow(), QStringLiteral("当前状态不能操作此功能！"), true);
}

TEST_F(BankCardGuardTest, AUserWithoutAStockAccountMayDoNothing) {
  expectGuards(rowWithoutStockAccount(), QStringLiteral("您还没有开户"), false);
}

TEST_F(BankCardTest, ASingleCardCannotBeRemoved) {
  ASSERT_NO_FATAL_FAILURE(storeUser());
  ASSERT_NO_FATAL_FAILURE(openTab(cards(1)));
  EXPECT_EQ(bar()->hint()->text(), QStringLiteral("*仅有一张银行卡时,不可删除"));
  // With one card the delete button is disabled, so only a direct call shows that the action
  // itself refuses too.
  logic().deleteCard();
  EXPECT_TRUE(toasted(QStringLiteral("该银行卡不可删除")));
  EXPECT_EQ(overlay_->dialogCount(), 0);
}

TEST_F(BankCardTest, AUserRowWithoutNameOrMailStillLetsTheUserAct) {
  // Both columns are set to NULL after the row is saved. They must read as empty strings and must
  // not make the user look like one without a stock account.
  ASSERT_NO_FATAL_FAILURE(storeUser(rowWithout({QStringLiteral("realName"), QStringLiteral("mail")})));
  ASSERT_NO_FATAL_FAILURE(openTab(cards(2)));
  EXPECT_TRUE(state().isStockEnable);
  EXPECT_EQ(state().realName, QString());
  EXPECT_EQ(state().email, QString());
  press(bar()->addButton());
  EXPECT_NE(waitForDialog<MyCardPopPage>(), nullptr);
  EXPECT_FALSE(toasts_.contains(QStringLiteral("您还没有开户")));
}

class BankCardDialogChoiceTest : public BankCardTest {
 protected:
  // Edit is the dialog that adding and modifying share, told apart by isModify and the title; View
  // is the read-only one.
  template <class Edit, class View>
  void expectDialogs(int organ) {
    ASSERT_NO_FATAL_FAILURE(storeUser(organRow(organ)));
    ASSERT_NO_FATAL_FAILURE(openTab(cards(2)));
    press(bar()->addButton());
    Edit* added = waitForDialog<Edit>();
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(state().isModify);
    EXPECT_EQ(added->head()->title(), QStringLiteral("添加银行卡"));
    press(added->head()->closeButton());
    // The first dialog must be gone before the next press, or the wait for the modify dialog could
    // find the old one, which has the same type.
    ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
    press(bar()->modifyButton());
    Edit* modified = waitForDialog<Edit>();
    ASSERT_NE(modified, nullptr);
    EXPECT_TRUE(state().isModify);
    EXPECT_EQ(modified->head()->title(), QStringLiteral("修改银行卡"));
    press(modified->head()->closeButton());
    ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
    press(bar()->checkButton());
    EXPECT_NE(top<View>(), nullptr);
  }
};

TEST_F(BankCardDialogChoiceTest, APersonalUserGetsThePersonalDialogs) {
  expectDialogs<MyCardPopPage, CardCheckPopPage>(0);
}

TEST_F(BankCardDialogChoiceTest, AnyOtherOrganisationTypeGetsTheInstitutionalDialogs) {
  expectDialogs<MyCardOrganPopPage, CardCheckOrganPage>(2);
}

TEST_F(BankCardDialogChoiceTest, ANegativeOrganisationTypeIsAnInstitutionToo) {
  // A choice made by testing for a type above 0 would give -1 the personal dialogs.
  expectDialogs<MyCardOrganPopPage, CardCheckOrganPage>(-1);
}

// Two cards would let the other types remove one, so the disabled buttons here come from the type
// alone.
TEST_F(BankCardTest, AViewOnlyInstitutionMayOnlyLook) {
  ASSERT_NO_FATAL_FAILURE(storeUser(organRow(1)));
  ASSERT_NO_FATAL_FAILURE(openTab(cards(2)));
  EXPECT_FALSE(bar()->addButton()->isEnabled());
  EXPECT_FALSE(bar()->modifyButton()->isEnabled());
  EXPECT_FALSE(bar()->deleteButton()->isEnabled());
  press(bar()->checkButton());
  EXPECT_NE(top<CardCheckOrganPage>(), nullptr);
}

}  // namespace
