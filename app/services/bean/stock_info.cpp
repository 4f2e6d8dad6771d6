/*
 * Builds a record from the list fields alone; the live fields keep their in-class initial values.
 */
#include "services/bean/stock_info.h"

#include <utility>

// Members are initialised in the order the class declares them, which differs from the parameter
// order: `type` follows `modifyTime`.
StockInfo::StockInfo(qint64 id, QString name, QString code, QString innerCode, QString marketNo, int type,
                     JsonNumber lastPrice, JsonNumber closePrice, JsonNumber riseNum, JsonNumber risePercent, int state,
                     qint64 modifyTime, int tradeState, std::optional<int> stockType)
    : id(id),
      name(std::move(name)),
      code(std::move(code)),
      innerCode(std::move(innerCode)),
      marketNo(std::move(marketNo)),
      lastPrice(lastPrice),
      closePrice(closePrice),
      riseNum(riseNum),
      risePercent(risePercent),
      modifyTime(modifyTime),
      type(type),
      state(state),
      tradeState(tradeState),
      stockType(stockType) {}
