// The trade screen's question dialog: only "确定" runs the action, and it
// leaves the closing to the action; "取消", the close button and a click
// beside it run nothing.
#include "widgets/trade_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "platform/overlay.h"
#include "utils/translation/installed_messages.h"
#include "widget_test_support.h"

namespace {

// Each test gets a new fixture, so the host window, overlay and confirm count start afresh.
class TradeDialogTest : public InstalledMessages {
 protected:
  void SetUp() override {
    InstalledMessages::SetUp();
    useLocale("zh_CN");
    overlay_ = new platform::Overlay(&host_);
    host_.showSized({620, 420});
  }
  TradeDialog* openCounting() {
    // The action only counts and never closes the dialog, so a test can see whether confirming
    // alone leaves it open.
    return TradeDialog::open(translate("平仓"), translate("您确认将所选持仓合约平仓吗?"), [this] { ++confirms_; });
  }
  static void click(QWidget* dialog, const char* name) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    // ASSERT_NE returns from this helper only: a missing button is recorded as a failure, but the
    // calling test carries on.
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  widget_test::ThemedWindow host_;
  platform::Overlay* overlay_ = nullptr;
  int confirms_ = 0;
};

TEST_F(TradeDialogTest, OnlyConfirmRunsTheActionAndLeavesTheDialogToIt) {
  TradeDialog* dialog = openCounting();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->size(), QSize(350, 170));
  // childAt picks the child covering the host's corner, and the second point is in that child's
  // own coordinates.
  QTest::mouseClick(host_.childAt(5, 5), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(overlay_->dialogCount(), 1);

  click(dialog, "tradeDialogConfirm");
  EXPECT_EQ(confirms_, 1);
  EXPECT_EQ(overlay_->dialogCount(), 1);  // the action closes it
  // Stands in for the action's own closing; otherwise this dialog would still be counted in the
  // loop's checks for 0.
  dialog->closeDialog();

  for (const char* closer : {"tradeDialogCancel", "dialogCloseButton"}) {
    click(openCounting(), closer);
    EXPECT_EQ(overlay_->dialogCount(), 0) << closer;
  }
  EXPECT_EQ(confirms_, 1);
}

TEST_F(TradeDialogTest, ButtonsFollowTheLanguage) {
  // Replaces the zh_CN set in SetUp, and must precede openCounting, which translates its texts
  // when called.
  useLocale("en_US");
  TradeDialog* dialog = openCounting();
  EXPECT_EQ(dialog->cancelButton()->title(), "Cancel");
  EXPECT_EQ(dialog->confirmButton()->title(), "Confirm");
  EXPECT_EQ(dialog->cancelButton()->width(), 80);
  EXPECT_EQ(dialog->confirmButton()->width(), 85);
}

}  // namespace
