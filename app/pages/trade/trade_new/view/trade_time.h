// The window row of an algorithmic order: the label, the start time, a short
// rule and the end time, each time "HH:mm" in a bordered box. A click on a
// box hands 0 (start) or 1 (end) to the form, which opens its time picker.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;

class TradeTimeSelect : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 26;
  static constexpr int kBoxWidth = 87;
  static constexpr int kGap = 26;
  static constexpr int kRule = 16;

  explicit TradeTimeSelect(std::function<void(int)> onTap, QWidget* parent = nullptr);

  void setTexts(const QString& label, const QString& startText, const QString& endText);
  QLabel* startBox() const { return start_; }
  QLabel* endBox() const { return end_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(int)> onTap_;
  QLabel* label_;
  QLabel* start_;
  QLabel* end_;
};
