// What may be withdrawn in one currency, and the penalty rate a withdrawal
// costs while financing runs.
#pragma once

#include "utils/json/json_record.h"

struct FxCashModel {
  double currentCash = 0;    // withdrawable cash
  double interest = 0;       // penalty rate applied to a withdrawn amount
  double withDrawcash = 0;
  double remainderCash = 0;
  double levleRecordId = 0;

  template <class V>
  void fields(V& v) {
    v.number("currentCash", currentCash);
    v.number("interest", interest);
    v.number("withDrawcash", withDrawcash);
    v.number("remainderCash", remainderCash);
    v.number("levleRecordId", levleRecordId);
  }
  JSON_RECORD(FxCashModel)
};
