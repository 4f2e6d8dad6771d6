// The layout check itself, on small hand-made screens: what it names and what
// it leaves alone.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/overlay.h"
#include "support/layout_check.h"

namespace {

using testing_support::layoutFaults;

// Gives each test its own exposed 300 x 200 window, and those sizes are what the coordinates in
// the tests are measured against. Widgets made with plain `new` need no delete, because they end
// up under window_ and go with it.
class LayoutCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(300, 200);
    window_.show();
    // A failed assertion here skips the test body, so no check runs on a window that never
    // appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  QWidget window_;
};

// Whether some fault line holds every part.
bool names(const QStringList& faults, std::initializer_list<const char*> parts) {
  // All parts must stand in the same fault line: "#buy" in one line and "cut by QWidget" in
  // another is no match. An empty fault list gives false.
  for (const QString& fault : faults) {
    bool all = true;
    for (const char* part : parts) all = all && fault.contains(QLatin1String(part));
    if (all) return true;
  }
  return false;
}

TEST_F(LayoutCheckTest, AWholeScreenHasNoFault) {
  auto* column = new QVBoxLayout(&window_);
  column->addWidget(new QLabel(QStringLiteral("Name"), &window_));
  column->addWidget(new QLineEdit(&window_));
  column->addWidget(new QPushButton(QStringLiteral("Query"), &window_));
  // The window is already visible, so the layout shows and places its new children through posted
  // events; without this turn of the event loop they would still be hidden and unplaced.
  QTest::qWait(0);
  EXPECT_EQ(layoutFaults(&window_), QStringList());
}

TEST_F(LayoutCheckTest, NamesAButtonCutByItsParentOrByTheWindow) {
  auto* box = new QWidget(&window_);
  box->setGeometry(0, 0, 100, 50);
  auto* half = new QPushButton(QStringLiteral("Buy"), box);
  half->setObjectName(QStringLiteral("buy"));
  // Spans y 30 to 59 in a box 50 high, so the bottom 10 px are cut by the box although the window
  // has room for them.
  half->setGeometry(10, 30, 60, 30);
  auto* below = new QPushButton(QStringLiteral("Sell"), &window_);
  below->setObjectName(QStringLiteral("sell"));
  // Ends at y 220 in a window 200 high, so here the window itself does the cutting.
  below->setGeometry(10, 190, 60, 30);
  auto* squeezed = new QPushButton(&window_);
  squeezed->setObjectName(QStringLiteral("squeezed"));
  squeezed->setGeometry(200, 10, 0, 30);
  // Children added to a window already on screen stay hidden until shown.
  box->show();
  half->show();
  below->show();
  squeezed->show();
  const QStringList faults = layoutFaults(&window_);
  EXPECT_TRUE(names(faults, {"#buy", "cut by QWidget"})) << faults.join('\n').toStdString();
  EXPECT_TRUE(names(faults, {"#sell", "cut by"})) << faults.join('\n').toStdString();
  EXPECT_TRUE(names(faults, {"#squeezed", "squeezed to nothing"})) << faults.join('\n').toStdString();
}

TEST_F(LayoutCheckTest, NamesSiblingsThatOverlapWhereBothHoldControls) {
  // A row squeezed under its neighbour, as a layout too small for its
  // fixed-height rows leaves it.
  auto* form = new QWidget(&window_);
  form->setObjectName(QStringLiteral("form"));
  form->setGeometry(0, 0, 300, 120);
  new QPushButton(QStringLiteral("Buy"), form);
  auto* tabs = new QWidget(&window_);
  tabs->setObjectName(QStringLiteral("tabs"));
  // The form reaches down to y 119 and this starts at y 100, so they share 20 px. The button stays
  // at the form's top, clear of the label: the overlap is between the two holders, not between
  // their controls.
  tabs->setGeometry(0, 100, 300, 40);
  new QLabel(QStringLiteral("Positions"), tabs);
  form->show();
  tabs->show();
  const QStringList faults = layoutFaults(&window_);
  EXPECT_TRUE(names(faults, {"#form", "#tabs", "overlap"})) << faults.join('\n').toStdString();
}

TEST_F(LayoutCheckTest, LeavesDecorationsLayersAndHiddenPagesAlone) {
  // A picture under a text, a badge that lets the mouse through, the pages a
  // stack does not show and the window's overlay layer.
  auto* picture = new QLabel(&window_);
  picture->setGeometry(0, 0, 100, 40);
  auto* text = new QLabel(QStringLiteral("Tip"), &window_);
  // Lies wholly inside the picture, so the two labels do overlap.
  text->setGeometry(10, 10, 60, 20);
  auto* badge = new QWidget(&window_);
  badge->setAttribute(Qt::WA_TransparentForMouseEvents);
  badge->setGeometry(50, 0, 10, 10);
  auto* stack = new QStackedWidget(&window_);
  stack->setGeometry(0, 50, 300, 100);
  // Both pages fill the same rectangle, but the stack shows only the current one.
  stack->addWidget(new QPushButton(QStringLiteral("One")));
  stack->addWidget(new QPushButton(QStringLiteral("Two")));
  auto* overlay = new platform::Overlay(&window_);
  auto* dialog = new QWidget;
  dialog->resize(120, 60);
  overlay->showDialog(dialog);
  for (QWidget* w : {static_cast<QWidget*>(picture), static_cast<QWidget*>(text), badge,
                     static_cast<QWidget*>(stack)})
    w->show();
  QTest::qWait(0);
  EXPECT_EQ(layoutFaults(&window_), QStringList());
}

TEST_F(LayoutCheckTest, LeavesWhatAScrollAreaHidesToScrolling) {
  auto* area = new QScrollArea(&window_);
  area->setGeometry(0, 0, 300, 100);
  auto* content = new QWidget;
  content->resize(280, 400);
  auto* far = new QPushButton(QStringLiteral("Far"), content);
  // At y 350 in an area 100 high, the button is out of sight until scrolled to.
  far->setGeometry(10, 350, 60, 30);
  area->setWidget(content);
  area->show();
  QTest::qWait(0);
  EXPECT_EQ(layoutFaults(&window_), QStringList());
}

TEST_F(LayoutCheckTest, NamesTextWiderThanItsRoom) {
  auto* label = new QLabel(QStringLiteral("Transaction summary"), &window_);
  label->setObjectName(QStringLiteral("title"));
  label->setGeometry(0, 0, 30, 20);
  auto* wrapped = new QLabel(QStringLiteral("Withdrawal amount and more words than fit"), &window_);
  wrapped->setObjectName(QStringLiteral("wrapped"));
  wrapped->setWordWrap(true);
  // At 60 px wide the text needs several lines, more than 20 px can hold.
  wrapped->setGeometry(0, 40, 60, 20);
  auto* button = new QPushButton(QStringLiteral("Query the whole history"), &window_);
  button->setObjectName(QStringLiteral("query"));
  button->setGeometry(0, 80, 40, 26);
  label->show();
  wrapped->show();
  button->show();
  const QStringList faults = layoutFaults(&window_);
  EXPECT_TRUE(names(faults, {"#title", "needs"})) << faults.join('\n').toStdString();
  EXPECT_TRUE(names(faults, {"#wrapped", "wraps"})) << faults.join('\n').toStdString();
  EXPECT_TRUE(names(faults, {"#query", "needs"})) << faults.join('\n').toStdString();
  // The same widgets with the text check off: the filter keeps only lines with "needs", so other
  // faults would not fail this.
  EXPECT_EQ(layoutFaults(&window_, {.textFits = false}).filter(QStringLiteral("needs")), QStringList());
}

}  // namespace
