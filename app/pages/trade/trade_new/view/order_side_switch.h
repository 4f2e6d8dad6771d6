// The buy/sell switch over the order forms: a strip of titles (translation
// keys, shown in the current language), the chosen one on its own
// background in bold; a click hands the title's index to the shell.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class OrderSideSwitch : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 30;
  static constexpr int kItemWidth = 90;
  static constexpr int kRadius = 2;

  OrderSideSwitch(QStringList titleKeys, std::function<void(int)> onChanged, QWidget* parent = nullptr);

  void setSelectedIndex(int index);
  int selectedIndex() const { return selected_; }
  QRect itemRect(int index) const;

  QSize sizeHint() const override { return {kItemWidth * int(titleKeys_.size()), kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QStringList titleKeys_;
  std::function<void(int)> onChanged_;
  int selected_ = 0;
};
