// The trading account's assets, one record per currency (the reply of the
// unit-assets query). The main shell keeps the HKD and CNH records and
// recomputes some of their figures from live prices; every other screen reads
// them from there.
#pragma once

#include <QList>
#include <QString>

#include "utils/json/json_record.h"

struct UnitAssetInfo {
  QString accountno;
  QString currency;           // "HKD", "CNH", ...
  double currentCash = 0;     // current principal, equal to the net assets
  double wccash = 0;          // margin in use: maintenance margin + wtbzj
  double fycash = 0;          // available principal = currentCash - wccash
  double netIncome = 0;       // deposits - withdrawals
  double totalValue = 0;      // market value of the positions in HKD
  double totalValuecy = 0;    // market value in HKD on the two growth boards
  double riskRate = 0;        // maintenance margin / current principal (fraction)
  double totalyk = 0;
  double holdyk = 0;
  double todayyk = 0;
  double realcash = 0;        // cash balance: currentCash = realcash + holdyk - frozencash
  double lastdaycash = 0;
  double todayDeposit = 0;
  double todayWithdrawal = 0;
  double wtbzj = 0;           // order margin
  double frozencash = 0;      // held by pending withdrawals
  double levelnum = 0;        // financing level; 0 means no financing
  double lastdayFrozenCash = 0;
  double transfercash = 0;
  double totalTransfercash = 0;

  template <class V>
  void fields(V& v) {
    v.text("accountno", accountno);
    v.text("currency", currency);
    v.number("currentCash", currentCash);
    v.number("wccash", wccash);
    v.number("fycash", fycash);
    v.number("netIncome", netIncome);
    v.number("totalValue", totalValue);
    v.number("totalValuecy", totalValuecy);
    v.number("riskRate", riskRate);
    v.number("totalyk", totalyk);
    v.number("holdyk", holdyk);
    v.number("todayyk", todayyk);
    v.number("realcash", realcash);
    v.number("lastdaycash", lastdaycash);
    v.number("todayDeposit", todayDeposit);
    v.number("todayWithdrawal", todayWithdrawal);
    v.number("wtbzj", wtbzj);
    v.number("frozencash", frozencash);
    v.number("levelnum", levelnum);
    v.number("lastdayFrozenCash", lastdayFrozenCash);
    v.number("transfercash", transfercash);
    v.number("totalTransfercash", totalTransfercash);
  }
  JSON_RECORD(UnitAssetInfo)
};

struct RespUnitAsset {
  QString code;
  QList<UnitAssetInfo> data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.list("data", data);
    v.text("msg", msg);
  }
  JSON_RECORD(RespUnitAsset)
};
