// The summary sub-tab of the history: the deals of a date range totalled
// per stock, day and side; reloads on pushed position changes.
#pragma once

#include <QList>

#include "pages/trade/trade_history/history_tab_logic.h"
#include "pages/trade/trade_history/history_table_page.h"
#include "services/bean/stock_hz_info_model.h"

struct OrderHzRecordState {
  QList<StockHzInfoModel> rows;
};

class OrderHzRecordLogic : public HistoryTabLogic {
  Q_OBJECT
 public:
  static inline const QString kExportPath = QStringLiteral("FinanceAppAPI/trade/exportCengjiao");

  OrderHzRecordLogic() : HistoryTabLogic(kExportPath) {}
  OrderHzRecordState& state() { return state_; }
  const OrderHzRecordState& state() const { return state_; }

  void onInit() override;
  void load(bool withLoading) override { getOrderHzList(withLoading); }
  void getOrderHzList(bool withLoading = false);

 private:
  OrderHzRecordState state_;
};

class OrderHzRecordPage : public HistoryTablePage {
  Q_OBJECT
 public:
  explicit OrderHzRecordPage(QWidget* parent = nullptr);

 private:
  int rowCount() const override;
  TradeListCell cell(int row, int column) const override;

  OrderHzRecordLogic& logic_;
};
