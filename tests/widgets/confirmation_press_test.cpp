// Every confirmation that follows a press, opened as the terminal opens it:
// a press on its confirm button in its first 300 ms after the press that
// opened it (the second half of a double click) confirms nothing; a press
// after that confirms once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "common/color/fixed_colors.h"
#include "dialog/trade/trade_algorithm/trade_algorithm_over.h"
#include "dialog/trade/trade_algorithm/trade_algorithm_over_and_revoke.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "pages/trade/algo/view/algo_order.h"
#include "platform/overlay.h"
#include "support/timed_presses.h"
#include "utils/translation/installed_messages.h"
#include "widgets/common_dialog.h"
#include "widgets/custom_you_dialog.h"
#include "widgets/finance_apply_backups.h"
#include "widgets/finance_over_apply.h"
#include "widgets/fx_penalty_confirm.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/trade_confirm_buy_sell.h"
#include "widgets/trade_dialog.h"
#include "widgets/widget_test_support.h"

namespace {

using Confirm = std::function<void()>;

// One row of the table that the first test walks. The name goes into the failure trace, open
// receives the counting action and brings the dialog up, and confirmButton says which button to
// press.
struct Confirmation {
  const char* name;
  // Opens the dialog as the terminal does, `confirm` as its action.
  std::function<void(Confirm)> open;
  // Matched against objectName by findChild, so the spelling has to be exact; a name that finds
  // nothing stops the test at its null check.
  const char* confirmButton;
};

// For dialogs that are constructed directly instead of through an open function of their own. The
// barrier stays closed to clicks unless the caller asks otherwise.
void onOverlay(QWidget* dialog, bool barrierDismissible = false) { TdDialogLayer::open(dialog, barrierDismissible); }

AlgoDialogModel twap() {
  AlgoDialogModel model;
  model.algoType = AlgoTool::kTwap;
  model.algoName = QStringLiteral("TWAP");
  model.stockName = QStringLiteral("港湾银行");
  model.stockCode = QStringLiteral("600001");
  model.priceText = QStringLiteral("12.50");
  return model;
}

const Confirmation kConfirmations[] = {
    {"buy or sell", [](Confirm c) { TradeConfirm::open(TradeOrderModel{}, TradeConfirm::sideText(true), TdFixedColors::rise(), c); },
     "dialogConfirm"},
    {"algorithmic order", [](Confirm c) { AlgoOrderDialog::open(twap(), TdFixedColors::rise(), c); }, "dialogConfirm"},
    {"close-all and cancel", [](Confirm c) { TradeDialog::open(QStringLiteral("平仓"), QStringLiteral("?"), c); },
     "tradeDialogConfirm"},
    {"option premium and revoke", [](Confirm c) { CustomYouDialog::open(QStringLiteral("?"), [] {}, c); },
     "dialogConfirm"},
    {"account closing", [](Confirm c) { CommonDialog::open(QStringLiteral("账户注销"), QStringLiteral("?"), c); },
     "dialogConfirm"},
    {"algorithmic stop", [](Confirm c) { onOverlay(new TradeAlgorithmOver(c)); }, "dialogConfirm"},
    {"algorithmic stop and cancel", [](Confirm c) { onOverlay(new TradeOverAndRevocation(c)); }, "dialogConfirm"},
    {"financing change", [](Confirm c) { onOverlay(new FinanceApplyBackups(c)); }, "financeApplyBackupsConfirm"},
    {"early termination",
     [](Confirm c) {
       // The trailing true sets barrierDismissible; the other rows that use onOverlay leave it
       // false.
       onOverlay(new FinanceOverApply(c, QStringLiteral("1.00"), QStringLiteral("2.00"), QStringLiteral("3.00")), true);
     },
     "financeOverApplyConfirm"},
    {"withdrawal penalty",
     [](Confirm c) {
       onOverlay(new FxPenaltyConfirm(FxPenaltyConfirm::Kind::Withdrawal, {5000, 1000, 0.003, QStringLiteral("HKD")}, c));
     },
     "cashFxSubmit"},
    {"transfer penalty",
     [](Confirm c) {
       onOverlay(new FxPenaltyConfirm(FxPenaltyConfirm::Kind::Transfer, {5000, 1000, 0.003, QStringLiteral("CNH")}, c));
     },
     "transferFxSubmit"},
};

class ConfirmationPressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages::install();
    overlay_ = new platform::Overlay(&host_);
    opener_ = new QPushButton(QStringLiteral("open"), &host_);
    opener_->setGeometry(10, 10, 80, 30);
    // A child created later is stacked above its earlier siblings, so the button is sent to the
    // bottom to keep it from covering what the overlay shows.
    opener_->lower();
    host_.showSized({1000, 700});
  }

  widget_test::ThemedWindow host_;
  platform::Overlay* overlay_ = nullptr;
  QPushButton* opener_ = nullptr;
};

TEST_F(ConfirmationPressTest, NoConfirmationTakesAPressInItsFirst300MsAndEachTakesALaterOne) {
  for (const Confirmation& c : kConfirmations) {
    SCOPED_TRACE(c.name);
    int confirmed = 0;
    // The opener is shared by the rows. Without this, one click would also run the previous row's
    // handler, which refers to a counter that no longer exists.
    QObject::disconnect(opener_, nullptr, nullptr, nullptr);
    QObject::connect(opener_, &QPushButton::clicked, [&] { c.open([&] { ++confirmed; }); });
    // The returned value is the common base for the three later presses, so their gaps all count
    // from the opening press and not from one another.
    const int opened = testing_support::clickAt(&host_, testing_support::centreIn(opener_));
    ASSERT_EQ(overlay_->dialogCount(), 1);
    // A QPointer turns null when the button is deleted, which lets the loop below notice a dialog
    // that went away after an early press.
    QPointer<QAbstractButton> confirm =
        overlay_->topDialog()->findChild<QAbstractButton*>(QString::fromLatin1(c.confirmButton));
    ASSERT_NE(confirm, nullptr);

    // 299 is the last whole millisecond inside the 300 ms limit; 120 lies well within it.
    for (int gap : {120, 299}) {
      testing_support::clickAfter(&host_, testing_support::centreIn(confirm), opened, gap);
      ASSERT_EQ(confirmed, 0) << gap << " ms after the press that opened it";
      ASSERT_TRUE(confirm);
    }
    // Done sliding in, read, confirmed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host_.childAt(testing_support::centreIn(confirm)) == confirm; }, 5000));
    // 1200 ms still counts from the opening press, far beyond the limit. The expected total of 1
    // also covers the two early presses.
    testing_support::clickAfter(&host_, testing_support::centreIn(confirm), opened, 1200);
    EXPECT_EQ(confirmed, 1);
    // A dialog may still be up, since CustomYouDialog leaves closing to its callback and this one
    // just counts. The next row expects exactly one open dialog.
    while (overlay_->closeTop()) {
    }
  }
}

// The penalty confirmations send nothing themselves: while their owner says
// its request is on its way, "提交申请" runs nothing; once it has been
// answered, one press runs the owner's send once.
TEST_F(ConfirmationPressTest, APenaltyConfirmationRunsNothingWhileItsOwnersRequestIsOnItsWay) {
  for (FxPenaltyConfirm::Kind kind : {FxPenaltyConfirm::Kind::Withdrawal, FxPenaltyConfirm::Kind::Transfer}) {
    int submitted = 0;
    auto* confirm = new FxPenaltyConfirm(kind, {5000, 1000, 0.003, QStringLiteral("HKD")}, [&] { ++submitted; });
    onOverlay(confirm);
    // childAt gives the topmost widget at a point, so this waits until a press at the button's
    // centre would really reach the button.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return host_.childAt(testing_support::centreIn(confirm->submitButton())) == confirm->submitButton(); },
        5000));
    // No handler is connected to the opener in this test, so the press opens nothing and merely
    // supplies the time base.
    const int shown = testing_support::clickAt(&host_, testing_support::centreIn(opener_));
    confirm->setSubmitting(true);
    // At 1200 ms the opening delay is over, so a count of 0 comes from the submitting state alone.
    testing_support::clickAfter(&host_, testing_support::centreIn(confirm->submitButton()), shown, 1200);
    EXPECT_EQ(submitted, 0);
    confirm->setSubmitting(false);
    // A total of 1 also shows that the refused press was not kept and run later.
    testing_support::clickAfter(&host_, testing_support::centreIn(confirm->submitButton()), shown, 2400);
    EXPECT_EQ(submitted, 1);
    while (overlay_->closeTop()) {
    }
  }
}

}  // namespace
