// The deals sub-tab of the history: the fills of a date range, with fee and
// profit or loss; reloads on pushed position changes.
#pragma once

#include <QList>

#include "pages/trade/trade_history/history_tab_logic.h"
#include "pages/trade/trade_history/history_table_page.h"
#include "services/bean/resp_stock_order_deal_list.h"

struct OrderDealHistoryState {
  QList<StockOrderDealInfo> rows;
};

class OrderDealHistoryLogic : public HistoryTabLogic {
  Q_OBJECT
 public:
  static inline const QString kExportPath = QStringLiteral("FinanceAppAPI/trade/exportQueryTradeHolding");

  OrderDealHistoryLogic() : HistoryTabLogic(kExportPath) {}
  OrderDealHistoryState& state() { return state_; }
  const OrderDealHistoryState& state() const { return state_; }

  void onInit() override;
  void load(bool withLoading) override { getOrderDealList(withLoading); }
  void getOrderDealList(bool withLoading = false);

 private:
  OrderDealHistoryState state_;
};

class OrderDealHistoryPage : public HistoryTablePage {
  Q_OBJECT
 public:
  explicit OrderDealHistoryPage(QWidget* parent = nullptr);

 private:
  int rowCount() const override;
  TradeListCell cell(int row, int column) const override;

  OrderDealHistoryLogic& logic_;
};
