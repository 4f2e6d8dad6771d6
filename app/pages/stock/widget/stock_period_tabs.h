// The strip of period tabs over the stock page's chart: one item per title,
// 90 x 28 with rounded corners, the selected one highlighted and bold. A
// click on an item reports its index.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class StockPeriodTabs : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kItemWidth = 90;
  static constexpr int kItemHeight = 28;
  static constexpr int kMargin = 6;

  explicit StockPeriodTabs(std::function<void(int)> onTap, QWidget* parent = nullptr);

  void setTabs(QStringList titles, int selected);
  const QStringList& titles() const { return titles_; }
  int selected() const { return selected_; }
  // The item's box within the strip.
  QRect itemRect(int index) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void(int)> onTap_;
  QStringList titles_;
  int selected_ = 0;
};
