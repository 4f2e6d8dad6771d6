// The order-records sub-tab of the history: the orders of a date range in
// sixteen fixed-width columns that scroll sideways with their titles;
// reloads on pushed order changes.
#pragma once

#include <QList>

#include "pages/trade/trade_history/history_tab_logic.h"
#include "pages/trade/trade_history/history_table_page.h"
#include "services/bean/resp_stock_order_list.h"

struct OrderRecordHistoryState {
  QList<StockOrderInfo> rows;
};

class OrderRecordHistoryLogic : public HistoryTabLogic {
  Q_OBJECT
 public:
  static inline const QString kExportPath = QStringLiteral("FinanceAppAPI/trade/exportWeiTuo");

  OrderRecordHistoryLogic() : HistoryTabLogic(kExportPath) {}
  OrderRecordHistoryState& state() { return state_; }
  const OrderRecordHistoryState& state() const { return state_; }

  void onInit() override;
  void load(bool withLoading) override { getOrderRecordList(withLoading); }
  void getOrderRecordList(bool withLoading = false);

 private:
  OrderRecordHistoryState state_;
};

class OrderRecordHistoryPage : public HistoryTablePage {
  Q_OBJECT
 public:
  explicit OrderRecordHistoryPage(QWidget* parent = nullptr);

 private:
  int rowCount() const override;
  TradeListCell cell(int row, int column) const override;

  OrderRecordHistoryLogic& logic_;
};
