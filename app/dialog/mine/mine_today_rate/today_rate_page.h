// The today's-rate dialog, 360 wide and as high as its content: the head bar
// "今日汇率", a divider, four rows (the CNY/HKD and CNY/CNH customer sell and
// buy rates, each as received) and "我已知晓". A rate not known yet, or that
// the last fetch lacked, reads "--".
//
// Constructing the view registers its controller unless one is registered
// (which then stays and is used); registering fetches at once. Only the close
// icon and the button close the dialog; a tap anywhere else takes the
// keyboard focus away. A dialog closed another way (the F6 key closes the
// top dialogs) still takes its controller with it.
#pragma once

#include <QPointer>
#include <array>

#include "dialog/mine/mine_today_rate/today_rate_logic.h"
#include "widgets/dialog_frame.h"

class QLabel;

class TodayRatePage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;

  explicit TodayRatePage(QWidget* parent = nullptr);
  ~TodayRatePage() override;

  TodayRateLogic* logic() const { return logic_; }
  // The rate shown in row `row` (0..3): CNY/HKD sell, buy, CNY/CNH sell, buy.
  QLabel* rate(int row) const { return rates_[row]; }
  QLabel* label(int row) const { return labels_[row]; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void retranslate() override;

 private:
  void redrawRows();

  QPointer<TodayRateLogic> logic_;
  std::array<QLabel*, 4> labels_{};
  std::array<QLabel*, 4> rates_{};
};
