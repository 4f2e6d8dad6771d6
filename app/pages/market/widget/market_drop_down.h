// The sub-market list that opens under a market button: one 30 px entry per
// sub-market, the selected one marked with a check. A tap on an entry runs
// the choose action with its index; closing the list is the caller's task.
//
// MarketDropDownLayer shows a list over the whole window: a tap beside the
// list runs the dismiss action and closes the layer.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "services/bean/btn_info.h"

class TdMarketDropDown : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 150;
  static constexpr int kEntryHeight = 30;

  TdMarketDropDown(QList<BtnInfo> items, std::function<void(int)> onChoose, QWidget* parent = nullptr);

  // The entry at `y`, or -1.
  int entryAt(int y) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QList<BtnInfo> items_;
  std::function<void(int)> onChoose_;
};

class MarketDropDownLayer : public QWidget {
  Q_OBJECT
 public:
  // Covers `window` and shows `list` with its top left at `at` (in the
  // window's coordinates).
  MarketDropDownLayer(QWidget* window, TdMarketDropDown* list, QPoint at, std::function<void()> onDismiss);

  TdMarketDropDown* list() const { return list_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TdMarketDropDown* list_;
  std::function<void()> onDismiss_;
};
