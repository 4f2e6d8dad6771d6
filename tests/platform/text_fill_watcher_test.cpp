/*
 * Feeds text into line edits bound to controllers and records each answer of a watcher over those
 * controllers, true when all their texts hold more than blanks. A change of text, caret or
 * selection travels from field to controller to watcher and ends as one entry in the reports
 * vector. Nothing is recorded without a change, so the tests count entries or read the last one.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <memory>

#include "platform/text_controller.h"

// The fill watcher as the login screen uses it: over the controllers of
// three fields that the user types into.
namespace {

using platform::TextController;
using platform::TextFillWatcher;

class ThreeFields : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      controllers[i].bind(&fields[i]);
      fields[i].show();
    }
    listener = std::make_unique<TextFillWatcher>(
        QList<TextController*>{&controllers[0], &controllers[1], &controllers[2]},
        [this](bool filled) { reports.push_back(filled); });
  }
  // Members are destroyed in reverse order: the listener goes first, before the vector its
  // callback writes to and the controllers it watches.
  TextController controllers[3];
  QLineEdit fields[3];
  std::vector<bool> reports;
  std::unique_ptr<TextFillWatcher> listener;
};

TEST_F(ThreeFields, ReportsFalseUntilTheLastFieldIsFilled) {
  EXPECT_TRUE(reports.empty());  // nothing at construction
  QTest::keyClicks(&fields[0], "a@b.c");
  EXPECT_EQ(reports, std::vector<bool>(5, false));  // one report per keystroke
  QTest::keyClicks(&fields[1], "pw");
  QTest::keyClick(&fields[2], Qt::Key_Space);  // blanks only: still empty
  // Five keys in the first field, two in the second and one blank in the third make eight reports.
  ASSERT_EQ(reports.size(), 8u);
  EXPECT_FALSE(reports.back());
  QTest::keyClicks(&fields[2], "7");
  ASSERT_EQ(reports.size(), 9u);
  EXPECT_TRUE(reports.back());
}

TEST_F(ThreeFields, ReportsAgainOnCaretAndSelectionMoves) {
  fields[0].setText("a");
  fields[1].setText("b");
  fields[2].setText("cd");
  // Drops the reports of the three calls above; the caret now stands after "cd", so Left can move
  // it.
  reports.clear();
  QTest::keyClick(&fields[2], Qt::Key_Left);
  EXPECT_EQ(reports, std::vector<bool>{true});
  QTest::keyClick(&fields[2], Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(reports, (std::vector<bool>{true, true}));
  // Emptying the text gives the third report, false, and leaves the caret at 0.
  fields[1].setText("");
  QTest::keyClick(&fields[1], Qt::Key_Left);  // a caret that cannot move: no change, no report
  EXPECT_EQ(reports, (std::vector<bool>{true, true, false}));
}

TEST_F(ThreeFields, TextsAreTrimmedOfUnicodeBlanks) {
  fields[0].setText("a");
  fields[1].setText("b");
  // U+3000 is the ideographic space; trimming ASCII blanks alone would leave it and count the
  // field as filled.
  fields[2].setText(QStringLiteral("\u3000 \t"));
  EXPECT_FALSE(reports.back());
  fields[2].setText(QStringLiteral(" x "));
  EXPECT_TRUE(reports.back());
  EXPECT_TRUE(listener->allFilled());
}

TEST(TextFillWatcherFields, DestroyedControllerCountsAsEmpty) {
  QLineEdit first;
  QLineEdit second;
  TextController firstText;
  auto* secondText = new TextController;
  firstText.bind(&first);
  secondText->bind(&second);
  std::vector<bool> reports;
  TextFillWatcher listener({&firstText, secondText}, [&](bool filled) { reports.push_back(filled); });
  second.setText("x");
  first.setText("y");
  EXPECT_TRUE(reports.back());
  // The second field still shows "x", but the watcher goes by controllers, so the next change of
  // the first one reports false.
  delete secondText;
  first.setText("z");
  EXPECT_FALSE(reports.back());
}

}  // namespace
