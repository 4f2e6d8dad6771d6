// Pieces the three login steps share: the white panel with its centred
// column, the step title, the gold login button and the outlined buttons.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QVBoxLayout>

namespace LoginWidgets {

// Makes `page` a white panel whose content is one column, 240 wide at most,
// centred (and scrollable when `scrollable`). Answers the column to fill.
QVBoxLayout* stepColumn(QWidget* page, bool scrollable);

// A step title: 20 px, extra bold.
QLabel* title(const QString& text, QWidget* parent = nullptr);

// Whether texts are laid out for Chinese (some rows are narrower then).
bool isChinese();

}  // namespace LoginWidgets

// The login button of every step: 220 x 30, gold face, darker while hovered,
// pale while disabled.
class LoginButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit LoginButton(const QString& text, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {220, 30}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

// An outlined button 220 x 30: a 1 px border and the label.
class OutlinedButton : public QAbstractButton {
  Q_OBJECT
 public:
  OutlinedButton(const QString& text, QColor border, QColor label, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {220, 30}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor border_;
  QColor label_;
};
