// The positions tab's state: the market filter, the sort, the shown rows
// (the main shell's very position records, filtered and sorted), the row
// this tab selected, and the progress of a close-all fetching rules.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "platform/focus_node.h"
#include "platform/rx.h"
#include "services/bean/btn_info.h"
#include "services/bean/resp_stock_position_list.h"

struct MainState;

struct TradePositionState {
  // Filters.
  static constexpr int kAll = 0;
  static constexpr int kHongKong = 1;
  static constexpr int kChina = 2;
  // Sort states: 0 by position number; then pairs ascending and descending
  // by code (1, 2), current price (3, 4), position P&L (5, 6), today's P&L
  // (7, 8), market value (9, 10) and HKD value (11, 12).
  static constexpr int kSortCode = 1;
  static constexpr int kSortPrice = 3;
  static constexpr int kSortHoldYk = 5;
  static constexpr int kSortTodayYk = 7;
  static constexpr int kSortTotalValue = 9;
  static constexpr int kSortBaseTotalValue = 11;

  using Row = std::shared_ptr<StockPositionInfo>;

  explicit TradePositionState(MainState& main) : mainState(main) {}

  platform::Rx<int> positionListType{kAll};
  platform::Rx<int> sortType{0};
  QList<Row> showList;
  Row selectedPosition;
  platform::FocusNode focusNode;
  BtnInfo refreshBtn;
  MainState& mainState;
  // While close-all fetches the trading rules: "fetched/total"; else "".
  platform::Rx<QString> closeAllProgress;
};
