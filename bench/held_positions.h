// Positions for the shell's benchmarks: `count` Shanghai holdings of 1,000
// shares at 10, the i-th on 600000 + i x `stride` (the keys quote_bodies.h
// quotes), every fifth of them short.
#pragma once

#include <memory>

#include "pages/main/main_state.h"

namespace bench_data {

inline void addHeldPositions(MainState& s, int count, int stride) {
  for (int i = 0; i < count; ++i) {
    auto p = std::make_shared<StockPositionInfo>();
    p->innerCode = QString::number(600000 + i * stride) + QStringLiteral("_XSHG");
    p->type = 3;
    p->openType = i % 5 == 0 ? 2 : 1;
    p->avgPrice = 10;
    p->holdCount = 1000;
    p->currentPrice = 10;
    p->lastprice = 9.9;
    p->beginCount = 1000;
    p->hkdTotalValue = 10800;
    p->marginRate = 0.3;
    s.positionList.add(p);
  }
}

}  // namespace bench_data
