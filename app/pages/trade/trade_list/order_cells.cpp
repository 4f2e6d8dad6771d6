/*
 * Turns one field of an order into the text of a table cell and, for the order price, its colour.
 * It keeps no state and works from the order it is given, so lists that call it show a field
 * alike.
 */
#include "pages/trade/trade_list/order_cells.h"

#include "common/color/fixed_colors.h"
#include "common/tool/app_tool.h"
#include "common/tool/decimal_format.h"

namespace order_cells {

TradeListCell cell(const StockOrderInfo& order, Field field) {
  switch (field) {
    case Field::kOrderNo: return {.text = QString::number(order.orderNo)};
    case Field::kName: return {.text = order.contractName};
    case Field::kCode: return {.text = order.contractNo};
    case Field::kCurrency: return {.text = order.currency};
    case Field::kSide: return {.text = order.tradeFlagStr};
    case Field::kState: return {.text = order.statusStr};
    case Field::kPrice:
      return {.text = decimal::fixedText(order.orderPrice, getFixed(order.innerCode)), .color = TdFixedColors::rise()};
    case Field::kAmount: return {.text = AppTool::formatMoney(order.orderAmount)};
    // Worked out rather than read from the order: 1000 ordered with 300 filled leaves 700.
    case Field::kUnfilled: return {.text = AppTool::formatMoney(order.orderAmount - order.dealAmount)};
    case Field::kFilled: return {.text = AppTool::formatMoney(order.dealAmount)};
    case Field::kType: return {.text = order.typeStr};
    case Field::kAvgPrice:
      // An average over several fills can fall between two price steps, hence the extra digit: a
      // stock priced with 3 decimals shows its average with 4.
      return {.text = order.avgPrice == 0 ? QStringLiteral("--")
                                          : decimal::fixedText(order.avgPrice, getFixed(order.innerCode) + 1)};
    case Field::kOrderTime: return {.text = order.orderDate};
    case Field::kLastFillTime: return {.text = order.dModifyTime};
    case Field::kNone: return {};
  }
  // Each enumerator returns above, so a new Field without a case would end here as an empty cell.
  return {};
}

}  // namespace order_cells
