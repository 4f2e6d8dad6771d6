// What each column of the capital-flow list shows for one record: pure
// functions of the record and its kind, asked for as a cell is painted.
#pragma once

#include <QColor>
#include <QList>

#include "pages/mine/mine_capital_flow/flow_kinds.h"
#include "widgets/trade_list_view.h"
#include "services/bean/resp_fund_details.h"

namespace flow_cells {

constexpr QRgb kRed = 0xFFFB5B51;
constexpr QRgb kLossGreen = 0xFF27BB81;
constexpr QRgb kBlue = 0xFF2992E4;
constexpr QRgb kAmber = 0xFFFCBD31;

// The columns of a layout, sharing the width by weight.
QList<TradeListColumn> columns(flow_kinds::Layout layout);

// The cell of `column` for `record` of `kind` (the layout is the kind's);
// an invalid colour is the list's text colour.
TradeListCell cell(const FundDetailsInfo& record, flow_kinds::Kind kind, int column);

// The colour of a status text as the server sends it; invalid for the
// normal colour.
QColor statusColour(const QString& status);

// The column of the remark that a tooltip shows whole, or -1.
int remarkColumn(flow_kinds::Layout layout);

}  // namespace flow_cells
