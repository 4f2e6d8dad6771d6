// The lending pool's state: its lines in the server's order (or sorted by
// code) and the sort.
#pragma once

#include <QList>

#include "platform/rx.h"
#include "services/bean/resp_trade_pool_list.h"

struct TradePoolState {
  // Sort states: 0 the server's order, 1 code descending, 2 code ascending.
  platform::Rx<int> sortType{0};
  QList<TradePoolList> lines;
};
