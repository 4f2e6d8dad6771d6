/*
 * Turns the stored orders into table cells on demand: setRows() swaps the list, and cell() formats
 * one field when asked. The header list in the constructor and the case numbers in cell() describe
 * the same twelve columns, so a column added or moved must change in both, and in kOperation if
 * the last one shifts.
 */
#include "pages/trade/option/option_order_list/option_order_list_model.h"

#include "pages/trade/option/option_common/option_texts.h"
#include "platform/translations.h"

OptionOrderListModel::OptionOrderListModel(QObject* parent)
    : OptionTableModel(
          {
              {QStringLiteral("订单编号"), 0, 4, Qt::AlignLeft, true},
              {QStringLiteral("交易账户币种"), 100, 0, Qt::AlignCenter, true},
              {QStringLiteral("标的代码"), 0, 3, Qt::AlignCenter, true},
              {QStringLiteral("标的名称"), 0, 4, Qt::AlignCenter, true},
              {QStringLiteral("订单类型"), 60, 0, Qt::AlignCenter, true},
              {QStringLiteral("名义本金"), 0, 5, Qt::AlignCenter, true},
              {QStringLiteral("成交名义本金"), 0, 5, Qt::AlignCenter, true},
              {QStringLiteral("成交价"), 0, 5, Qt::AlignCenter, true},
              {QStringLiteral("状态"), 0, 4, Qt::AlignCenter, true},
              {QStringLiteral("合约编号"), 0, 4, Qt::AlignCenter, true},
              {QStringLiteral("申请下单时间"), 90, 0, Qt::AlignCenter, true},
              {QStringLiteral("操作"), 90, 0, Qt::AlignCenter, true},
          },
          parent) {}

void OptionOrderListModel::setRows(const QList<UnderlyingListItem>& orders) {
  // The change is passed in as a function, so the base class decides when it happens.
  replaceRows([&] { orders_ = orders; });
}

int OptionOrderListModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: an order has no rows beneath it, so a valid parent gives 0.
  return parent.isValid() ? 0 : int(orders_.size());
}

OptionCell OptionOrderListModel::cell(int row, int column) const {
  using OptionTexts::orderAmount;
  // The row isn't checked here, so it must be below rowCount().
  const UnderlyingListItem& o = orders_[row];
  switch (column) {
    case 0: return {o.orderNo.value_or(QString())};
    case 1: return {o.accountCurrency};
    case 2: return {o.stockCode.value_or(QString())};
    case 3: return {o.stockName.value_or(QString())};
    case 4: return {translate(OptionTexts::orderTypeKey(o))};
    case 5: return {orderAmount(o.principal, 0, o.cny)};
    case 6: return {orderAmount(o.principalDeal, 0, o.cny)};
    case 7: return {orderAmount(o.orderPriceDeal, 4, o.cny)};
    case 8: return {o.orderStateStr.value_or(QString())};
    case 9: return {o.contractNo.isEmpty() ? QStringLiteral("--") : o.contractNo};
    case 10: return {o.createDate.value_or(QString())};
    case kOperation: {
      // The order of the links matters: the page takes link 0 as the detail and any other as the
      // revoke.
      QStringList links{QStringLiteral("详情")};
      if (OptionTexts::canChange(o)) links << QStringLiteral("撤销");
      return {.linkKeys = links};
    }
    default: return {};
  }
}
