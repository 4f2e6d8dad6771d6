// An over-the-counter option position (or contract) with its exercises: the
// rows of the position lists and the position detail. The main shell keeps
// the user's positions as a list of these.
#pragma once

#include <QList>
#include <QString>

#include "utils/json/json_record.h"

// One exercise of a position; read only (the position's writer leaves the
// exercises out).
struct OptionExerciseDetail {
  qint64 id = 0;
  QString exerciseStyle;
  QString exerciseDate;
  QString nominalPrincipal;
  QString exercisePrice;
  QString exerciseClearSum;

  template <class V>
  void fields(V& v) {
    v.integer("id", id, 0);
    v.text("exerciseStyle", exerciseStyle, "");
    v.text("exerciseDate", exerciseDate, "");
    v.text("nominalPrincipal", nominalPrincipal, "");
    v.text("exercisePrice", exercisePrice, "");
    v.text("exerciseClearSum", exerciseClearSum, "");
  }
  JSON_RECORD(OptionExerciseDetail)
};

// Every key but `openPrice` and `price` has a default. The writer gives 36
// keys: it leaves out canNominalPrice, optionStyleStr, accountCurrency,
// isCanNominal and both exercise fields, which are only read.
struct TradeOptionModel {
  qint64 id = 0;
  int marketType = 0;
  qint64 marketId = 0;
  QString ykmoney;
  QString canNominalPrincipal;
  QString canNominalPrice;
  QString canNominalDate;
  QString buySelldirection;
  QString lastPrice;
  QString contractNo;
  int mType = 0;
  QString principal = QStringLiteral("0");
  QString feeRate = QStringLiteral("0%");
  // Prices: taken whole or with decimals alike.
  double openPrice = 0;
  double price = 0;
  // The key into the start-up stock map.
  QString innerCode;
  QString commodity;
  QString code;
  QString dueDate;
  QString cny;
  QString principalCny;
  QString optionStyleStr;
  QString optionFeeCurrency;
  QString settlePriceCurrency;
  QString structStr;
  // The JSON key is "struct".
  QString struct_;
  QString timeLimit;
  QString tradeDate;
  QString optionFee;
  QString optionRate;
  int stopType = 0;
  QString stopTypeStr;
  QString stopDate;
  QString settleMoney;
  QString file1;
  QString file2;
  int status = 0;
  QString statusStr;
  QString accountCurrency;
  int isCanNominal = 0;
  QList<OptionExerciseDetail> optionexerciseList;
  // Read from an empty object when absent: every field at its default.
  OptionExerciseDetail checkOptionexerciseList;

  template <class V>
  void fields(V& v) {
    v.integer("id", id, 0);
    v.integer("marketType", marketType, 0);
    v.integer("marketId", marketId, 0);
    v.text("ykmoney", ykmoney, "");
    v.text("canNominalPrincipal", canNominalPrincipal, "");
    v.text(Json::readOnly("canNominalPrice"), canNominalPrice, "");
    v.text("canNominalDate", canNominalDate, "");
    v.text("buySelldirection", buySelldirection, "");
    v.text("lastPrice", lastPrice, "");
    v.text("contractNo", contractNo, "");
    v.integer("mType", mType, 0);
    v.text("principal", principal, "0");
    v.text("feeRate", feeRate, "0%");
    v.number("openPrice", openPrice);
    v.number("price", price);
    v.text("innerCode", innerCode, "");
    v.text("commodity", commodity, "");
    v.text("code", code, "");
    v.text("dueDate", dueDate, "");
    v.text("cny", cny, "");
    v.text("principalCny", principalCny, "");
    v.text(Json::readOnly("optionStyleStr"), optionStyleStr, "");
    v.text("optionFeeCurrency", optionFeeCurrency, "");
    v.text("settlePriceCurrency", settlePriceCurrency, "");
    v.text("structStr", structStr, "");
    v.text("struct", struct_, "");
    v.text("timeLimit", timeLimit, "");
    v.text("tradeDate", tradeDate, "");
    v.text("optionFee", optionFee, "");
    v.text("optionRate", optionRate, "");
    v.integer("stopType", stopType, 0);
    v.text("stopTypeStr", stopTypeStr, "");
    v.text("stopDate", stopDate, "");
    v.text("settleMoney", settleMoney, "");
    v.text("file1", file1, "");
    v.text("file2", file2, "");
    v.integer("status", status, 0);
    v.text("statusStr", statusStr, "");
    v.text(Json::readOnly("accountCurrency"), accountCurrency, "");
    v.integer(Json::readOnly("isCanNominal"), isCanNominal, 0);
    v.list(Json::readOnly("optionexerciseList"), optionexerciseList, {});
    v.recordOrEmpty(Json::readOnly("checkOptionexerciseList"), checkOptionexerciseList);
  }
  JSON_RECORD(TradeOptionModel)
};
