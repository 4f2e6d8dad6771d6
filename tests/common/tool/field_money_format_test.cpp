/*
 * Feeds edits to PrecisionLimitFormatter and RegexFormatter and checks the value the field ends up
 * with. Each table row gives the text before and after an edit; runTable builds both values with
 * the caret at the end and expects the new value, the old one or a third text with its own caret.
 * MessageCapture swaps Qt's message handler for the length of a test, to check that the first
 * formatter logs both texts and the second logs nothing.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "common/tool/field_money_format.h"

namespace {

TextEditingValue at(const char* text) {
  const QString t = QString::fromUtf8(text);
  return TextEditingValue::caret(t, static_cast<int>(t.size()));
}

std::string show(const TextEditingValue& v) {
  return "\"" + v.text.toStdString() + "\" [" + std::to_string(v.selectionBase) + "," +
         std::to_string(v.selectionExtent) + "]";
}

// text and caret matter only for Value; New and Old take the whole value that at() built.
struct Case {
  const char* oldText;
  const char* newText;
  // What the field takes: "new", "old", or a text with its caret.
  enum Kind { New, Old, Value } kind;
  const char* text = "";
  int caret = -1;
};

void runTable(TextInputFormatter& formatter, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const TextEditingValue oldValue = at(c.oldText);
    const TextEditingValue newValue = at(c.newText);
    const TextEditingValue got = formatter.format(oldValue, newValue);
    TextEditingValue want = c.kind == Case::New ? newValue : c.kind == Case::Old ? oldValue : TextEditingValue{};
    // The caret serves as both ends of the selection. Rows that expect an empty text need Value
    // with -1, since New would put the caret at 0.
    if (c.kind == Case::Value) want = TextEditingValue{QString::fromUtf8(c.text), c.caret, c.caret};
    EXPECT_EQ(got, want) << "old " << c.oldText << " new " << c.newText << " -> " << show(got);
  }
}

TEST(PrecisionLimitFormatter, TwoDecimals) {
  // After a leading 0 the second digit decides: 05 and 0105 collapse to a single 0 with the caret
  // behind it, while 00 and 007 pass as typed.
  PrecisionLimitFormatter f(2, QStringLiteral("[0-9]"));
  runTable(f, {
                  {"", ".", Case::Value, "0.", 2},
                  {"5", ".5", Case::Value, "0.", 2},  // a leading point wins over everything else
                  {"..", "...", Case::Value, "0.", 2},
                  {"5", "", Case::Value, "", -1},     // deleting everything: empty, no selection
                  {"0", "05", Case::Value, "0", 1},
                  {"0", "0105", Case::Value, "0", 1},
                  {"0.", "0.5", Case::New},
                  {"0.5", "0.55", Case::New},
                  {"0.55", "0.555", Case::Old},
                  {"1.2", "1.2.", Case::Old},  // two points
                  {"1.", "1..", Case::Old},
                  {"0", "00", Case::New},     // nothing between the first two zeros
                  {"00", "007", Case::New},
                  {"", "0", Case::New},
                  {"0", "0.", Case::New},
                  {"1", "12", Case::New},
                  {"12", "12.", Case::New},   // no decimals yet
                  {"10.0", "10.05", Case::New},
                  {"5.12", "5.123", Case::Old},
                  {"12", "a", Case::Old},     // the pattern matches nowhere
                  {"12", "..a", Case::Value, "0.", 2},
              });
}

TEST(PrecisionLimitFormatter, NoDecimals) {
  // With no decimals allowed, a second zero or a point after 0 collapses to 0 as well, yet a lone
  // point still becomes a zero and a point, as it does with two decimals.
  PrecisionLimitFormatter f(0, QStringLiteral("[0-9]"));
  runTable(f, {
                  {"", "0", Case::Value, "0", 1},
                  {"0", "08", Case::Value, "0", 1},
                  {"0", "00", Case::Value, "0", 1},
                  {"0", "0.", Case::Value, "0", 1},
                  {"8", "80", Case::New},
                  {"80", "805", Case::New},
                  {"8", "8.5", Case::Old},
                  {"", ".", Case::Value, "0.", 2},
                  {"8", "", Case::Value, "", -1},
              });
}

// The old value comes back whole, selection included.
TEST(PrecisionLimitFormatter, RefusalKeepsTheOldSelection) {
  PrecisionLimitFormatter f(2, QStringLiteral("[0-9]"));
  // Base 4 and extent 2 make a backward selection, which at() can't build, so a formatter that put
  // the caret at the end of the old text would not match.
  const TextEditingValue oldValue{QStringLiteral("0.55"), 4, 2};
  EXPECT_EQ(f.format(oldValue, at("0..")), oldValue);
}

// Qt takes a plain function pointer, so the handler is static and the captured lines sit in a
// static list shared by all instances. The list outlives each capture, so a test clears it before
// the edits it checks.
class MessageCapture {
 public:
  MessageCapture() { previous_ = qInstallMessageHandler(&MessageCapture::handler); }
  ~MessageCapture() { qInstallMessageHandler(previous_); }
  static QStringList& lines() {
    static QStringList captured;
    return captured;
  }

 private:
  static void handler(QtMsgType, const QMessageLogContext&, const QString& message) { lines().append(message); }
  QtMessageHandler previous_;
};

TEST(PrecisionLimitFormatter, PrintsBothTexts) {
  MessageCapture capture;
  MessageCapture::lines().clear();
  PrecisionLimitFormatter f(2, QStringLiteral("[0-9]"));
  f.format(at("0.5"), at("0.55"));
  // Comparing the whole list pins the order and the number of messages as well.
  EXPECT_EQ(MessageCapture::lines(), (QStringList{"oldValue:0.5", "newValue:0.55"}));
}

TEST(RegexFormatter, RefusesAnyWhiteSpace) {
  RegexFormatter f;
  runTable(f, {
                  {"", "abc", Case::New},
                  {"p@ss", "p@ss!", Case::New},
                  {"密", "密码", Case::New},
                  {"a", "a b", Case::Old},
                  {"a", "a\tb", Case::Old},
                  {"", " ", Case::Old},
                  {"abc", "abc\n", Case::Old},              // a final line break is white space too
                  {"ab", "a\u3000b", Case::Old},            // full-width space
                  {"ab", "a\u00A0b", Case::Old},            // no-break space
                  {"ab", "ab\u2003", Case::Old},            // em space
                  {"abc", "", Case::Value, "", -1},
              });
}

// Password fields: the texts must never reach a log.
TEST(RegexFormatter, PrintsNothing) {
  MessageCapture capture;
  MessageCapture::lines().clear();
  RegexFormatter f;
  // One accepted and one refused edit, so that both outcomes are checked for silence.
  f.format(at("secret"), at("secret1"));
  f.format(at("secret"), at("secret 1"));
  EXPECT_TRUE(MessageCapture::lines().isEmpty());
}

}  // namespace
