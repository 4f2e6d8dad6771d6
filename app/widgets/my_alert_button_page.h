// A labelled drop-down button of the form dialogs: a `leftMargin` gap, the
// label in a column `textWidth` wide (none when the title is ""), then an
// outlined box (1 wide, radius 4) holding the chosen value (one line, cut
// with an ellipsis) or, while nothing is chosen, "请选择" in the hint colour,
// and a downward arrow in the hint colour while `canClick`.
//
// A tap anywhere in the box runs `onTap` while `canClick`; the label takes
// no taps. The box carries `locationKey` as its object name, so its opener
// finds it (and its place in the window) to anchor a pop-up list below it.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class OutlinedBox;
class QLabel;

// The named options of MyAlertButtonPage, with their defaults.
struct MyAlertButtonOptions {
  bool canClick = true;
  int fieldHeight = 26;
  int fieldWidth = 220;
  int fontSize = 14;
  int leftMargin = 20;
  QString locationKey;
  int textWidth = 76;
};

class MyAlertButtonPage : public QWidget {
  Q_OBJECT
 public:
  using Options = MyAlertButtonOptions;

  MyAlertButtonPage(std::function<void()> onTap, const QColor& borderColor, const QColor& valueColor,
                    const QColor& hintColor, const QString& value, const QColor& titleColor, const QString& title,
                    Options options = {}, QWidget* parent = nullptr);

  QLabel* label() const { return label_; }
  QLabel* valueLabel() const { return value_; }
  // The arrow; nullptr when taps are off.
  QWidget* arrow() const { return arrow_; }
  OutlinedBox* box() const { return box_; }
  // The box's top-left corner in window coordinates: where a list opened
  // from this button is anchored.
  QPoint boxTopLeftInWindow() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();

  QString value_text_;
  QLabel* label_ = nullptr;
  OutlinedBox* box_;
  QLabel* value_;
  QWidget* arrow_ = nullptr;
};
