// The algorithmic-order tab's state: the kind filter, the refresh button,
// the rows of the last load and the row selected last.
#pragma once

#include <QList>
#include <memory>

#include "platform/rx.h"
#include "services/bean/btn_info.h"
#include "services/bean/resp_algorithm_list.h"

struct TradeAlgorithmState {
  TradeAlgorithmState();

  // 0 all, 1 TWAP, 2 VWAP, 3 Trigger.
  platform::Rx<int> algoType{0};
  BtnInfo refreshBtn;
  QList<std::shared_ptr<TradeAlgorithmDetail>> algoList;
  // Kept across reloads, even when the reload no longer holds it.
  std::shared_ptr<TradeAlgorithmDetail> currentRow;
};
