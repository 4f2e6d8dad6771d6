// The rows of the option order list: one order per row, in the server's
// order; the last column holds "详情" and, for a trading order the server
// lets change, "撤销".
#pragma once

#include <QList>

#include "pages/trade/option/option_common/option_table.h"
#include "services/bean/underlying_list_item.h"

class OptionOrderListModel : public OptionTableModel {
  Q_OBJECT
 public:
  static constexpr int kOperation = 11;

  explicit OptionOrderListModel(QObject* parent = nullptr);

  void setRows(const QList<UnderlyingListItem>& orders);
  const UnderlyingListItem& order(int row) const { return orders_[row]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  OptionCell cell(int row, int column) const override;

 private:
  QList<UnderlyingListItem> orders_;
};
