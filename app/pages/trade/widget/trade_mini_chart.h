// The trade screen's mini chart, the same in stock mode and options mode
// over the same data: a head line with the shown stock's code, name, last
// price, change and change percent ("--" each without a stock; the three
// figures red for a rise, green for a fall, neutral otherwise, by the sign
// of the change), the seven chart tabs, and the intraday or K-line chart of
// the selected tab (an empty box while its input is not built).
#pragma once

#include <QWidget>

class ButtonSwitchPage;
class QLabel;
class StockChartStack;
class TradeLogic;

class TradeMiniChart : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeadHeight = 36;

  TradeMiniChart(TradeLogic& logic, const QString& name, QWidget* parent = nullptr);

  // The head's five texts: code, name, price, change, percent.
  QList<QLabel*> headTexts() const;
  ButtonSwitchPage* tabs() const { return tabs_; }
  // The chart shown: the K-line or intraday chart, or the empty box.
  QWidget* shownChart() const;

  // The texts and the chart after the controller changed.
  void rebuild();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuildHead();
  void rebuildChart();

  TradeLogic& logic_;
  QLabel* code_;
  QLabel* name_;
  QLabel* price_;
  QLabel* change_;
  QLabel* percent_;
  ButtonSwitchPage* tabs_;
  StockChartStack* charts_;
};
