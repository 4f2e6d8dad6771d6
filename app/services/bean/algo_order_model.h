// The body of an algorithmic order (TWAP, VWAP or trigger), built by the buy
// and sell forms. Unset fields go as null; the trigger pair is set only for
// a trigger order.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "utils/json/json_record.h"

struct AlgoOrderModel {
  static constexpr int kTwap = 1;
  static constexpr int kVwap = 2;
  static constexpr int kTrigger = 3;
  static constexpr int kLimit = 1;
  static constexpr int kMarket = 2;
  static constexpr int kBuy = 1;
  static constexpr int kSell = 2;

  std::optional<qint64> algoType;
  std::optional<QString> name;          // the stock's numeric id in decimal
  std::optional<QString> startTime;
  std::optional<QString> endTime;
  std::optional<qint64> priceType;
  std::optional<QString> price;         // as typed, or "1"/"2" for the rival price level
  std::optional<QString> num;
  std::optional<qint64> tradeType;
  std::optional<QString> trigger;       // ">", ">=", "<" or "<="
  std::optional<QString> triggerPrice;

  template <class V>
  void fields(V& v) {
    v.integer("algoType", algoType);
    v.text("name", name);
    v.text("startTime", startTime);
    v.text("endTime", endTime);
    v.integer("priceType", priceType);
    v.text("price", price);
    v.text("num", num);
    v.integer("tradeType", tradeType);
    v.text("trigger", trigger);
    v.text("triggerPrice", triggerPrice);
  }
  JSON_REQUEST_RECORD(AlgoOrderModel)
};
