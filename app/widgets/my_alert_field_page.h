// A labelled one-line input of the form dialogs: a gap, the label in a
// column of fixed width, then the input in an outlined box of fixed size; the
// row is as high as the box. The text lives in the caller's controller; the
// control keeps nothing of its own and is built again to show other values.
//
// Every edit runs the input rules in order, each on what the one before let
// through (inputRules()):
//   1. at most `maxTextCount` characters (a longer paste is cut);
//   2. numeric only: every character outside "[0-9.]" ("[0-9]" without
//      `isDecimal`) is dropped;
//   3. numeric only: the precision rule with `digitInt` places ("." becomes
//      "0.", a second "." or one place too many is refused, a leading "0"
//      before a digit stays "0", with no places any input beginning with "0"
//      stays "0").
// With `allowPattern` set, rule 1 is followed only by a filter keeping the
// characters of that pattern: the input holds an identifier (a card or an
// account number), whose leading zeros and letters matter and which has no
// decimal point; `isNumber` is then ignored.
// `onValueChanged` runs with the text after each edit the rules accept; a
// refused edit leaves the text and runs nothing.
//
// Outline: `borderColor` while enabled, the focused gold
// (TdFixedColors::kFocusedBorder) while focused, the palette's
// "#COLOR_323436_DCDCDC" while disabled. A disabled input
// (`isCanEdit` false) takes no focus, no edits and no taps.
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>

#include "common/color/account_colors.h"
#include "common/tool/text_input_formatter.h"

class OutlinedBox;
class QLabel;
class QLineEdit;

namespace platform {
class FocusNode;
class TextController;
}  // namespace platform

// The named options of MyAlertFieldPage, with their defaults.
struct MyAlertFieldOptions {
  int digitInt = 2;
  int fieldHeight = 28;
  int fieldWidth = 220;
  platform::FocusNode* focusNode = nullptr;
  int fontSize = 14;
  bool isCanEdit = true;
  bool isDecimal = true;
  bool isNumber = false;
  bool isSuffer = false;
  int leftFontSize = 14;
  int leftMargin = 20;
  int maxTextCount = 20;
  QString allowPattern;
  std::function<void()> onTapBlock;
  std::function<void(const QString&)> onValueChanged;
  QString sufferName = QStringLiteral("HKD");
  int sufferWidth = 40;
  QColor textColor = TdAccountColors::of(TdAccountColors::kFormLabel);
  int textWidth = 76;
};

class MyAlertFieldPage : public QWidget {
  Q_OBJECT
 public:
  // The named options, with their defaults.
  using Options = MyAlertFieldOptions;

  MyAlertFieldPage(const QColor& borderColor, platform::TextController* controller, const QColor& inputColor,
                   const QColor& hintColor, const QString& hintText, const QString& title, Options options = {},
                   QWidget* parent = nullptr);

  // The rules an edit of such an input runs through, in order.
  static QList<TextInputFormatterPtr> inputRules(int maxTextCount, bool isNumber, bool isDecimal, int digitInt,
                                                 const QString& allowPattern = {});

  QLineEdit* input() const { return input_; }
  QLabel* label() const { return label_; }
  // The suffix inside the input's right end; nullptr without `isSuffer`.
  QLabel* suffix() const { return suffix_; }
  OutlinedBox* box() const { return box_; }
  // The outline drawn now.
  QColor outlineColor() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshOutline();

  QColor borderColor_;
  Options options_;
  QLabel* label_;
  OutlinedBox* box_;
  QLineEdit* input_;
  QLabel* suffix_ = nullptr;
  QString beforeEdit_;
};
