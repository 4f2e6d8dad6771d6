// One financing application or contract as "FinanceAppAPI/userApplyRecord/
// queryRecord" lists it. Reading is strict: every key but `enRealCash` must
// be present with its kind (an id sent as text, a date sent as a number, an
// amount sent as text fails the whole reply), so the screens never show a
// contract they only half understood. The writer gives the same 23 keys in
// the same order.
#pragma once

#include <QString>

#include "utils/json/json_record.h"

struct RespFinanceRecord {
  // Sent as `id` or `applyId` by every request about this contract.
  qint64 id = 0;
  QString businessType;
  QString accountNo;
  // The shown figures, as the server words them.
  QString leverRate;
  QString yearRate;
  QString closeLine;
  QString warnLine;
  QString effectMonth;
  QString takeEffectDate;
  QString expireDate;
  // The status wording in the language of the request, and its code
  // (applyCheck, applyFail, effect, changeCheck, stopCheck, stopSign, stop,
  // expire).
  QString status;
  QString statusVal;
  QString applyDate;
  double enCreditCash = 0;
  // Any value, kept as its text; "null" when absent.
  QString enRealCash;
  QString enCreditCashCurrency;
  QString enRealCashCurrency;
  QString stopCheckDate;
  QString stopSubmitDate;
  int changeContractButton = 0;
  int stopContractButton = 0;
  // 1 renews at expiry, 2 ends at expiry, 3 fixed: neither the ratio nor the
  // expiry way may change.
  int renewalType = 0;
  QString renewalTypeStr;

  // The row the client selected; never read from or written to JSON.
  bool selected = false;

  static constexpr int kRenewAutomatically = 1;
  static constexpr int kEndAtExpiry = 2;
  static constexpr int kFixed = 3;

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.text("businessType", businessType);
    v.text("accountNo", accountNo);
    v.text("leverRate", leverRate);
    v.text("yearRate", yearRate);
    v.text("closeLine", closeLine);
    v.text("warnLine", warnLine);
    v.text("effectMonth", effectMonth);
    v.text("takeEffectDate", takeEffectDate);
    v.text("expireDate", expireDate);
    v.text("status", status);
    v.text("statusVal", statusVal);
    v.text("applyDate", applyDate);
    v.number("enCreditCash", enCreditCash);
    v.anyText("enRealCash", enRealCash);
    v.text("enCreditCashCurrency", enCreditCashCurrency);
    v.text("enRealCashCurrency", enRealCashCurrency);
    v.text("stopCheckDate", stopCheckDate);
    v.text("stopSubmitDate", stopSubmitDate);
    v.integer("changeContractButton", changeContractButton);
    v.integer("stopContractButton", stopContractButton);
    v.integer("renewalType", renewalType);
    v.text("renewalTypeStr", renewalTypeStr);
  }
  JSON_RECORD(RespFinanceRecord)
};
