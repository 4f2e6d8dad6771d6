// A labelled drop-down look-alike of the order forms: the label in an 80 px
// box, then a framed 26 px box showing the chosen value with an open-list
// arrow. A click runs the form's action while the box is enabled (a
// disabled box has the disabled border and ignores clicks). The pick list
// opens under the box through AnchoredPop.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;

class OrderDropBox : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 26;

  OrderDropBox(int width, std::function<void()> onTap, QWidget* parent = nullptr);

  void setValue(const QString& value);
  QString value() const { return value_; }
  void setClickable(bool clickable);
  bool isClickable() const { return clickable_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  QString value_;
  bool clickable_ = true;
};

class OrderDropRow : public QWidget {
  Q_OBJECT
 public:

  OrderDropRow(int boxWidth, std::function<void()> onTap, QWidget* parent = nullptr);

  void setTexts(const QString& label, const QString& value);
  OrderDropBox* box() const { return box_; }
  QLabel* label() const { return label_; }
  // Room after the box, for a field the row carries (the trigger price).
  void addTrailing(QWidget* widget, int gap);

 private:
  QLabel* label_;
  OrderDropBox* box_;
};
