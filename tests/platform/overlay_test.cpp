#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/overlay.h"
#include "platform/press_guard.h"
#include "widgets/button_switch_page.h"
#include "support/shown_text.h"
#include "support/test_helpers.h"
#include "support/timed_presses.h"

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

TEST_F(OverlayTest, ASlidingDialogRisesIntoItsPlaceWhileAPlainOneStandsThereAtOnce) {
  const QPoint place(210, 160);
  QWidget* plain = dialog("plain");
  overlay_->showDialog(plain);
  EXPECT_EQ(plain->pos(), place);
  EXPECT_EQ(plain->findChild<QPropertyAnimation*>(), nullptr);

  QWidget* sliding = dialog("sliding");
  platform::DialogOptions options;
  options.slideInMs = 100;
  overlay_->showDialog(sliding, options);
  auto* slide = sliding->findChild<QPropertyAnimation*>();
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->duration(), 100);
  EXPECT_EQ(slide->easingCurve().type(), QEasingCurve::OutQuad);  // slows as it arrives
  EXPECT_EQ(sliding->pos(), place + QPoint(0, platform::Overlay::kSlideDistance));
  // The eased slide may reach its place a pixel-rounding before it ends:
  // wait for the slide itself to end and go.
  EXPECT_TRUE(testing_support::waitUntil([&] { return sliding->findChild<QPropertyAnimation*>() == nullptr; }, 1000));
  EXPECT_EQ(sliding->pos(), place);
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

// A toast is most often the house's message, which may hold any markup: it
// shows as written, at once, and names no file that is read. (As HTML, 20
// nested tables held the UI thread for minutes, and a picture named
// /dev/zero was read until memory ran out.)
TEST_F(OverlayTest, AToastShowsTheHousesMarkupAsWrittenAtOnceAndReadsNoPicture) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString picture = testing_support::tallPicture(dir);
  ASSERT_FALSE(picture.isEmpty());
  auto* label = host_.findChild<QLabel*>(QStringLiteral("overlayToast"));
  ASSERT_NE(label, nullptr);

  for (const QString& message : {testing_support::localPicture(picture), testing_support::nestedTables(),
                                 testing_support::localPicture(QStringLiteral("/dev/zero"))}) {
    SCOPED_TRACE(message.toStdString());
    QElapsedTimer clock;
    clock.start();
    overlay_->toast(message);
    label->grab();
    // Laid out as HTML this took minutes; as text it takes a few
    // milliseconds. The bound leaves room for a loaded machine.
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(testing_support::shownText(label), message);
    EXPECT_EQ(overlay_->currentToast(), message);
    // No picture is laid out: the toast is far shorter than the picture.
    EXPECT_LT(label->height(), 1000);
  }
}

// A burst of toasts of one kind shows the first at once and then at most one
// per hold, the latest last; a toast of another kind does not wait.
TEST_F(OverlayTest, ABurstOfOneKindCoalescesAndTheLatestShows) {
  QStringList shown;
  QObject::connect(overlay_, &platform::Overlay::toastShown, overlay_, [&](const QString& text) { shown.append(text); });
  for (int i = 1; i <= 1000; ++i) overlay_->toast(QStringLiteral("强平 %1").arg(i), 5000, QStringLiteral("forcedClose"));
  EXPECT_EQ(shown, QStringList{QStringLiteral("强平 1")});
  ASSERT_TRUE(testing_support::waitUntil([&] { return overlay_->currentToast() == QStringLiteral("强平 1000"); }));
  EXPECT_EQ(shown.size(), 2);

  // Keyed by text when no kind is given: the same text waits, another shows.
  overlay_->toast(QStringLiteral("强平 1000"), 5000, QStringLiteral("forcedClose"));
  overlay_->toast(QStringLiteral("服务请求失败（网络异常）"));
  EXPECT_EQ(overlay_->currentToast(), QStringLiteral("服务请求失败（网络异常）"));
  overlay_->toast(QStringLiteral("服务请求失败（网络异常）"));
  EXPECT_EQ(shown.size(), 3);
  testing_support::spin(2 * platform::Overlay::kToastHoldMs);
  // The waiting forced-close toast was dropped for the newer one.
  EXPECT_EQ(shown.mid(2), (QStringList{QStringLiteral("服务请求失败（网络异常）"), QStringLiteral("服务请求失败（网络异常）")}));
}

// A button in the window whose click opens a confirmation with its own
// button on the very same spot, as a withdrawal's "提交申请" opens the
// penalty confirmation; the confirmations it took are counted.
class PressGuardTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    opener_ = new QPushButton(QStringLiteral("open"), &host_);
    opener_->setGeometry(260, 185, 100, 50);
    opener_->show();
    opener_->lower();
    QObject::connect(opener_, &QPushButton::clicked, [this] {
      confirm_ = new QPushButton(QStringLiteral("confirm"));
      confirm_->setFixedSize(100, 50);
      QObject::connect(confirm_, &QPushButton::clicked, [this] { ++confirmed_; });
      platform::DialogOptions options;
      options.barrierDismissible = false;
      overlay_->showDialog(confirm_, options);
    });
  }
  QPoint spot() const { return {310, 210}; }

  QPushButton* opener_ = nullptr;
  QPushButton* confirm_ = nullptr;
  int confirmed_ = 0;
};

TEST_F(PressGuardTest, TheSecondPressOfADoubleClickLandsOnTheConfirmationButConfirmsNothing) {
  const int first = testing_support::clickAt(&host_, spot());
  ASSERT_NE(confirm_, nullptr);
  ASSERT_EQ(host_.childAt(spot()), confirm_) << "the confirmation's button stands where the opener's stood";

  // Gaps after the press that opened it: a press in its first 300 ms does
  // nothing; the first one after takes.
  const struct {
    int gapMs;
    int confirmed;
  } presses[] = {{120, 0}, {250, 0}, {299, 0}, {300, 1}};
  for (const auto& press : presses) {
    testing_support::clickAfter(&host_, spot(), first, press.gapMs);
    EXPECT_EQ(confirmed_, press.confirmed) << press.gapMs << " ms after";
  }
  EXPECT_EQ(overlay_->dialogCount(), 1);
}

TEST_F(PressGuardTest, AConfirmationOpenedLaterTakesAPressOnceTheQuietTimeIsOver) {
  const int first = testing_support::clickAt(&host_, spot());
  ASSERT_NE(confirm_, nullptr);
  // A client who reads first and then confirms.
  testing_support::clickAfter(&host_, spot(), first, 2000);
  EXPECT_EQ(confirmed_, 1);
  // A plain test click (stamped well after the last one) takes as well.
  QTest::mouseClick(confirm_, Qt::LeftButton);
  EXPECT_EQ(confirmed_, 2);
}

TEST_F(PressGuardTest, TheKeyboardConfirmsNoSoonerThanTheMouse) {
  const int first = testing_support::clickAt(&host_, spot());
  ASSERT_NE(confirm_, nullptr);
  confirm_->setFocus();
  testing_support::keyAt(confirm_, Qt::Key_Space, first + 100);
  EXPECT_EQ(confirmed_, 0) << "Space 100 ms after the opening press";
  testing_support::keyAt(confirm_, Qt::Key_Space, first + 400);
  EXPECT_EQ(confirmed_, 1);
}

// A press the client began before a dialog showed ends in nothing inside it,
// though its release comes well after the quiet time: some of the
// terminal's controls act on a release alone (a switch strip reports the
// item a release lands on), and the release of a press taken elsewhere must
// not reach them.
TEST_F(PressGuardTest, AReleaseWhosePressBeganBeforeTheDialogShowedPicksNothing) {
  int picked = 0;
  auto* strip = new ButtonSwitchPage({QStringLiteral("确认")}, -1, [&](int) { ++picked; }, ButtonSwitchPage::Style{});
  strip->setFixedSize(100, 42);
  QTest::mousePress(&host_, Qt::LeftButton, {}, QPoint(5, 5));
  platform::DialogOptions options;
  options.barrierDismissible = false;
  overlay_->showDialog(strip, options);
  const QPoint item = strip->itemRect(0).center();
  QTest::mouseRelease(strip, Qt::LeftButton, {}, item, 1000);
  EXPECT_EQ(picked, 0) << "a release whose press began before the dialog showed";

  // A click of its own picks.
  QTest::mouseClick(strip, Qt::LeftButton, {}, item);
  EXPECT_EQ(picked, 1);
}

// An Enter held down from before the dialog showed repeats into it: the
// repeats (an autodefault button clicks on every one) confirm nothing, however
// long after the quiet time they come; a fresh press does.
TEST_F(PressGuardTest, AKeyHeldFromBeforeTheDialogShowedConfirmsNothingByItsRepeats) {
  const auto key = [](QWidget* receiver, QEvent::Type type, bool repeat, int stamp) {
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
    event.setTimestamp(static_cast<quint64>(stamp));
    QApplication::sendEvent(receiver, &event);
  };
  const int held = 10'000;
  key(opener_, QEvent::KeyPress, false, held);
  auto* confirm = new QPushButton(QStringLiteral("confirm"));
  confirm->setFixedSize(100, 50);
  confirm->setAutoDefault(true);
  QObject::connect(confirm, &QPushButton::clicked, [this] { ++confirmed_; });
  platform::DialogOptions options;
  options.barrierDismissible = false;
  overlay_->showDialog(confirm, options);
  for (int stamp = held + 500; stamp < held + 2000; stamp += 33) key(confirm, QEvent::KeyPress, true, stamp);
  key(confirm, QEvent::KeyRelease, false, held + 2000);
  EXPECT_EQ(confirmed_, 0) << "the repeats of an Enter pressed before the dialog showed";

  key(confirm, QEvent::KeyPress, false, held + 3000);
  key(confirm, QEvent::KeyRelease, false, held + 3050);
  EXPECT_EQ(confirmed_, 1) << "an Enter of its own";
}

// A form the client has worked in (a click in its field), with a button on
// the spot where a dialog over it puts its own button: the penalty
// confirmation's "取消" over the withdrawal form.
class UncoveredFormTest : public PressGuardTest {
 protected:
  // Shows the form and clicks in its field; `onButton` runs at a click on
  // its button.
  void showForm(std::function<void()> onButton) {
    form_ = new QWidget;
    form_->setFixedSize(300, 200);
    auto* field = new QLineEdit(form_);
    field->setGeometry(10, 10, 200, 24);
    auto* button = new QPushButton(QStringLiteral("form"), form_);
    button->setGeometry(100, 75, 100, 50);
    QObject::connect(button, &QPushButton::clicked, overlay_, std::move(onButton));
    overlay_->showDialog(form_, {.barrierDismissible = false});
    ASSERT_EQ(host_.childAt(spot()), button);
    last_ = testing_support::clickAfter(&host_, testing_support::centreIn(field), last_, 2000);
    ASSERT_TRUE(field->hasFocus() || !host_.isActiveWindow());
  }
  // A dialog whose button, on the same spot, closes it.
  void showUpper() {
    auto* upper = new QPushButton(QStringLiteral("upper"));
    upper->setFixedSize(100, 50);
    QObject::connect(upper, &QPushButton::clicked, overlay_, [this, upper] { overlay_->closeDialog(upper); });
    overlay_->showDialog(upper, {.barrierDismissible = false});
    ASSERT_EQ(host_.childAt(spot()), upper);
  }

  QWidget* form_ = nullptr;
  int last_ = 0;
};

// The second press of a double click on the upper dialog's button lands on
// the form's once the upper has gone: the form a close uncovers takes it no
// more than a dialog just shown would. A click of its own, past the
// double-click time, acts.
TEST_F(UncoveredFormTest, ADoubleClickOnAClosingButtonLeavesTheFormItUncoversOpen) {
  const struct {
    int gapMs;
    int open;
  } presses[] = {{120, 1}, {299, 1}, {600, 0}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.gapMs);
    ASSERT_NO_FATAL_FAILURE(showForm([this] { overlay_->closeDialog(form_); }));
    ASSERT_NO_FATAL_FAILURE(showUpper());
    const int first = testing_support::clickAfter(&host_, spot(), last_, 2000);
    ASSERT_EQ(overlay_->topDialog(), form_) << "the first click closes the upper dialog";
    last_ = testing_support::clickAfter(&host_, spot(), first, press.gapMs);
    EXPECT_EQ(overlay_->dialogCount(), press.open) << press.gapMs << " ms after";
    overlay_->closeDialogs(overlay_->dialogCount());
  }
}

TEST(DoublePressFilter, ADoublePressIsOnePressAndALaterPressIsAnother) {
  QWidget window;
  window.resize(200, 100);
  auto* send = new QPushButton(QStringLiteral("send"), &window);
  send->setGeometry(50, 25, 100, 50);
  int sent = 0;
  QObject::connect(send, &QPushButton::clicked, [&] { ++sent; });
  platform::DoublePressFilter::install(send);
  platform::DoublePressFilter::install(send);  // once is enough
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  const QPoint at(100, 50);
  const int first = testing_support::clickAt(&window, at);
  EXPECT_EQ(sent, 1);
  testing_support::clickAfter(&window, at, first, 120);
  EXPECT_EQ(sent, 1) << "the second press of a double click";
  EXPECT_FALSE(send->isDown());
  testing_support::clickAfter(&window, at, first, 400);
  EXPECT_EQ(sent, 2) << "a press of its own";
}

}  // namespace
