// The orders tab of the trade screen: the state filter with the refresh and
// "撤单" buttons, and the table of the day's orders with a tick box per row
// and one in the title row, sortable by code, state, price and quantity.
// A click anywhere on a row ticks it or clears it.
#pragma once

#include <QWidget>

#include "widgets/trade_list_view.h"

class TradeOrderListLogic;
class TradeListFilterBar;
class YouButtonPage;

class TradeOrderListPage : public QWidget, private TradeListSource {
  Q_OBJECT
 public:
  // Columns of the table.
  enum Column {
    kChoose,
    kName,
    kCode,
    kCurrency,
    kSide,
    kState,
    kPrice,
    kAmount,
    kUnfilled,
    kFilled,
    kGap1,
    kType,
    kAvgPrice,
    kGap2,
    kOrderTime,
    kLastFillTime
  };

  explicit TradeOrderListPage(QWidget* parent = nullptr);

  TradeListView* table() const { return table_; }
  TradeListFilterBar* filterBar() const { return filterBar_; }
  YouButtonPage* cancelButton() const { return cancel_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  int rowCount() const override;
  TradeListCell cell(int row, int column) const override;
  int sortMark(int column) const override;
  QString titleImage(int column) const override;

  void rebuild();
  void fitToLanguage();
  static QList<TradeListColumn> columns();

  TradeOrderListLogic& logic_;
  TradeListFilterBar* filterBar_;
  YouButtonPage* cancel_;
  TradeListView* table_;
};
