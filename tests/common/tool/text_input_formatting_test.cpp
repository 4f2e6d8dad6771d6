// Typing into real fields: what the user ends up seeing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "common/tool/field_money_format.h"
#include "common/tool/filtering_text_input_formatter.h"
#include "common/tool/length_limiting_text_input_formatter.h"
#include "common/tool/text_input_formatting.h"

namespace {

// An amount field as the funds dialogs build it.
class AmountField : public ::testing::Test {
 protected:
  void SetUp() override {
    TextInputFormatting::install(&field, {std::make_shared<LengthLimitingTextInputFormatter>(10),
                                          FilteringTextInputFormatter::allow(QStringLiteral("[0-9.]")),
                                          std::make_shared<PrecisionLimitFormatter>(2, QStringLiteral("[0-9]"))});
    field.show();
  }
  // GoogleTest builds a new fixture for each test, so every test starts with its own empty field.
  QLineEdit field;
};

TEST_F(AmountField, LonePointBecomesZeroPoint) {
  QTest::keyClick(&field, Qt::Key_Period);
  EXPECT_EQ(field.text(), "0.");
  // The caret has to follow the inserted zero to position 2; otherwise the next digit would land
  // before the point.
  EXPECT_EQ(field.cursorPosition(), 2);
  QTest::keyClicks(&field, "5");
  EXPECT_EQ(field.text(), "0.5");
}

TEST_F(AmountField, ThirdDecimalIsRefused) {
  QTest::keyClicks(&field, "0.555");
  EXPECT_EQ(field.text(), "0.55");
  EXPECT_EQ(field.cursorPosition(), 4);
  QTest::keyClicks(&field, ".");
  EXPECT_EQ(field.text(), "0.55");
}

// After a single 0 a 5 is refused, yet a second 0 is taken, so the rule depends on the digit typed
// and not just on the leading zero.
TEST_F(AmountField, LeadingZeroStaysAlone) {
  QTest::keyClicks(&field, "05");
  EXPECT_EQ(field.text(), "0");
  EXPECT_EQ(field.cursorPosition(), 1);
  QTest::keyClicks(&field, "0");
  EXPECT_EQ(field.text(), "00");
}

TEST_F(AmountField, LettersAreDroppedAndTheCaretStaysPut) {
  QTest::keyClicks(&field, "1234");
  QTest::keyClick(&field, Qt::Key_Home);
  QTest::keyClick(&field, Qt::Key_Right);
  // The caret stands at 1 here, after Home and one step right. Both characters are filtered out,
  // and the 9 that follows shows where the caret really is: it lands between 1 and 2.
  QTest::keyClicks(&field, "x-");
  EXPECT_EQ(field.text(), "1234");
  EXPECT_EQ(field.cursorPosition(), 1);
  QTest::keyClicks(&field, "9");
  EXPECT_EQ(field.text(), "19234");
  EXPECT_EQ(field.cursorPosition(), 2);
}

TEST_F(AmountField, RefusedEditPutsTheSelectionBack) {
  QTest::keyClicks(&field, "0.55");
  // Selecting leftwards from the end leaves the anchor at 4 and the cursor at 2.
  QTest::keyClick(&field, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(&field, Qt::Key_Left, Qt::ShiftModifier);
  ASSERT_EQ(field.selectedText(), "55");
  // Replacing "55" by "." would give two points.
  QTest::keyClick(&field, Qt::Key_Period);
  EXPECT_EQ(field.text(), "0.55");
  EXPECT_EQ(field.selectedText(), "55");
  // The cursor is at the left end of the selection, so the restore must bring back its direction
  // as well as its range.
  EXPECT_EQ(field.cursorPosition(), 2);
}

TEST_F(AmountField, DeletingEverythingLeavesItEmpty) {
  QTest::keyClicks(&field, "12.5");
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&field, Qt::Key_Backspace);
  // An empty text has to pass the formatters as it is, without a 0 being put in its place.
  EXPECT_EQ(field.text(), "");
  QTest::keyClicks(&field, "7");
  EXPECT_EQ(field.text(), "7");
}

TEST_F(AmountField, LengthIsLimited) {
  QTest::keyClicks(&field, "123456789012");
  EXPECT_EQ(field.text(), "1234567890");
}

TEST_F(AmountField, ProgrammaticTextIsNotFormattedButIsTheOldValueOfTheNextEdit) {
  field.setText("0.555");
  EXPECT_EQ(field.text(), "0.555");
  QTest::keyClicks(&field, "1");
  // The edit would give 0.5551, which has too many decimals. The fallback is the text set by the
  // program, although that text has three decimals itself.
  EXPECT_EQ(field.text(), "0.555");
  EXPECT_EQ(field.cursorPosition(), 5);
}

TEST_F(AmountField, PastedTextIsFiltered) {
  QApplication::clipboard()->setText(QStringLiteral("1,234.5"));
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  // Only the comma goes; the seven pasted characters are within the limit of ten.
  EXPECT_EQ(field.text(), "1234.5");
}

// A password field: blanks are refused however they arrive.
class PasswordField : public ::testing::Test {
 protected:
  void SetUp() override {
    // The echo mode changes only what is displayed; text() still returns the real characters, so
    // the tests can compare them.
    field.setEchoMode(QLineEdit::Password);
    TextInputFormatting::install(&field, {std::make_shared<RegexFormatter>()});
    field.show();
  }
  // Delivers text the way an input method does, without key events. sendEvent handles the event
  // before it returns and does not take ownership, so the event can live on the stack and the
  // field can be checked straight afterwards.
  void commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&field, &event);
  }
  QLineEdit field;
};

TEST_F(PasswordField, BlanksAreRefused) {
  QTest::keyClicks(&field, "ab");
  QTest::keyClick(&field, Qt::Key_Space);
  EXPECT_EQ(field.text(), "ab");
  QTest::keyClick(&field, Qt::Key_Tab);
  EXPECT_EQ(field.text(), "ab");
  commit(QStringLiteral("\u3000"));  // full-width space from an input method
  EXPECT_EQ(field.text(), "ab");
  EXPECT_EQ(field.cursorPosition(), 2);
  // Text outside ASCII is accepted from the same route, so it was the blank that caused the
  // refusal above.
  commit(QStringLiteral("密码"));
  EXPECT_EQ(field.text(), "ab密码");
  QTest::keyClicks(&field, "1!");
  EXPECT_EQ(field.text(), "ab密码1!");
}

TEST_F(PasswordField, PastedTextWithABlankIsRefusedWhole) {
  QTest::keyClicks(&field, "pw");
  QApplication::clipboard()->setText(QStringLiteral("x y"));
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  // The amount field drops single characters from a paste, but here one blank rejects all of it:
  // the result is pw, not pwxy.
  EXPECT_EQ(field.text(), "pw");
}

}  // namespace
