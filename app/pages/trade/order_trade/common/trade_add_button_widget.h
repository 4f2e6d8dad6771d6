// The stepper field of the order forms (price and quantity): a 26 px row
// with the label in an 80 px box, then a field with "−" at its left end and
// "+" at its right end. The field takes digits only (`digits` 0) or a number
// with at most `digits` decimals, at most 20 characters. Each edit by the
// user hands the field's text to the form once the form's controller holds
// it; the ends step it through the form. The text lives in the form's
// controller, the focus in its node.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace platform {
class FocusNode;
class TextController;
}  // namespace platform

class AddSubButtonPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 26;
  static constexpr int kStepWidth = 30;
  static constexpr int kMaxLength = 20;

  struct Options {
    QString label = {};
    QString hint = {};
    QColor labelColor = {};
    QColor textColor = {};
    QColor hintColor = {};
    QColor borderColor = {};
    int digits = 0;
    int fieldWidth = 200;
    std::function<void(const QString&)> onChanged;
    std::function<void(bool up)> onStep;
  };

  AddSubButtonPage(platform::TextController* controller, platform::FocusNode* focusNode, Options options,
                   QWidget* parent = nullptr);

  // A rebuild: the label, the hint and the decimals may change with the
  // stock or the language.
  void setTexts(const QString& label, const QString& hint);
  void setDigits(int digits);

  QLineEdit* lineEdit() const { return edit_; }
  QToolButton* minusButton() const { return minus_; }
  QToolButton* plusButton() const { return plus_; }

 private:
  void installFormatters();

  Options options_;
  QLabel* label_;
  QLineEdit* edit_;
  QToolButton* minus_;
  QToolButton* plus_;
};
