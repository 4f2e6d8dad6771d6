// The financing dialogs against the sandbox, driven by clicks offscreen:
// each opening starts afresh (no pick, no tick, the contract's own expiry
// way), a ratio's lines are looked up anew for every pick, and a dialog
// closed by its icon sends nothing.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "dialog/finance/finance_ahead_over/finance_ahead_over_page.h"
#include "dialog/finance/finance_contract_change/contract_change_page.h"
#include "dialog/finance/finance_contract_change/my_port_change.h"
#include "dialog/finance/finance_expire_way/expire_radio_button.h"
#include "dialog/finance/finance_expire_way/finance_expire_way_page.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "support/sandbox_api_fixture.h"
#include "utils/translation/messages.h"
#include "widgets/finance_apply_backups.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/td_dialog_layer.h"

namespace {

using api_testing::Json;
using testing_support::waitUntil;

// These paths serve as keys, both for replacing a sandbox reply and for counting the requests that
// reached it.
const QString kConfig = QStringLiteral("FinanceAppAPI/userApplyRecord/recordPullList");
const QString kRenewal = QStringLiteral("FinanceAppAPI/userApplyRecord/renewalLevelRecord");
const QString kChange = QStringLiteral("FinanceAppAPI/userApplyRecord/changeContractRate");

// Builds an effective contract whose renewalType is the expiry way the dialogs should show. Its
// ratio 1:3 is not among those the stubbed reply below offers, so a shown 1:2 or 1:9 can only come
// from a pick.
RespFinanceRecord contract(int renewalType) {
  RespFinanceRecord r;
  r.id = 7002;
  r.leverRate = QStringLiteral("1:3");
  r.statusVal = QStringLiteral("effect");
  r.renewalType = renewalType;
  return r;
}

class FinanceDialogsTest : public api_testing::SignedInSandboxTest {
 protected:
  void SetUp() override {
    SignedInSandboxTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check the
    // set-up would go on with a half-prepared fixture.
    if (HasFatalFailure()) return;
    Messages::install();
    // The tests compare Chinese labels such as 请选择, so the locale must be fixed before a dialog is
    // built.
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    window_.resize(1000, 700);
    window_.show();
  }
  // The popup manager is a singleton that outlives the test, so a list left open by a failed
  // assertion would still be there for the next one. The popup and all open dialogs are closed
  // before the base class tears down the rest.
  void TearDown() override {
    PopToastManager::instance().dissmiss();
    overlay_->closeDialogs(overlay_->dialogCount());
    SignedInSandboxTest::TearDown();
  }

  // Reads the counter in the sandbox's entry for the path. An entry that is no object, or has no
  // counter, counts as 0, which is how the tests express that nothing was sent.
  int count(const QString& path) {
    const Json entry = lastRequest(path);
    return entry.is_object() ? entry.value("count", 0) : 0;
  }

  // Gives null when the topmost dialog is of another type, so callers assert on the result before
  // using it.
  template <class T>
  T* top() {
    return qobject_cast<T*>(overlay_->topDialog());
  }

  // Needs the ratio list to be open already. visualItemRect is in viewport coordinates, which is
  // why the click goes to the viewport and not to the list. ASSERT macros only leave this helper,
  // so the caller wraps it in ASSERT_NO_FATAL_FAILURE to stop the test too.
  void pickRatio(int index) {
    ASSERT_TRUE(PopToastManager::instance().isShown());
    auto* list = PopToastManager::instance().layer()->findChild<MyPortChange*>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
  }
};

TEST_F(FinanceDialogsTest, ARatiosLinesAreFoundAfreshAndAReopenedChangeStartsEmpty) {
  // The house lists a ratio that has no lines.
  fault(kConfig, Json{{"code", "0"},
                      {"data", Json{{"effectMonthList", Json::array()},
                                {"levelRateList", Json::array({Json{{"ID", "1"}, {"Content", "1:2"}}, Json{{"ID", "9"}, {"Content", "1:9"}}})},
                                {"warnLineList", Json::array({Json{{"ID", "1:2"}, {"Content", "130%"}}})},
                                {"closeLineList", Json::array({Json{{"ID", "1:2"}, {"Content", "115%"}}})}}}});
  // The replaced reply has to be in place by now, since opening the dialog is what loads the
  // ratios.
  TdDialogLayer::open(new ContractChangePage(contract(1)), false);
  auto* page = top<ContractChangePage>();
  ASSERT_NE(page, nullptr);
  // The ratios arrive asynchronously; a list opened earlier could lack the rows picked below.
  ASSERT_TRUE(waitUntil([&] { return page->logic()->state().levelRateList.size() == 2; }, 15000));
  EXPECT_EQ(page->ratioText()->text(), QStringLiteral("请选择"));
  EXPECT_EQ(page->warnLine()->text(), QStringLiteral("--"));

  // Nothing picked: "提交" opens no confirmation.
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  // The one dialog counted is the change dialog itself.
  EXPECT_EQ(overlay_->dialogCount(), 1);

  // The order matters. 1:9 has no entry in either line list, so it must show -- instead of keeping
  // 130% and 115% from the pick before, and the return to 1:2 must find both values again.
  const struct {
    int row;
    const char* ratio;
    const char* warn;
    const char* close;
  } picks[] = {{0, "1:2", "130%", "115%"}, {1, "1:9", "--", "--"}, {0, "1:2", "130%", "115%"}};
  for (const auto& p : picks) {
    SCOPED_TRACE(p.ratio);
    QTest::mouseClick(page->ratioBox(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pickRatio(p.row));
    ASSERT_TRUE(waitUntil([&] { return page->ratioText()->text() == QString::fromLatin1(p.ratio); }, 5000));
    EXPECT_EQ(page->warnLine()->text(), QString::fromLatin1(p.warn));
    EXPECT_EQ(page->closeLine()->text(), QString::fromLatin1(p.close));
    EXPECT_FALSE(PopToastManager::instance().isShown());
  }

  // The confirmation's close icon sends nothing and keeps the pick.
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  // The confirmation now lies on top of the change dialog, which stays open beneath it, so page
  // can still be used after the confirmation closes.
  auto* confirmation = top<FinanceApplyBackups>();
  ASSERT_NE(confirmation, nullptr);
  QTest::mouseClick(confirmation->closeButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 1; }, 5000));
  EXPECT_EQ(count(kChange), 0);
  EXPECT_EQ(page->ratioText()->text(), QStringLiteral("1:2"));

  // Closed by its icon and opened again: no pick is left over.
  QTest::mouseClick(page->closeButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
  // The logic object must leave the registry with its dialog; if it stayed registered, the next
  // opening could find the old pick in it.
  EXPECT_FALSE(platform::Get::isRegistered<ContractChangeLogic>());
  TdDialogLayer::open(new ContractChangePage(contract(1)), false);
  auto* again = top<ContractChangePage>();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->logic()->state().ratioStr.isEmpty());
  EXPECT_EQ(again->ratioText()->text(), QStringLiteral("请选择"));
  EXPECT_EQ(again->closeLine()->text(), QStringLiteral("--"));
  EXPECT_EQ(count(kChange), 0);
}

TEST_F(FinanceDialogsTest, EachOpeningShowsTheContractsOwnExpiryWay) {
  // Way 1 marks the first tile and way 2 the second, while way 3 has no tile marked.
  const struct {
    int way;
    bool first, second;
  } cases[] = {{1, true, false}, {2, false, true}, {3, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    TdDialogLayer::open(new FinanceExpireWayPage({}, contract(c.way)), false);
    auto* page = top<FinanceExpireWayPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ways()->tile(1)->isChosen(), c.first);
    EXPECT_EQ(page->ways()->tile(2)->isChosen(), c.second);
    // A pick, then the close icon: nothing is sent, and the pick goes with
    // the dialog.
    QTest::mouseClick(page->ways()->tile(c.way == 2 ? 1 : 2), Qt::LeftButton);
    // A partIndex of -1 means no pick has been made. The click goes to a tile that is not marked,
    // tile 1 for way 2 and tile 2 otherwise, because tapping the marked one would leave -1.
    EXPECT_NE(page->logic()->state().partIndex, -1);
    QTest::mouseClick(page->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
    EXPECT_FALSE(platform::Get::isRegistered<FinanceExpireWayLogic>());
  }
  // Checked after the loop, so it covers all three openings and closings.
  EXPECT_EQ(count(kRenewal), 0);

  // Tapping the way already shown changes nothing.
  TdDialogLayer::open(new FinanceExpireWayPage({}, contract(1)), false);
  auto* page = top<FinanceExpireWayPage>();
  ASSERT_NE(page, nullptr);
  QTest::mouseClick(page->ways()->tile(1), Qt::LeftButton);
  // The tile shows the contract's own way, but that does not count as a pick, so the state keeps
  // its initial -1.
  EXPECT_EQ(page->logic()->state().partIndex, -1);
}

TEST_F(FinanceDialogsTest, TheSigningDialogStartsUntickedAtEveryOpening) {
  TdDialogLayer::open(new FinanceAheadOverPage(7002), false);
  auto* page = top<FinanceAheadOverPage>();
  ASSERT_NE(page, nullptr);
  QTest::mouseClick(page->readBox(), Qt::LeftButton);
  QTest::mouseClick(page->withdrawBox(), Qt::LeftButton);
  // Both ticks must have reached the logic's state first; otherwise the unticked boxes after
  // reopening would prove nothing.
  EXPECT_TRUE(page->logic()->state().isRead);
  EXPECT_TRUE(page->logic()->state().isWithdraw);
  // A tap beside it does not close it; its close icon does.
  QTest::mouseClick(window_.childAt(3, 3), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(overlay_->dialogCount(), 1);
  QTest::mouseClick(page->closeButton(), Qt::LeftButton);
  // Closing is waited for, so that the next top() cannot return the old dialog.
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));

  TdDialogLayer::open(new FinanceAheadOverPage(7002), false);
  auto* again = top<FinanceAheadOverPage>();
  ASSERT_NE(again, nullptr);
  // The boxes and the state are checked separately, as a fresh widget could still sit on a logic
  // object that kept the old tick.
  EXPECT_FALSE(again->readBox()->isChecked());
  EXPECT_FALSE(again->withdrawBox()->isChecked());
  EXPECT_FALSE(again->logic()->state().isRead);
}

}  // namespace
