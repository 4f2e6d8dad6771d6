// The capital-flow list: a 32-high title row and 32-high rows in the layout
// of the kind shown (deposit, exchange or general), every cell formatted
// only when it is painted, so a reply of thousands of records costs only
// the rows in sight. The exchange layout's remark is cut on one line and
// shown whole in a tooltip; so is the general layout's.
#pragma once

#include <QList>
#include <QWidget>

#include "pages/mine/mine_capital_flow/flow_kinds.h"
#include "widgets/trade_list_view.h"
#include "services/bean/resp_fund_details.h"

class FlowListPage : public QWidget, private TradeListSource {
  Q_OBJECT
 public:
  explicit FlowListPage(QWidget* parent = nullptr);

  // Shows `records` of the kind named by the label key `label`.
  void setRecords(const QList<FundDetailsInfo>& records, const QString& label);

  flow_kinds::Kind kind() const { return kind_; }
  TradeListView* table() const { return table_; }
  const TradeListSource& source() const { return *this; }

 private:
  int rowCount() const override { return int(records_.size()); }
  TradeListCell cell(int row, int column) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  QList<FundDetailsInfo> records_;
  flow_kinds::Kind kind_ = flow_kinds::Kind::Deposit;
  TradeListView* table_;
};
