// Option orders: one order (a row of the order list, and the order detail)
// and the order list reply.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "utils/json/json_record.h"

// Fields without a default stay empty when the key is absent or null. The
// writer gives 26 keys; the deal figures, the descriptive texts, canUpdate
// and ykMoney are only read.
struct UnderlyingListItem {
  std::optional<qint64> id;
  std::optional<qint64> uids;
  std::optional<QString> orderNo;
  // 1 opening, 2 exercise.
  std::optional<int> orderType;
  QString accountCurrency;
  std::optional<QString> principal;
  std::optional<int> priceType;
  // Any JSON value in its text form (the number 1.5 reads "1.5").
  QString orderPrice;
  std::optional<QString> orderTime;
  std::optional<QString> createDate;
  std::optional<qint64> inquiryUid;
  QString frozenFee = QStringLiteral("0");
  std::optional<qint64> optionUid;
  std::optional<int> orderState;
  std::optional<int> changeState;
  std::optional<qint64> stockId;
  std::optional<qint64> inquiryItemUid;
  std::optional<qint64> userId;
  std::optional<QString> orderStateStr;
  QString principalDeal;
  QString orderPriceDeal;
  QString principalEn = QStringLiteral("0");
  QString principalAppleEn = QStringLiteral("0");
  QString principalAppleXq = QStringLiteral("0");
  // The key into the start-up stock map.
  QString innerCode;
  QString structs;
  QString contractNo;
  QString timeLimit;
  QString priceTypeStr;
  QString optionStyleStr;
  QString optionCateStr;
  int canUpdate = 0;
  QString ykMoney;
  std::optional<QString> optionRate;
  std::optional<QString> exerciseDate;
  std::optional<QString> orderTypeStr;
  std::optional<QString> stockName;
  std::optional<QString> stockCode;
  std::optional<QString> statusStr;
  std::optional<QString> cny;

  // Declared in writer order; the server sends accountCurrency after
  // priceType, which only changes which of two bad keys is reported first.
  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.integer("uids", uids);
    v.text("orderNo", orderNo);
    v.integer("orderType", orderType);
    v.text("accountCurrency", accountCurrency, "");
    v.text("principal", principal);
    v.integer("priceType", priceType);
    v.anyText("orderPrice", orderPrice, "");
    v.text("orderTime", orderTime);
    v.text("createDate", createDate);
    v.integer("inquiryUid", inquiryUid);
    v.text("frozenFee", frozenFee, "0");
    v.integer("optionUid", optionUid);
    v.integer("orderState", orderState);
    v.integer("changeState", changeState);
    v.integer("stockId", stockId);
    v.integer("inquiryItemUid", inquiryItemUid);
    v.integer("userId", userId);
    v.text("orderStateStr", orderStateStr);
    v.text(Json::readOnly("principalDeal"), principalDeal, "");
    v.text(Json::readOnly("orderPriceDeal"), orderPriceDeal, "");
    v.text(Json::readOnly("principalEn"), principalEn, "0");
    v.text(Json::readOnly("principalAppleEn"), principalAppleEn, "0");
    v.text(Json::readOnly("principalAppleXq"), principalAppleXq, "0");
    v.text(Json::readOnly("innerCode"), innerCode, "");
    v.text(Json::readOnly("structs"), structs, "");
    v.text(Json::readOnly("contractNo"), contractNo, "");
    v.text(Json::readOnly("timeLimit"), timeLimit, "");
    v.text(Json::readOnly("priceTypeStr"), priceTypeStr, "");
    v.text(Json::readOnly("optionStyleStr"), optionStyleStr, "");
    v.text(Json::readOnly("optionCateStr"), optionCateStr, "");
    v.integer(Json::readOnly("canUpdate"), canUpdate, 0);
    v.text(Json::readOnly("ykMoney"), ykMoney, "");
    v.text("optionRate", optionRate);
    v.text("exerciseDate", exerciseDate);
    v.text("orderTypeStr", orderTypeStr);
    v.text("stockName", stockName);
    v.text("stockCode", stockCode);
    v.text("statusStr", statusStr);
    v.text("cny", cny);
  }
  JSON_RECORD(UnderlyingListItem)
};

// The order list reply, read from the whole reply; its writer leaves out msg.
struct RespUnderlyingOrder {
  QString code;
  // All orders the filter matches, not only this page's.
  qint64 count = 0;
  QList<UnderlyingListItem> data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.integer("count", count);
    v.list("data", data, {});
    v.text(Json::readOnly("msg"), msg);
  }
  JSON_RECORD(RespUnderlyingOrder)
};
