// The algorithmic orders of the user (the reply of the algorithmic-order
// query). Every detail field may be missing; the list shows "" for those.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "utils/json/json_record.h"

struct TradeAlgorithmDetail {
  std::optional<qint64> id;             // sent back to stop the order
  std::optional<qint64> uid;            // handed to the order list by the "委托" action
  std::optional<QString> algoName;      // "TWAP", "VWAP", "Trigger"
  std::optional<QString> name;
  std::optional<QString> code;
  QString innerCode;                    // "" when missing
  std::optional<QString> price;
  std::optional<QString> num;
  std::optional<qint64> tradeType;
  std::optional<QString> tradeTypeName;
  std::optional<QString> startTime;
  std::optional<QString> endTime;
  std::optional<QString> weiTuoRate;    // order progress
  std::optional<QString> cengJiaoRate;  // fill progress
  std::optional<QString> status;        // "1", "2" or another value
  std::optional<QString> statusName;
  std::optional<QString> priceTypeName;
  std::optional<QString> createTime;
  std::optional<QString> mark;
  std::optional<QString> trigger_condition;
  std::optional<QString> trigger_price;

  // Local: the highlighted row.
  bool selected = false;

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.integer("uid", uid);
    v.text("algoName", algoName);
    v.text("name", name);
    v.text("code", code);
    v.text("innerCode", innerCode, "");
    v.text("price", price);
    v.text("num", num);
    v.integer("tradeType", tradeType);
    v.text("tradeTypeName", tradeTypeName);
    v.text("startTime", startTime);
    v.text("endTime", endTime);
    v.text("weiTuoRate", weiTuoRate);
    v.text("cengJiaoRate", cengJiaoRate);
    v.text("status", status);
    v.text("statusName", statusName);
    v.text("priceTypeName", priceTypeName);
    v.text("createTime", createTime);
    v.text("mark", mark);
    v.text("trigger_condition", trigger_condition);
    v.text("trigger_price", trigger_price);
  }
  JSON_RECORD(TradeAlgorithmDetail)
};

struct TradeAlgorithmList {
  QString code;
  QList<TradeAlgorithmDetail> data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.list("data", data);
    v.text("msg", msg);
  }
  JSON_RECORD(TradeAlgorithmList)
};
