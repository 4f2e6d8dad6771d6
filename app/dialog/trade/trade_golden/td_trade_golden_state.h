// What the deposit list shows: the client's deposit notices as the server
// lists them, empty until its reply arrives.
#pragma once

#include <QList>

#include "services/bean/resp_trade_golden_list.h"

struct TdTradeGoldenState {
  QList<CurrencyMoneyInfo> goldenList;
};
