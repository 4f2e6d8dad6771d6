// The shared dialogs on the overlay layer, driven by clicks: which clicks
// close them, what runs, in which order, and how they are laid out.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <tuple>

#include "common/color/td_color_config.h"
#include "platform/overlay.h"
#include "support/test_helpers.h"
#include "utils/translation/installed_messages.h"
#include "widget_test_support.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/common_dialog.h"
#include "widgets/custom_you_dialog.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/tip_dialog.h"
#include "widgets/you_button_page.h"

namespace {

// Puts an overlay on a host window and drives the dialogs by object name. Tests judge closing by
// open(), the overlay's dialog count, and not by the dialog pointer, which should not be used once
// its dialog has closed.
class DialogTest : public InstalledMessages {
 protected:
  void SetUp() override {
    InstalledMessages::SetUp();
    useLocale("zh_CN");
    overlay_ = new platform::Overlay(&host_);
    // Larger than the dialogs, which are 350 or 360 wide, so the corner that clickBeside() presses
    // stays uncovered.
    host_.showSized({620, 420});
  }

  // QTest sends the event to the widget it is given without looking for what lies on top, so
  // childAt first finds the real receiver at that corner.
  void clickBeside() { QTest::mouseClick(host_.childAt(5, 5), Qt::LeftButton, {}, QPoint(5, 5)); }
  // Uses EXPECT because ASSERT can return only from a void function. A missing button is recorded
  // as a failure and null goes back to the caller.
  static QAbstractButton* button(QWidget* dialog, const char* name) {
    auto* found = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Delivered directly to the button, so it works even if another dialog lies above it.
  static void click(QWidget* dialog, const char* name) { QTest::mouseClick(button(dialog, name), Qt::LeftButton); }
  static QString message(QWidget* dialog) {
    return dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text();
  }
  int open() const { return overlay_->dialogCount(); }

  widget_test::ThemedWindow host_;
  platform::Overlay* overlay_ = nullptr;
};

// ---- TipDialog -------------------------------------------------------------

TEST_F(DialogTest, TipDialogStaysOnAClickBesideAndClosesByItsButtons) {
  TipDialog* tip = TipDialog::open(translate("提示"), QStringLiteral("A:失败\n"));
  ASSERT_NE(tip, nullptr);
  clickBeside();
  EXPECT_EQ(open(), 1);
  click(tip, "dialogConfirm");
  EXPECT_EQ(open(), 0);

  // The first dialog is gone after its confirm, so a new one is needed to try the second way of
  // closing.
  tip = TipDialog::open(translate("提示"), QStringLiteral("B:失败\n"));
  click(tip, "dialogCloseButton");
  EXPECT_EQ(open(), 0);
}

TEST_F(DialogTest, TipDialogStaysNarrowAndGrowsWithALongMessage) {
  TipDialog* shortTip = TipDialog::open(translate("提示"), QStringLiteral("腾讯控股:委托不存在\n"));
  // Copied now because the next click closes the dialog, and the size is needed for the comparison
  // later.
  const QSize shortSize = shortTip->size();
  click(shortTip, "dialogConfirm");

  QString lines;
  // Eight lines against the single line of the short tip.
  for (int i = 0; i < 8; ++i) lines += QStringLiteral("合约%1:撤单失败，委托已成交\n").arg(i);
  TipDialog* longTip = TipDialog::open(translate("提示"), lines);
  EXPECT_EQ(shortSize.width(), 350);
  EXPECT_EQ(longTip->width(), 350);
  // Seven more lines of text must add more than five line heights. The slack allows for a message
  // font or spacing that differs from the dialog's own.
  EXPECT_GT(longTip->height(), shortSize.height() + 5 * QFontMetrics(longTip->font()).height());
  // The whole message shows above the button.
  auto* label = longTip->findChild<QLabel*>(QStringLiteral("dialogMessage"));
  EXPECT_EQ(label->geometry().left(), 20);
  // The dialog's 350 less a margin of 20 on each side leaves 310 for the text.
  EXPECT_EQ(label->width(), 350 - 2 * 20);
  EXPECT_EQ(label->y(), 38 + 20);
  // heightForWidth is the height the wrapped text needs at this width; anything less would cut off
  // its last lines.
  EXPECT_GE(label->height(), label->heightForWidth(label->width()));
  // QRect::bottom() is the last row inside the rectangle, hence the extra 1. A label ending at row
  // 99 with a button at 110 leaves 110 - 99 - 1 = 10 free rows.
  EXPECT_EQ(button(longTip, "dialogConfirm")->y() - label->geometry().bottom() - 1, 10);
  widget_test::savePicture(&host_, QStringLiteral("dialog_tip_long"));
}

TEST_F(DialogTest, TipDialogLaysOutTitleMessageAndOneButton) {
  TipDialog* tip = TipDialog::open(translate("提示"), QStringLiteral("腾讯控股:委托不存在"));
  auto* bar = tip->findChild<BaseDialogTitleBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 350, 38));
  EXPECT_EQ(bar->title(), "提示");
  auto* confirm = qobject_cast<YouButtonPage*>(button(tip, "dialogConfirm"));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->title(), "确定");
  EXPECT_EQ(confirm->options().radius, 4);
  EXPECT_EQ(confirm->options().background, TdColorConfig().HASH_COLOR_F4B019_F2BE49);
  // The centre of a rectangle is rounded to whole pixels, so a difference of 1 is allowed.
  EXPECT_NEAR(confirm->geometry().center().x(), 350 / 2, 1);
  EXPECT_EQ(tip->height() - confirm->geometry().bottom() - 1, 20);  // the gap under the button
  // The close button in the title bar is of another type, so a count of 1 means that confirm
  // stands alone.
  EXPECT_EQ(tip->findChildren<YouButtonPage*>().size(), 1);
}

// ---- CommonDialog ----------------------------------------------------------

TEST_F(DialogTest, CommonDialogStaysOnAClickBesideAndConfirmRunsAfterClosing) {
  int confirms = 0;
  // -1 can never be a dialog count, so a later 0 proves both that the callback ran and that the
  // dialog had already left the overlay by then.
  int openWhenConfirmed = -1;
  CommonDialog* dialog = CommonDialog::open(translate("账户注销"), translate("确定要销户吗?"), [&] {
    ++confirms;
    openWhenConfirmed = open();
  });
  ASSERT_NE(dialog, nullptr);
  // Neither closes nor confirms, so the same dialog can still be used for the confirm click below.
  clickBeside();
  EXPECT_EQ(open(), 1);
  EXPECT_EQ(confirms, 0);

  click(dialog, "dialogConfirm");
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(openWhenConfirmed, 0);
  EXPECT_EQ(open(), 0);
}

TEST_F(DialogTest, CommonDialogCancelAndCloseNeverConfirm) {
  int confirms = 0;
  // Each closer gets a fresh dialog, while the counter spans both rounds and must still be 0 at
  // the end.
  for (const char* closer : {"dialogCancel", "dialogCloseButton"}) {
    CommonDialog* dialog = CommonDialog::open(translate("账户注销"), translate("确定要销户吗?"), [&] { ++confirms; });
    click(dialog, closer);
    EXPECT_EQ(open(), 0) << closer;
  }
  EXPECT_EQ(confirms, 0);
}

TEST_F(DialogTest, CommonDialogPutsCancelBeforeConfirmSixteenApart) {
  CommonDialog* dialog = CommonDialog::open(translate("账户注销"), translate("确定要销户吗?"), [] {});
  EXPECT_EQ(dialog->width(), 360);
  ASSERT_NE(dialog->findChild<MyAlertHeadPage*>(), nullptr);
  EXPECT_EQ(dialog->findChild<MyAlertHeadPage*>()->title(), "账户注销");
  EXPECT_EQ(message(dialog), "确定要销户吗?");
  auto* cancel = qobject_cast<YouButtonPage*>(button(dialog, "dialogCancel"));
  auto* confirm = qobject_cast<YouButtonPage*>(button(dialog, "dialogConfirm"));
  EXPECT_EQ(cancel->title(), "取消");
  EXPECT_EQ(confirm->title(), "确定");
  EXPECT_EQ(confirm->x() - cancel->geometry().right() - 1, 16);
  EXPECT_EQ(cancel->y(), confirm->y());
  // The mean of the row's left and right edges has to be half the dialog's 360. This holds
  // whatever widths the fitted buttons take.
  EXPECT_NEAR((cancel->x() + confirm->geometry().right()) / 2.0, 180, 1);  // the row is centred
  EXPECT_EQ(cancel->options().background, TdColorConfig().HASH_COLOR_34393F_AAADB3);
  EXPECT_EQ(confirm->options().background, QColor(0xF4, 0xB0, 0x19));
  // 40 above and below the message, 20 under the buttons.
  auto* label = dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"));
  // The message starts 40 below the head bar, which is 38 high.
  EXPECT_EQ(label->y(), 38 + 40);
  EXPECT_EQ(cancel->y() - label->geometry().bottom() - 1, 40);
  EXPECT_EQ(dialog->height() - cancel->geometry().bottom() - 1, 20);
}

// ---- CustomYouDialog -------------------------------------------------------

TEST_F(DialogTest, CustomYouDialogClosesOnAClickBesideOrItsCloseButtonWithoutCallbacks) {
  // Both callbacks raise the same counter, so a run of either one shows up in the final check.
  int calls = 0;
  // The returned pointer is not kept, because the next click closes this dialog.
  CustomYouDialog::open(
      translate("确定要撤销此订单吗?"), [&] { ++calls; }, [&] { ++calls; });
  clickBeside();
  EXPECT_EQ(open(), 0);

  CustomYouDialog* dialog = CustomYouDialog::open(
      translate("确定要撤销此订单吗?"), [&] { ++calls; }, [&] { ++calls; });
  click(dialog, "dialogCloseButton");
  EXPECT_EQ(open(), 0);
  EXPECT_EQ(calls, 0);
}

TEST_F(DialogTest, CustomYouDialogButtonsRunTheirCallbacksAndLeaveClosingToThem) {
  QStringList calls;
  CustomYouDialog* dialog = CustomYouDialog::open(
      translate("期权费提示"), [&] { calls.append("cancel"); }, [&] { calls.append("confirm"); });
  // The callbacks here just record their names, so the dialog stays open and the same one can take
  // the confirm click too. A caller that wants it closed has to do so in its callback.
  click(dialog, "dialogCancel");
  EXPECT_EQ(open(), 1);
  click(dialog, "dialogConfirm");
  EXPECT_EQ(open(), 1);
  EXPECT_EQ(calls, (QStringList{"cancel", "confirm"}));
}

TEST_F(DialogTest, CustomYouDialogHasItsFixedLayout) {
  CustomYouDialog* dialog = CustomYouDialog::open(
      translate("期权费提示"), [] {}, [] {});
  EXPECT_EQ(dialog->size(), QSize(360, 200));
  // The text passed to open() is the message; the title in the head bar is fixed.
  EXPECT_EQ(dialog->findChild<MyAlertHeadPage*>()->title(), "提示");
  auto* label = dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"));
  EXPECT_EQ(label->geometry(), QRect(10, 38, 340, 100));
  EXPECT_TRUE(label->alignment() & Qt::AlignCenter);
  auto* cancel = qobject_cast<YouButtonPage*>(button(dialog, "dialogCancel"));
  auto* confirm = qobject_cast<YouButtonPage*>(button(dialog, "dialogConfirm"));
  // 180 is the middle of the dialog, and each button stands 8 away from it. Cancel covers 92 to
  // 171 and confirm starts at 188, which leaves 16 between them; both begin at row 158.
  EXPECT_EQ(cancel->geometry(), QRect(180 - 8 - 80, 38 + 100 + 20, 80, 26));
  EXPECT_EQ(confirm->geometry(), QRect(180 + 8, 38 + 100 + 20, 80, 26));
  EXPECT_EQ(cancel->title(), "取消");
  EXPECT_EQ(confirm->title(), "确定");
  EXPECT_EQ(cancel->font().pixelSize(), 15);
  EXPECT_EQ(confirm->options().background, QColor(0xE9, 0xAA, 0x1E));
  EXPECT_EQ(confirm->options().textColor, QColor(Qt::black));
}

// ---- language --------------------------------------------------------------

TEST_F(DialogTest, ButtonLabelsFollowALanguageSwitch) {
  CommonDialog* common = CommonDialog::open(translate("账户注销"), translate("确定要销户吗?"), [] {});
  auto* cancel = qobject_cast<YouButtonPage*>(button(common, "dialogCancel"));
  auto* confirm = qobject_cast<YouButtonPage*>(button(common, "dialogConfirm"));
  // Taken before the switch, as the buttons are widened in place and the old width cannot be read
  // afterwards.
  const int chineseWidth = confirm->width();
  useLocale("en_US");
  // The new title may arrive after useLocale() has returned, so it is waited for. The checks below
  // make no sense without it, hence the ASSERT.
  ASSERT_TRUE(testing_support::waitUntil([&] { return confirm->title() == "Confirm"; }));
  EXPECT_EQ(cancel->title(), "Cancel");
  // The fitted button takes the longer word once the layout has run.
  EXPECT_TRUE(testing_support::waitUntil([&] { return confirm->width() > chineseWidth; }));
  // The row has to be laid out again after the buttons grow; a stale position would shrink the gap
  // or make them overlap.
  EXPECT_EQ(confirm->x() - cancel->geometry().right() - 1, 16);
}

TEST_F(DialogTest, EveryDialogRetitlesItsButtonsOnEachLanguageSwitch) {
  // Entries of a braced list are evaluated from left to right, so the tip is opened first and the
  // CustomYouDialog ends up on top.
  const struct {
    QWidget* dialog;
    bool hasCancel;
  } dialogs[] = {
      {TipDialog::open(translate("提示"), QStringLiteral("A:失败\n")), false},
      {CommonDialog::open(translate("账户注销"), translate("确定要销户吗?"), [] {}), true},
      {CustomYouDialog::open(translate("期权费提示"), [] {}, [] {}), true},
  };
  // The three stay open together, so one switch has to reach the covered dialogs as well as the
  // top one.
  ASSERT_EQ(open(), 3);
  const auto titleOf = [](QWidget* dialog, const char* name) {
    return qobject_cast<YouButtonPage*>(button(dialog, name))->title();
  };
  // SetUp chose zh_CN, so beginning with en_US makes the first pass a real change. The second pass
  // goes back and shows that a dialog keeps following after its first switch.
  for (const auto& [locale, confirmText, cancelText] :
       {std::tuple{"en_US", "Confirm", "Cancel"}, std::tuple{"zh_CN", "确定", "取消"}}) {
    useLocale(locale);
    for (const auto& d : dialogs) {
      // Only the confirm title is waited for. The cancel title is then read at once, so a dialog
      // has to change both together.
      ASSERT_TRUE(testing_support::waitUntil([&] { return titleOf(d.dialog, "dialogConfirm") == confirmText; }))
          << d.dialog->objectName().toStdString() << " " << locale;
      // A TipDialog has no cancel button, and looking one up would record a failure.
      if (d.hasCancel) {
        EXPECT_EQ(titleOf(d.dialog, "dialogCancel"), cancelText) << d.dialog->objectName().toStdString();
      }
    }
  }
}

// ---- head bars -------------------------------------------------------------

TEST_F(DialogTest, HeadBarsLayOutLogoTitleAndClose) {
  const TdColorConfig colors;
  int closes = 0;
  // The two bars share one counter, so the final 2 stands for one call from each close button.
  auto* base = new BaseDialogTitleBar(QStringLiteral("设置"), [&] { ++closes; });
  auto* alert = new MyAlertHeadPage(QStringLiteral("提示"), [&] { ++closes; });
  const struct {
    DialogHeadBar* bar;
    QColor titleColor;
  } bars[] = {{base, colors.COLOR_FFFFFF_555555}, {alert, colors.COLOR_FFFFFF_2222222}};
  for (const auto& b : bars) {
    // Shown without a dialog around it, the bar has nothing to set its width, so it is fixed here;
    // the close button check relies on 360.
    b.bar->setFixedWidth(360);
    overlay_->showDialog(b.bar);
    EXPECT_EQ(b.bar->height(), 38);
    auto* logo = b.bar->findChild<QLabel*>(QStringLiteral("dialogLogo"));
    auto* title = b.bar->findChild<QLabel*>(QStringLiteral("dialogTitle"));
    EXPECT_EQ(logo->geometry(), QRect(10, 7, 24, 24));
    // The title follows the logo: a left margin of 10, a logo of 24 and a gap of 8 put it at 42.
    EXPECT_EQ(title->x(), 10 + 24 + 8);
    EXPECT_EQ(title->font().pixelSize(), 16);
    EXPECT_EQ(title->font().weight(), QFont::Bold);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), b.titleColor);
    // 359 is the last column of a bar 360 wide, so the close button sits flush with the right
    // edge.
    EXPECT_EQ(b.bar->closeButton()->geometry().right(), 359);
    QTest::mouseClick(b.bar->closeButton(), Qt::LeftButton);
  }
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(open(), 2);  // the bar only calls back; closing is its dialog's business
}

}  // namespace
