#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/overlay.h"
#include "support/test_helpers.h"

namespace {

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.resize(620, 420);
    overlay_ = new platform::Overlay(&host_);
    host_.show();
  }
  QWidget* dialog(const QString& text) {
    auto* w = new QLabel(text);
    w->setFixedSize(200, 100);
    return w;
  }
  void clickBesideDialogs() { QTest::mouseClick(host_.childAt(5, 5), Qt::LeftButton, {}, QPoint(5, 5)); }

  QWidget host_;
  platform::Overlay* overlay_;
};

TEST_F(OverlayTest, ABarrierClickClosesOnlyDismissibleDialogs) {
  int closed = 0;
  overlay_->showDialog(dialog("fixed"), {.barrierDismissible = false, .onClosed = [&] { ++closed; }});
  clickBesideDialogs();
  EXPECT_EQ(overlay_->dialogCount(), 1);
  EXPECT_EQ(closed, 0);

  overlay_->showDialog(dialog("free"), {.onClosed = [&] { ++closed; }});
  clickBesideDialogs();
  EXPECT_EQ(overlay_->dialogCount(), 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(OverlayTest, AClickOnTheDialogItselfDoesNotCloseIt) {
  auto* content = new QPushButton("ok");
  content->setFixedSize(200, 100);
  overlay_->showDialog(content);
  QTest::mouseClick(content, Qt::LeftButton);
  EXPECT_EQ(overlay_->dialogCount(), 1);
}

TEST_F(OverlayTest, DialogsAreCentredAndCloseFromTheTop) {
  QWidget* first = dialog("first");
  overlay_->showDialog(first);
  overlay_->showDialog(dialog("second"));
  overlay_->showDialog(dialog("third"));
  EXPECT_EQ(first->geometry(), QRect(210, 160, 200, 100));
  overlay_->closeDialogs(2);
  EXPECT_EQ(overlay_->topDialog(), first);
  EXPECT_TRUE(overlay_->closeDialog(first));
  EXPECT_FALSE(overlay_->closeTop());
  EXPECT_FALSE(overlay_->isVisible());
}

TEST_F(OverlayTest, ALateLoadingDismissNeverClosesTheUsersDialog) {
  overlay_->showLoading();
  overlay_->showLoading();
  overlay_->hideLoading();
  EXPECT_TRUE(overlay_->isLoadingShown());  // counted
  overlay_->hideLoading();
  EXPECT_FALSE(overlay_->isLoadingShown());

  overlay_->showDialog(dialog("user"));
  overlay_->hideLoading();  // arrives late
  EXPECT_EQ(overlay_->dialogCount(), 1);
}

TEST_F(OverlayTest, DismissTakesTheLoadingFirstThenTheTopDialog) {
  overlay_->showDialog(dialog("user"));
  overlay_->showLoading();
  overlay_->showLoading();
  overlay_->dismiss();
  EXPECT_FALSE(overlay_->isLoadingShown());
  EXPECT_EQ(overlay_->dialogCount(), 1);
  overlay_->dismiss();
  EXPECT_EQ(overlay_->dialogCount(), 0);
}

TEST_F(OverlayTest, AToastShowsItsTextThenGoes) {
  overlay_->toast("委托请求成功", 100);
  EXPECT_EQ(overlay_->currentToast(), "委托请求成功");
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->currentToast().isEmpty(); }));
}

TEST_F(OverlayTest, AToastIsAsWideAsItsTextUpToTheWindowLessItsMargins) {
  auto* label = host_.findChild<QLabel*>(QStringLiteral("overlayToast"));
  ASSERT_NE(label, nullptr);
  overlay_->toast(QStringLiteral("中"));
  const int oneLine = label->height();

  // A short text stays on one line, centred in the window.
  overlay_->toast(QStringLiteral("交易账号或密码错误"));
  EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(QStringLiteral("交易账号或密码错误")));
  EXPECT_EQ(label->height(), oneLine);
  EXPECT_NEAR(label->geometry().center().x(), host_.width() / 2, 1);

  // A long one takes the window's width less 40 px each side and wraps.
  overlay_->toast(QString(200, QChar(0x4E2D)));
  EXPECT_EQ(label->width(), host_.width() - 80);
  EXPECT_GT(label->height(), oneLine + 3 * label->fontMetrics().height());
  EXPECT_GE(label->geometry().top(), 0);
}

}  // namespace
