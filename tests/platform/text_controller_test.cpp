// A text controller and the line edits bound to it: typing reaches the
// controller, code reaches the field, selections travel both ways, and the
// two sides never echo each other; whatever handles a keystroke reads the
// text with that keystroke from the controller, and edited() reports each
// edit once, after any correction of it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "platform/text_controller.h"

namespace {

using platform::TextController;
using platform::TextFillWatcher;

class TextControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    field_ = std::make_unique<QLineEdit>();
    field_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(field_.get()));
    field_->setFocus();
  }
  TextController controller_;
  std::unique_ptr<QLineEdit> field_;
};

TEST_F(TextControllerTest, SettingTheTextPutsTheCaretAtItsEndAndSignalsOnce) {
  QSignalSpy texts(&controller_, &TextController::textChanged);
  QSignalSpy changes(&controller_, &TextController::changed);
  controller_.setSelection(0, 0);  // nothing to change yet: no signal
  controller_.setText(QStringLiteral("abc"));
  EXPECT_EQ(controller_.cursorPosition(), 3);
  EXPECT_FALSE(controller_.hasSelectedText());
  controller_.setText(QStringLiteral("abc"));
  EXPECT_EQ(texts.count(), 1);
  EXPECT_EQ(changes.count(), 1);

  controller_.setSelection(3, 1);  // backwards, caret at 1
  EXPECT_EQ(controller_.selectionStart(), 1);
  EXPECT_EQ(controller_.selectionLength(), 2);
  controller_.setSelection(9, -4);  // clamped to the text
  EXPECT_EQ(controller_.anchor(), 3);
  EXPECT_EQ(controller_.cursorPosition(), 0);
  EXPECT_EQ(texts.count(), 1);
  EXPECT_EQ(changes.count(), 3);
}

TEST_F(TextControllerTest, BindingShowsTheControllersValueAtOnce) {
  controller_.setValue(QStringLiteral("hello"), 1, 4);
  controller_.bind(field_.get());
  EXPECT_EQ(field_->text(), "hello");
  EXPECT_EQ(field_->selectedText(), "ell");
  EXPECT_EQ(field_->cursorPosition(), 4);
  EXPECT_EQ(controller_.anchor(), 1);  // showing it did not write anything back
}

TEST_F(TextControllerTest, TypingAndSelectingInTheFieldReachTheController) {
  controller_.bind(field_.get());
  QSignalSpy texts(&controller_, &TextController::textChanged);
  QTest::keyClicks(field_.get(), QStringLiteral("mail"));
  EXPECT_EQ(controller_.text(), "mail");
  EXPECT_EQ(controller_.cursorPosition(), 4);
  EXPECT_EQ(texts.count(), 4);
  EXPECT_EQ(texts.last().first().toString(), "mail");

  QTest::keyClick(field_.get(), Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(field_.get(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(controller_.selectionStart(), 2);
  EXPECT_EQ(controller_.selectionLength(), 2);
  EXPECT_EQ(controller_.anchor(), 4);
  EXPECT_EQ(controller_.cursorPosition(), 2);

  QTest::keyClicks(field_.get(), QStringLiteral("x"));  // replaces the selection
  EXPECT_EQ(controller_.text(), "max");
  EXPECT_FALSE(controller_.hasSelectedText());
  EXPECT_EQ(texts.count(), 5);
}

TEST_F(TextControllerTest, CodeReachesTheFieldWithoutComingBack) {
  controller_.bind(field_.get());
  QSignalSpy changes(&controller_, &TextController::changed);
  QSignalSpy fieldTexts(field_.get(), &QLineEdit::textChanged);
  controller_.setText(QStringLiteral("filled by code"));
  EXPECT_EQ(field_->text(), "filled by code");
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(fieldTexts.count(), 1);

  controller_.setSelection(0, 6);
  EXPECT_EQ(field_->selectedText(), "filled");
  EXPECT_EQ(field_->cursorPosition(), 6);
  EXPECT_EQ(changes.count(), 2);

  controller_.clear();
  EXPECT_EQ(field_->text(), QString());
  EXPECT_EQ(changes.count(), 3);
}

TEST_F(TextControllerTest, TwoFieldsOnOneControllerFollowEachOther) {
  QLineEdit second;
  controller_.bind(field_.get());
  controller_.bind(&second);
  QTest::keyClicks(field_.get(), QStringLiteral("ab"));
  EXPECT_EQ(second.text(), "ab");
  second.setText(QStringLiteral("xyz"));
  EXPECT_EQ(field_->text(), "xyz");
  EXPECT_EQ(controller_.text(), "xyz");
}

TEST_F(TextControllerTest, AFieldGoneLeavesTheControllerWorking) {
  controller_.bind(field_.get());
  QTest::keyClicks(field_.get(), QStringLiteral("kept"));
  field_.reset();
  controller_.setText(QStringLiteral("later"));
  EXPECT_EQ(controller_.text(), "later");
}

// Each keystroke, as a handler of the field's textEdited connected after the
// binding and as edited() report it: the controller already holds the text
// with the key in it (the field emits textEdited before textChanged).
TEST_F(TextControllerTest, EveryHandlerOfAKeystrokeReadsTheTextWithIt) {
  controller_.bind(field_.get());
  QStringList readOnTextEdited;
  QObject::connect(field_.get(), &QLineEdit::textEdited, &controller_,
                   [&] { readOnTextEdited << controller_.text(); });
  QStringList readOnEdited;
  QStringList reported;
  QObject::connect(&controller_, &TextController::edited, &controller_, [&](const QString& text) {
    readOnEdited << controller_.text();
    reported << text;
  });
  QTest::keyClicks(field_.get(), QStringLiteral("23"));
  QTest::keyClick(field_.get(), Qt::Key_Backspace);
  const QStringList typed{QStringLiteral("2"), QStringLiteral("23"), QStringLiteral("2")};
  EXPECT_EQ(readOnTextEdited, typed);
  EXPECT_EQ(readOnEdited, typed);
  EXPECT_EQ(reported, typed);

  // Text set by code is no edit.
  controller_.setText(QStringLiteral("7"));
  field_->setText(QStringLiteral("8"));
  EXPECT_EQ(reported.size(), 3);
}

// A field whose edits a handler of textEdited corrects (as an input
// formatter does, by setting the field's text): edited() comes once per
// keystroke, with the corrected text, whether the correction was connected
// before the binding or after it.
TEST_F(TextControllerTest, AnEditCorrectedInTheFieldIsReportedOnceCorrected) {
  for (const bool correctedFirst : {true, false}) {
    SCOPED_TRACE(correctedFirst ? "correction connected first" : "binding first");
    QLineEdit field;
    field.show();
    TextController controller;
    // Keeps digits only.
    const auto correct = [&field] {
      QString digits = field.text();
      digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
      if (digits != field.text()) field.setText(digits);
    };
    if (correctedFirst) QObject::connect(&field, &QLineEdit::textEdited, &field, correct);
    controller.bind(&field);
    if (!correctedFirst) QObject::connect(&field, &QLineEdit::textEdited, &field, correct);
    QStringList reported;
    QStringList held;
    QObject::connect(&controller, &TextController::edited, &controller, [&](const QString& text) {
      reported << text;
      held << controller.text();
    });
    QTest::keyClicks(&field, QStringLiteral("1a2"));
    const QStringList expected{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("12")};
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(held, expected);
    EXPECT_EQ(controller.text(), QStringLiteral("12"));
  }
}

TEST(TextFillWatcher, ReportsAfterEveryChangeWhetherAllHoldMoreThanSpace) {
  TextController a, b;
  auto gone = std::make_unique<TextController>(QStringLiteral("x"));
  std::vector<bool> reports;
  TextFillWatcher watcher({&a, &b}, [&](bool filled) { reports.push_back(filled); });
  EXPECT_TRUE(reports.empty());
  a.setText(QStringLiteral("a"));
  b.setText(QStringLiteral("  "));
  b.setText(QStringLiteral(" b "));
  b.setSelection(0, 1);  // a caret move is a change too
  a.clear();
  EXPECT_EQ(reports, (std::vector<bool>{false, false, true, true, false}));

  TextFillWatcher withGone({&a, gone.get()}, {});
  a.setText(QStringLiteral("a"));
  EXPECT_TRUE(withGone.allFilled());
  gone.reset();
  EXPECT_FALSE(withGone.allFilled());
}

}  // namespace
