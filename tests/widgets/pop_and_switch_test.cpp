// The anchored pop-up and the segment strip, driven by real clicks: where the
// pop-up sits, what a tap outside it runs and in which order, that it stays
// above an open dialog and keeps that dialog's taps; and the strip's items,
// selection and separators.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "platform/overlay.h"
#include "support/test_helpers.h"
#include "utils/translation/installed_messages.h"
#include "widget_test_support.h"
#include "widgets/button_switch_page.h"
#include "widgets/pop_toast_manager.h"

namespace {

// Fixture for the pop-up tests: a themed window of 620 x 420 with an overlay on it, and a tap that
// lands on whatever is on top at a point.
class PopToastTest : public InstalledMessages {
 protected:
  void SetUp() override {
    InstalledMessages::SetUp();
    overlay_ = new platform::Overlay(&window_);
    window_.showSized({620, 420});
  }
  void TearDown() override {
    // The manager is a single instance that outlives each test, so a pop-up left open would carry
    // over into the next one. It is dismissed here while window_ still exists, since the fixture's
    // members are destroyed only after TearDown.
    PopToastManager::instance().dissmiss();
    testing_support::spin(0);
    InstalledMessages::TearDown();
  }
  // QTest::mouseClick hands the click straight to the widget it is given, whatever covers that
  // widget. Looking up the child at the point first sends the tap where a real one would go, such
  // as to a pop-up's layer lying over a dialog.
  static void tapWindowAt(QWidget* window, QPoint point) {
    QWidget* target = window->childAt(point);
    // childAt gives null where no child covers the point; the window itself then takes the tap.
    if (!target) target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
  }

  widget_test::ThemedWindow window_;
  platform::Overlay* overlay_ = nullptr;
};

TEST_F(PopToastTest, ThePopUpSitsAtItsAnchorAndATapOutsideRunsTheCallbackOnceThenCloses) {
  PopToastManager& pop = PopToastManager::instance();
  auto* list = new QPushButton(QStringLiteral("中国银行"));
  QList<QString> order;
  pop.buildUI(list, &window_, 100, 50, 90, 0, 26, 220, [&] { order.append(QStringLiteral("callback")); });
  ASSERT_TRUE(pop.isShown());
  // The offset 26 is added to the anchor's y: 50 + 26 = 76, while x stays 100. The child is then
  // sized 220 wide and 90 high from the last and the fifth number.
  EXPECT_EQ(list->mapTo(&window_, QPoint(0, 0)), QPoint(100, 76));
  EXPECT_EQ(list->size(), QSize(220, 90));
  EXPECT_EQ(&PopToastManager::instance(), &pop) << "one manager for the whole application";

  // A tap inside, on a control that takes it, keeps the pop-up.
  int chosen = 0;
  QObject::connect(list, &QPushButton::clicked, [&] { ++chosen; });
  QTest::mouseClick(list, Qt::LeftButton);
  EXPECT_EQ(chosen, 1);
  EXPECT_TRUE(pop.isShown());

  // The child covers x 100 to 319 and y 76 to 165, so (10, 10) is outside it.
  tapWindowAt(&window_, QPoint(10, 10));
  EXPECT_EQ(order, QList<QString>{QStringLiteral("callback")});
  EXPECT_FALSE(pop.isShown());
  // With the pop-up closed, the same tap must find nothing left that would run the callback a
  // second time.
  tapWindowAt(&window_, QPoint(10, 10));
  EXPECT_EQ(order.size(), 1);
}

TEST_F(PopToastTest, WithoutACallbackATapOutsideOnlyClosesAndDismissingNothingIsHarmless) {
  PopToastManager& pop = PopToastManager::instance();
  pop.dissmiss();
  EXPECT_FALSE(pop.isShown());
  auto* label = new QLabel(QStringLiteral("help"));
  // The callback argument is left out, so closing must work without one.
  pop.buildUI(label, &window_, 10, 10, 40, 0, 0, 100);
  // A part of the child that does not react to taps counts as outside.
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_FALSE(pop.isShown());
}

TEST_F(PopToastTest, APopUpOpenedFromADialogIsAboveItAndItsOutsideTapsDoNotReachTheDialog) {
  auto* dialog = new QPushButton(QStringLiteral("dialog"));
  dialog->setFixedSize(300, 200);
  int dialogTaps = 0;
  QObject::connect(dialog, &QPushButton::clicked, [&] { ++dialogTaps; });
  platform::DialogOptions options;
  // A barrier that closes its dialog on a tap makes the count below meaningful: had the tap
  // reached it, the dialog would be gone and the count 0.
  options.barrierDismissible = true;
  overlay_->showDialog(dialog, options);
  const QPoint dialogCentre = dialog->mapTo(&window_, dialog->rect().center());

  // The anchor is the dialog here, not the window. The child takes only 60 x 30 at the dialog's
  // corner, so the centre of the 300 x 200 dialog stays outside it.
  PopToastManager::instance().buildUI(new QLabel(QStringLiteral("list")), dialog, 0, 0, 30, 0, 0, 60);
  // The topmost widget over the dialog's centre is the pop-up's own layer, which is why the tap
  // below stops there.
  EXPECT_EQ(window_.childAt(dialogCentre), PopToastManager::instance().layer());
  tapWindowAt(&window_, dialogCentre);
  EXPECT_EQ(dialogTaps, 0);
  EXPECT_EQ(overlay_->dialogCount(), 1) << "the barrier did not see the tap either";
  EXPECT_FALSE(PopToastManager::instance().isShown());
}

TEST_F(PopToastTest, APopUpNearTheEdgeIsCutOffNotMoved) {
  auto* list = new QLabel(QStringLiteral("list"));
  // The child would reach x 500 + 220 = 720 and y 406 + 300 = 706 in a window of 620 x 420, yet
  // its corner must stay at the anchor.
  PopToastManager::instance().buildUI(list, &window_, 500, 380, 300, 0, 26, 220);
  EXPECT_EQ(list->mapTo(&window_, QPoint(0, 0)), QPoint(500, 406));
}

// ---- The segment strip ----------------------------------------------------------

class SwitchTest : public InstalledMessages {
 protected:
  // Builds a strip in the window whose taps are collected in taps_. No layout manages it, so it is
  // given its size hint by hand before items are clicked or pixels read.
  ButtonSwitchPage* strip(QStringList titles, int selected, ButtonSwitchPage::Style style) {
    auto* s = new ButtonSwitchPage(std::move(titles), selected, [this](int i) { taps_.append(i); }, style, &window_);
    window_.showSized({600, 100});
    s->resize(s->sizeHint().width(), s->sizeHint().height());
    s->show();
    return s;
  }
  // Each part gets a colour of its own, so that a single pixel tells which part was painted there.
  // Tests that need other text sizes change the returned copy.
  static ButtonSwitchPage::Style style() {
    ButtonSwitchPage::Style s;
    s.background = Qt::black;
    s.selectedBackground = Qt::darkGray;
    s.textColor = Qt::gray;
    s.selectedTextColor = Qt::white;
    s.itemWidth = 185;
    s.borderWidth = 0;
    s.separatorColor = QColor(Qt::red);
    return s;
  }
  widget_test::ThemedWindow window_;
  QList<int> taps_;
};

TEST_F(SwitchTest, PressingAnyItemReportsItsIndexAndTheSelectedOneToo) {
  ButtonSwitchPage* s = strip({QStringLiteral("资金流水"), QStringLiteral("融资申请记录"), QStringLiteral("银行卡")}, 0, style());
  EXPECT_EQ(s->sizeHint(), QSize(3 * 185, 42));
  QTest::mouseClick(s, Qt::LeftButton, {}, s->itemRect(2).center());
  QTest::mouseClick(s, Qt::LeftButton, {}, s->itemRect(0).center());
  // Item 2 is reported although it does not become selected, and item 0 is reported although it
  // already is.
  EXPECT_EQ(taps_, (QList<int>{2, 0}));
  EXPECT_EQ(s->selected(), 0) << "the strip keeps no selection of its own";
}

TEST_F(SwitchTest, EachItemHasItsSeparatorAndNoOutlineWhenTheBorderWidthIsZero) {
  // Index 5 is past the two items, so neither is selected and both show the plain background.
  ButtonSwitchPage* s = strip({QStringLiteral("A"), QStringLiteral("B")}, 5, style());
  const QImage picture = s->grab().toImage();
  for (int i = 0; i < 2; ++i) {
    const QRect item = s->itemRect(i);
    // The separator takes the last pixel column inside the item, and the last item has one too.
    EXPECT_EQ(picture.pixelColor(item.right(), item.center().y()), QColor(Qt::red)) << i;
    // No outline: the top edge is the item's own background (none selected).
    EXPECT_EQ(picture.pixelColor(item.left() + 20, 0), QColor(Qt::black)) << i;
  }
}

TEST_F(SwitchTest, ATitleTooLongForItsItemIsDrawnSmallerRatherThanCutAndAShortOneKeepsItsSize) {
  ButtonSwitchPage::Style st = style();
  st.textSize = 16;
  // Title 0 is selected and title 1 is not; with both sizes at 16, only the fitting can make their
  // fonts differ.
  st.textSelectedSize = 16;
  const QString longTitle = QStringLiteral("Financing Application Records");
  ButtonSwitchPage* s = strip({QStringLiteral("Bank Card"), longTitle}, 0, st);
  EXPECT_EQ(QFontInfo(s->titleFont(0)).pixelSize(), 16);
  const QFont fitted = s->titleFont(1);
  EXPECT_LT(QFontInfo(fitted).pixelSize(), 16);
  EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(longTitle), s->itemRect(1).width());
}

TEST_F(SwitchTest, AnEmptyTitleListShowsNothing) {
  ButtonSwitchPage* s = strip({}, 0, style());
  EXPECT_EQ(s->sizeHint().width(), 0);
  // The click is still delivered to a strip of no width, so its handler must cope with having no
  // item to report.
  QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(taps_.isEmpty());
}

}  // namespace
