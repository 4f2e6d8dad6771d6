// The dialog form controls driven by real keys and clicks: the input rules of
// the labelled input (as a table of typed and pasted cases), its outlines,
// callbacks and suffix; the read-only value box, the drop-down button and the
// details input of a bank outside the list.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "common/color/account_colors.h"
#include "common/color/td_color_config.h"
#include "platform/house_text.h"
#include "platform/text_controller.h"
#include "utils/translation/installed_messages.h"
#include "widget_test_support.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/my_bank_other_page.h"
#include "widgets/outlined_box.h"

namespace {

// The border handed to each input and drop-down. The first two hex digits are alpha, so FF makes
// it opaque. An enabled input without focus is expected to report exactly this colour.
const QColor kBorder = QColor::fromRgba(0xFF4F535A);
const QColor kInput = Qt::white;
const QColor kHint = Qt::gray;

// Stacks the controls under test in one column of a real window. Tests build them through put() or
// field(), which return once the window has processed its pending events, so geometry can be
// checked at once.
class FormControlTest : public InstalledMessages {
 protected:
  void SetUp() override {
    // This override replaces the base SetUp, so the base version has to be called by hand, before
    // the locale is chosen.
    InstalledMessages::SetUp();
    useLocale(QStringLiteral("zh_CN"));
    column_ = new QVBoxLayout(&window_);
    column_->setContentsMargins(0, 0, 0, 0);
    // Keeps the rows together at the top instead of spreading them over the spare height of the
    // window.
    column_->setAlignment(Qt::AlignTop);
  }
  // Adds a widget to the column and hands the same pointer back. The layout makes the window its
  // parent, so a test need not delete it.
  template <class W>
  W* put(W* widget) {
    column_->addWidget(widget);
    // The window is shown once, with its first widget already in place. It must be active before a
    // control can hold keyboard focus, which the focus checks depend on.
    if (!window_.isVisible()) {
      window_.showSized({500, 400});
      window_.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    // Adding a widget posts a layout request; handling it here gives the widget its final geometry
    // before the caller reads it.
    QCoreApplication::processEvents();
    return widget;
  }
  // Each input made here is bound to the same text_, so text set beforehand appears in the new
  // input. The options are moved on and should not be used by the caller afterwards.
  MyAlertFieldPage* field(MyAlertFieldPage::Options options = {}) {
    return put(new MyAlertFieldPage(kBorder, &text_, kInput, kHint, QStringLiteral("请输入"),
                                    QStringLiteral("金额"), std::move(options)));
  }

  widget_test::ThemedWindow window_;
  QVBoxLayout* column_ = nullptr;
  platform::TextController text_;
};

// One edit: the text before it, what is typed or pasted at the end, and
// what the input shows after it.
struct EditCase {
  const char* what;
  bool isNumber;
  // Has an effect together with isNumber: the first row has isDecimal set but isNumber off, and
  // still takes letters.
  bool isDecimal;
  // The number of places allowed after the point. With 2, "12.34" takes no further "5".
  int digitInt;
  // Limits the whole text, including what was there before: with "ab" present and a limit of 5, a
  // paste of "cdefgh" adds just "cde".
  int maxTextCount;
  const char* before;
  const char* typed;
  // A paste reaches the input as one edit and is judged as a whole, while typed characters arrive
  // one by one. Pasting "1.234" after "7" would give three places, so none of it is taken.
  bool paste;
  const char* after;
};

// The row with limit 4 fixes the order of the rules. "1a2345" is first cut to "1a23" and then
// filtered to "123"; filtering first would have given "12345" and then "1234".
TEST_F(FormControlTest, InputRulesApplyLengthThenFilterThenPrecision) {
  const EditCase cases[] = {
      {"plain: letters are taken", false, true, 2, 20, "", "abc", false, "abc"},
      {"plain: the 21st character has no effect", false, true, 2, 20, "abcdefghijklmnopqrst", "u", false,
       "abcdefghijklmnopqrst"},
      {"plain: a long paste is cut to the limit", false, true, 2, 5, "ab", "cdefgh", true, "abcde"},
      {"plain: points and places mean nothing", false, false, 0, 20, "0", "12.345", false, "012.345"},
      {"decimal: a leading point becomes 0.", true, true, 2, 20, "", ".", false, "0."},
      {"decimal: .5 gives 0.5", true, true, 2, 20, "", ".5", false, "0.5"},
      {"decimal: a third place is refused", true, true, 2, 20, "12.34", "5", false, "12.34"},
      {"decimal: a second point is refused", true, true, 2, 20, "12.3", ".", false, "12.3"},
      {"decimal: 5 after a leading 0 leaves 0", true, true, 2, 20, "0", "5", false, "0"},
      {"decimal: letters are dropped", true, true, 2, 20, "1", "a2b", false, "12"},
      {"decimal: a pasted amount loses its commas", true, true, 2, 20, "", "1,234.5", true, "1234.5"},
      {"decimal: a paste with too many places is refused", true, true, 2, 20, "7", "1.234", true, "7"},
      {"decimal: the length cut comes before the filter", true, true, 2, 4, "", "1a2345", true, "123"},
      {"integer: points and letters are dropped", true, false, 0, 20, "", "1.2a3", false, "123"},
      {"integer: an input beginning with 0 stays 0", true, false, 0, 20, "", "05", false, "0"},
      {"integer: a pasted point is dropped", true, false, 0, 20, "", ".7", true, "7"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    MyAlertFieldPage::Options options;
    options.isNumber = c.isNumber;
    options.isDecimal = c.isDecimal;
    options.digitInt = c.digitInt;
    options.maxTextCount = c.maxTextCount;
    // Set before the input and its callback exist, so the starting text cannot be mistaken for a
    // reported edit.
    text_.setText(QString::fromUtf8(c.before));
    QList<QString> reported;
    options.onValueChanged = [&](const QString& t) { reported.append(t); };
    auto* page = field(std::move(options));
    QLineEdit* input = page->input();
    input->setFocus();
    // Moves the cursor to the end without selecting, so the new characters are appended and do not
    // replace the starting text.
    input->end(false);
    if (c.paste) {
      // Goes through the real clipboard and the paste shortcut, so the input's own paste handling
      // is exercised. Whatever the clipboard held before is overwritten.
      QApplication::clipboard()->setText(QString::fromUtf8(c.typed));
      QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClicks(input, QString::fromUtf8(c.typed));
    }
    EXPECT_EQ(input->text(), QString::fromUtf8(c.after));
    EXPECT_EQ(text_.text(), QString::fromUtf8(c.after)) << "the caller's controller holds what is shown";
    // Only accepted edits are reported, each with the text shown after it.
    if (QString::fromUtf8(c.after) == QString::fromUtf8(c.before))
      EXPECT_TRUE(reported.isEmpty()) << reported.join(u'|').toStdString();
    else
      EXPECT_EQ(reported.last(), QString::fromUtf8(c.after));
    // Otherwise the old input would stay bound to text_ while the next row sets it, with a
    // callback that refers to this row's finished list.
    delete page;
  }
}

TEST_F(FormControlTest, TheOutlineFollowsFocusAndTheDisabledStateAndTapsReachOnlyAnEnabledInput) {
  int taps = 0;
  MyAlertFieldPage::Options enabled;
  enabled.onTapBlock = [&] { ++taps; };
  auto* page = field(std::move(enabled));
  page->input()->clearFocus();  // the active window gives its first input the focus
  EXPECT_EQ(page->outlineColor(), kBorder);
  // One click has to do two things: run the tap callback and give the input the focus, which in
  // turn changes the outline.
  QTest::mouseClick(page->input(), Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(page->input()->hasFocus());
  EXPECT_EQ(page->outlineColor(), TdAccountColors::of(TdAccountColors::kFocusedBorder));
  page->input()->clearFocus();
  EXPECT_EQ(page->outlineColor(), kBorder);

  int disabledTaps = 0;
  MyAlertFieldPage::Options disabled;
  disabled.isCanEdit = false;
  disabled.onTapBlock = [&] { ++disabledTaps; };
  auto* off = field(std::move(disabled));
  // A disabled input ignores the border colour it was given and takes one from the theme.
  EXPECT_EQ(off->outlineColor(), TdColorConfig().HASH_COLOR_323436_DCDCDC);
  // The click and the keys are sent straight to the input, so it is the disabled state that has to
  // stop them, not a lack of access.
  QTest::mouseClick(off->input(), Qt::LeftButton);
  QTest::keyClicks(off->input(), "12");
  EXPECT_EQ(disabledTaps, 0);
  EXPECT_FALSE(off->input()->hasFocus());
  EXPECT_EQ(off->input()->text(), text_.text());
}

TEST_F(FormControlTest, TheRowLaysOutMarginLabelAndBoxAndTheSuffixDefaultsToHkd) {
  MyAlertFieldPage::Options options;
  options.isSuffer = true;
  auto* page = field(std::move(options));
  EXPECT_EQ(page->height(), 28);
  EXPECT_EQ(page->label()->geometry().left(), 20);
  EXPECT_EQ(page->label()->width(), 76);
  // The box starts where the label ends: a margin of 20 plus a label of 76 gives 96.
  EXPECT_EQ(page->box()->geometry(), QRect(96, 0, 220, 28));
  ASSERT_NE(page->suffix(), nullptr);
  EXPECT_EQ(page->suffix()->text(), QStringLiteral("HKD"));
  EXPECT_EQ(page->suffix()->width(), 40);
  // QRect::right() is left + width - 1, so in a box 220 wide the last column is 219. A suffix of
  // 40 therefore covers columns 180 to 219.
  EXPECT_EQ(page->suffix()->geometry().right(), page->box()->width() - 1);
  EXPECT_EQ(page->input()->placeholderText(), QStringLiteral("请输入"));
  // With default options isSuffer is off and suffix() returns null, so callers have to check it.
  EXPECT_EQ(field()->suffix(), nullptr);
}

TEST_F(FormControlTest, AReadOnlyValueKeepsItsBoxWithoutAnOutline) {
  auto* framed = put(new FieldDisablePage(Qt::white, QStringLiteral("88000001"), Qt::gray, QStringLiteral("账号")));
  FieldDisablePage::Options bare;
  bare.isBorder = false;
  auto* plain = put(new FieldDisablePage(Qt::white, QStringLiteral("88000001"), Qt::gray, QStringLiteral("账号"), bare));
  // Turning the border off must not move the value, so a framed and a plain row line up under each
  // other.
  EXPECT_EQ(framed->box()->geometry(), plain->box()->geometry());
  EXPECT_EQ(framed->box()->geometry(), QRect(100, 0, 220, 28));
  EXPECT_EQ(framed->box()->outline(), TdAccountColors::of(TdAccountColors::kFormValueBorder));
  // The outline is made transparent instead of being removed, which is why the geometry stays
  // equal.
  EXPECT_EQ(plain->box()->outline().alpha(), 0);
  EXPECT_EQ(framed->valueLabel()->text(), QStringLiteral("88000001"));
  // The text can be neither selected nor copied with the mouse or keyboard.
  EXPECT_EQ(framed->valueLabel()->textInteractionFlags(), Qt::NoTextInteraction);
  EXPECT_EQ(framed->valueLabel()->geometry().left(), 10);
}

// A value from the house may be of any length: the box holds a line's worth
// of it, cut with an ellipsis, however it is given, and an ordinary value
// stays whole.
TEST_F(FormControlTest, AReadOnlyValueHoldsALineOfAnyLongValue) {
  // 1 << 20 is 1,048,576 characters, far beyond any line, and W is a wide letter, so both the
  // character limit and the pixel width are put to the test.
  const QString huge(1 << 20, QLatin1Char('W'));
  auto* given = put(new FieldDisablePage(Qt::white, huge, Qt::gray, QStringLiteral("开户省")));
  auto* set = put(new FieldDisablePage(Qt::white, QString(), Qt::gray, QStringLiteral("开户市")));
  // The second way in: the limit has to hold for setValue() as well as for the constructor.
  set->setValue(huge);
  for (FieldDisablePage* field : {given, set}) {
    const QString held = field->valueLabel()->text();
    // The extra 1 is the ellipsis, which comes on top of the kLineChars characters that may be
    // kept.
    EXPECT_LE(held.size(), platform::HouseText::kLineChars + 1);
    EXPECT_TRUE(held.endsWith(QChar(platform::HouseText::kEllipsis)));
    // A text within the character limit can still be wider than the label, so the string actually
    // shown is measured in pixels separately.
    EXPECT_LE(field->valueLabel()->fontMetrics().horizontalAdvance(field->shownValue()),
              field->valueLabel()->contentsRect().width());
  }
  // 34 characters must come through uncut, and nothing of the earlier long value may remain.
  set->setValue(QStringLiteral("GB29NWBK6016133192681912345678ABCD"));
  EXPECT_EQ(set->valueLabel()->text(), QStringLiteral("GB29NWBK6016133192681912345678ABCD"));
}

TEST_F(FormControlTest, ADropDownShowsItsHintUntilChosenAndTapsOnlyWhileClickable) {
  int taps = 0;
  MyAlertButtonPage::Options keyed;
  // The key becomes the object name of the box, which is how the window finds it below.
  keyed.locationKey = QStringLiteral("bankBox");
  auto* empty = put(new MyAlertButtonPage([&] { ++taps; }, kBorder, Qt::white, kHint, QString(), Qt::gray,
                                          QStringLiteral("银行"), keyed));
  // An empty value brings up the hint in the hint colour; a value that is given replaces it.
  EXPECT_EQ(empty->valueLabel()->text(), QStringLiteral("请选择"));
  EXPECT_EQ(empty->valueLabel()->palette().color(QPalette::WindowText), kHint);
  ASSERT_NE(empty->arrow(), nullptr);
  EXPECT_EQ(window_.findChild<OutlinedBox*>(QStringLiteral("bankBox")), empty->box());
  QTest::mouseClick(empty->box(), Qt::LeftButton, {}, QPoint(20, 10));
  // Sent to the box at the arrow's position. Together with the click at (20, 10) it makes two
  // taps; the click on the label adds none.
  QTest::mouseClick(empty->box(), Qt::LeftButton, {}, empty->arrow()->geometry().center());
  QTest::mouseClick(empty->label(), Qt::LeftButton);
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(empty->boxTopLeftInWindow(), empty->box()->mapTo(&window_, QPoint(0, 0)));

  MyAlertButtonPage::Options fixed;
  // Turning clicks off also leaves the arrow out, so arrow() returns null. The empty title does
  // the same to label().
  fixed.canClick = false;
  auto* locked = put(new MyAlertButtonPage([&] { ++taps; }, kBorder, Qt::white, kHint, QStringLiteral("中国银行"),
                                           Qt::gray, QString(), fixed));
  EXPECT_EQ(locked->arrow(), nullptr);
  EXPECT_EQ(locked->label(), nullptr);
  EXPECT_EQ(locked->box()->geometry().left(), 20) << "no label column when the title is empty";
  EXPECT_EQ(locked->valueLabel()->text(), QStringLiteral("中国银行"));
  QTest::mouseClick(locked->box(), Qt::LeftButton, {}, QPoint(20, 10));
  // Still the two taps of the first drop-down, as both share the counter.
  EXPECT_EQ(taps, 2);

  // Switched before the next drop-down is built, so this checks the hint picked at construction.
  useLocale(QStringLiteral("en_US"));
  auto* english = put(new MyAlertButtonPage([] {}, kBorder, Qt::white, kHint, QString(), Qt::gray, QStringLiteral("Bank")));
  EXPECT_EQ(english->valueLabel()->text(), QStringLiteral("Please select"));
}

TEST_F(FormControlTest, TheBankDetailsInputTakesAtMost300CharactersAndReportsTaps) {
  int detailTaps = 0, fieldTaps = 0;
  QList<QString> changes;
  // The second argument decides the outline: true gives the focused border here, false the
  // ordinary one at the end of the test.
  auto* page = put(new MyBankOtherPage(
      &text_, true, [&] { ++detailTaps; }, [&] { ++fieldTaps; }, [&](const QString& t) { changes.append(t); }));
  EXPECT_EQ(page->height(), 150);
  EXPECT_EQ(page->box()->size(), QSize(220, 150));
  EXPECT_EQ(page->box()->outline(), TdAccountColors::of(TdAccountColors::kFocusedBorder));
  EXPECT_EQ(page->input()->placeholderText(), QStringLiteral("请输入详细信息"));

  QTest::mouseClick(page->detailLabel(), Qt::LeftButton);
  // In a QPlainTextEdit mouse events arrive at the viewport, so a click sent to the edit itself
  // would not act like a user's.
  QTest::mouseClick(page->input()->viewport(), Qt::LeftButton);
  EXPECT_EQ(detailTaps, 1);
  EXPECT_EQ(fieldTaps, 1);

  page->input()->setFocus();
  QTest::keyClicks(page->input(), QString(299, u'a'));
  EXPECT_EQ(page->input()->toPlainText().size(), 299);
  // After 299 characters there is room for one more: "b" becomes the 300th and "c" is dropped.
  QTest::keyClicks(page->input(), "bc");
  EXPECT_EQ(page->input()->toPlainText(), QString(299, u'a') + u'b') << "the 301st character is refused";
  EXPECT_EQ(text_.text(), page->input()->toPlainText());
  EXPECT_EQ(changes.last(), page->input()->toPlainText());

  // Lines beyond what the box shows scroll inside it.
  page->input()->clear();
  // Twelve breaks make thirteen lines, more than fit into 150 pixels.
  for (int i = 0; i < 12; ++i) QTest::keyClick(page->input(), Qt::Key_Return);
  EXPECT_GT(page->input()->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(page->box()->height(), 150);

  // Built without a controller and with empty callbacks, so both are optional at construction.
  auto* plain = put(new MyBankOtherPage(nullptr, false, {}, {}, {}));
  EXPECT_EQ(plain->box()->outline(), TdColorConfig().HASH_COLOR_4F535A_B9B9B9);
}

TEST_F(FormControlTest, TheHeadBarShowsItsTitleAndLeavesClosingToItsCaller) {
  int closes = 0;
  auto* head = put(new MyAlertHeadPage(QStringLiteral("今日汇率"), [&] { ++closes; }));
  EXPECT_EQ(head->height(), 38);
  EXPECT_EQ(head->title(), QStringLiteral("今日汇率"));
  QTest::mouseClick(head->closeButton(), Qt::LeftButton);
  EXPECT_EQ(closes, 1);
  // The click ran the callback and nothing else; the bar neither hides nor closes itself.
  EXPECT_TRUE(head->isVisible());
}

}  // namespace
