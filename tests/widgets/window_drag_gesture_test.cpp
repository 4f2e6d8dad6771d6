// The window's drag handles driven with real presses, moves and double
// clicks: the move starts only once the pointer has travelled the drag
// distance, so that a double click still reaches the handle.
#include <QApplication>
#include <QTest>

#include "support/recording_host.h"
#include "widget_test_support.h"
#include "widgets/login_windows_buttons.h"
#include "widgets/window_drag_gesture.h"

namespace {

using testing_support::RecordingHost;

// A bare handle and the login screen's title strip (whose close button
// leaves the left of it free).
std::unique_ptr<QWidget> plainHandle() {
  auto handle = std::make_unique<QWidget>();
  WindowDragGesture::install(handle.get());
  return handle;
}

class WindowDragGestureTest : public ::testing::TestWithParam<std::unique_ptr<QWidget> (*)()> {
 protected:
  void SetUp() override {
    handle_ = GetParam()();
    handle_->resize(400, LoginWindowButtons::kHeight);
    handle_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(handle_.get()));
  }

  void press() { QTest::mousePress(handle_.get(), Qt::LeftButton, {}, kStart); }
  void moveBy(int dx) { QTest::mouseMove(handle_.get(), kStart + QPoint(dx, 0)); }
  void release(int dx = 0) { QTest::mouseRelease(handle_.get(), Qt::LeftButton, {}, kStart + QPoint(dx, 0)); }

  static constexpr QPoint kStart{100, 15};
  RecordingHost host_;
  std::unique_ptr<QWidget> handle_;
};

TEST_P(WindowDragGestureTest, APressAloneDoesNotMoveTheWindow) {
  press();
  release();
  moveBy(QApplication::startDragDistance() + 5);  // no button held any more
  EXPECT_EQ(host_.drags, 0);
}

TEST_P(WindowDragGestureTest, TheMoveStartsOncePastTheDragDistanceAndOnlyOnce) {
  const int distance = QApplication::startDragDistance();
  press();
  moveBy(distance - 1);
  EXPECT_EQ(host_.drags, 0);
  moveBy(distance);
  EXPECT_EQ(host_.drags, 1);
  moveBy(distance + 20);
  release(distance + 20);
  EXPECT_EQ(host_.drags, 1);
  // The next press and move is a new drag.
  press();
  moveBy(distance + 1);
  release(distance + 1);
  EXPECT_EQ(host_.drags, 2);
}

TEST_P(WindowDragGestureTest, ADoubleClickTogglesTheMaximisedStateWithoutAMove) {
  QTest::mouseDClick(handle_.get(), Qt::LeftButton, {}, kStart);
  EXPECT_EQ(host_.toggles, 1);
  QTest::mouseDClick(handle_.get(), Qt::LeftButton, {}, kStart);
  EXPECT_EQ(host_.toggles, 2);
  EXPECT_EQ(host_.drags, 0);
  // Other buttons do neither.
  QTest::mouseDClick(handle_.get(), Qt::RightButton, {}, kStart);
  EXPECT_EQ(host_.toggles, 2);
}

INSTANTIATE_TEST_SUITE_P(Handles, WindowDragGestureTest,
                         ::testing::Values(&plainHandle,
                                           +[]() -> std::unique_ptr<QWidget> {
                                             return std::make_unique<LoginWindowButtons>();
                                           }),
                         [](const auto& info) { return info.index == 0 ? "PlainHandle" : "LoginTitleStrip"; });

}  // namespace
