// Server calls of the statements page: the statements of a date range, and
// having one of them mailed to the user.
//
// Every method is static and hands its outcome to exactly one callback (or
// none: a reply that does not read, a session code). Callbacks die with
// `context`.
#pragma once

#include <QObject>
#include <functional>

#include "services/api/api_support.h"
#include "services/bean/statement_records.h"

class StatementApi {
 public:
  // "FinanceAppAPI/trade/querysettlement", without the loading indicator.
  // Success gets the reply's `data` as it came (null, or a list of
  // {date, name} maps).
  static void getStatementList(QObject* context, const ReqStatement& req,
                               std::function<void(const api::JsonValue& data)> onSuccess, api::Failure onFailure);

  // "FinanceAppAPI/trade/sendBill", with the loading indicator. Success gets
  // the whole reply map.
  static void sendBill(QObject* context, const ReqSendBill& req,
                       std::function<void(const api::JsonValue& reply)> onSuccess, api::Failure onFailure);
};
