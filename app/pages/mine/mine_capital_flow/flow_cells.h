// What each column of the capital-flow list shows for one record: pure
// functions of the record and its kind, asked for as a cell is painted.
#pragma once

#include <QColor>
#include <QList>
#include <optional>

#include "common/color/fixed_colors.h"
#include "pages/mine/mine_capital_flow/flow_kinds.h"
#include "widgets/trade_list_view.h"
#include "services/bean/resp_fund_details.h"

namespace flow_cells {

// Gains and losses take the quote colours; the statuses their own.
constexpr QRgb kRed = TdFixedColors::kRise;
constexpr QRgb kLossGreen = TdFixedColors::kFall;
constexpr QRgb kBlue = TdFixedColors::kStatusBlue;
constexpr QRgb kAmber = TdFixedColors::kStatusAmber;

// The columns of a layout, sharing the width by weight.
QList<TradeListColumn> columns(flow_kinds::Layout layout);

// The cell of `column` for `record` of `kind` (the layout is the kind's);
// an invalid colour is the list's text colour.
TradeListCell cell(const FundDetailsInfo& record, flow_kinds::Kind kind, int column);

// The status codes of a capital-flow entry (`status`). Its wording
// (`statusStr`) comes in the language of the request, so the colour goes by
// the code: waiting for the house (registered, under review, processing)
// amber, being credited blue, failed or rejected red, done and any other
// code the normal colour.
enum FlowStatus { kWaiting = 0, kDone = 1, kCrediting = 2, kFailed = 3 };

// The colour of a status code; invalid for the normal colour.
QColor statusColour(std::optional<int> status);

// The column of the remark that a tooltip shows whole, or -1.
int remarkColumn(flow_kinds::Layout layout);

}  // namespace flow_cells
