// The positions tab of the trade screen: the market filter with the refresh,
// "平仓" and "全部平仓" buttons, and the table of positions with live
// figures, sortable by six columns. A click or an arrow key selects a row.
#pragma once

#include <QWidget>

#include "widgets/trade_list_view.h"

class QLabel;
class TradePositionLogic;
class TradeListFilterBar;
class YouButtonPage;

class TradePositionPage : public QWidget, private TradeListSource {
  Q_OBJECT
 public:
  enum Column {
    kName,
    kCode,
    kCurrency,
    kSide,
    kHoldCount,
    kAvgPrice,
    kCurrentPrice,
    kHoldYk,
    kTodayYk,
    kYkRatio,
    kAvailable,
    kTotalValue,
    kHkdValue,
    kMarginRate
  };

  explicit TradePositionPage(QWidget* parent = nullptr);
  ~TradePositionPage() override;

  TradeListView* table() const { return table_; }
  TradeListFilterBar* filterBar() const { return filterBar_; }
  YouButtonPage* closeButton() const { return close_; }
  YouButtonPage* closeAllButton() const { return closeAll_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  int rowCount() const override;
  TradeListCell cell(int row, int column) const override;
  bool isRowHighlighted(int row) const override;
  int sortMark(int column) const override;

  void fitToLanguage();

  TradePositionLogic& logic_;
  TradeListFilterBar* filterBar_;
  QLabel* progress_;
  YouButtonPage* close_;
  YouButtonPage* closeAll_;
  TradeListView* table_;
};
