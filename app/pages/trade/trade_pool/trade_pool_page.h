// The lending-pool tab of the trade screen: a notice, the refresh button and
// the table of lendable stocks with their quotas and validity, sortable by
// code. A click on a line loads its stock into the order form.
#pragma once

#include <QWidget>

#include "widgets/trade_list_view.h"

class QLabel;
class TradePoolLogic;

class TradePoolPage : public QWidget, private TradeListSource {
  Q_OBJECT
 public:
  enum Column { kName, kCode, kCurrency, kTotal, kAvailable, kValidity };

  explicit TradePoolPage(QWidget* parent = nullptr);

  TradeListView* table() const { return table_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  int rowCount() const override;
  TradeListCell cell(int row, int column) const override;
  bool isRowHighlighted(int row) const override;
  int sortMark(int column) const override;

  TradePoolLogic& logic_;
  QLabel* notice_;
  TradeListView* table_;
};
