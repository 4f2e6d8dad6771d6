// Server calls of the internal transfer between accounts of one
// institution: the institution's accounts and the transfer itself.
//
// Every method is static and hands its outcome to exactly one callback (or
// none: a reply that does not read, a session code, a failure without a
// failure callback). Callbacks die with `context`.
#pragma once

#include <QObject>
#include <functional>

#include "services/api/api_support.h"
#include "services/bean/resp_account_transfer.h"

class AccountTransferApi {
 public:
  using Data = std::function<void(const api::JsonValue& data)>;

  // "FinanceAppAPI/organ/queryOrganList" with the caller's map {userid: the
  // signed-in user's id, a number}, no loading indicator. The caller sends
  // it only while the stock trading account is logged in. Success: the
  // reply's `data`, a list the caller reads as MyTransferListModel.
  static void getTransferList(QObject* context, const api::JsonValue& params, Data onSuccess,
                              api::Failure onFailure);
  // "FinanceAppAPI/organ/innerTransefer", with the loading indicator.
  // Success: the reply's `data`.
  static void transferSubmit(QObject* context, const ReqAccountTransfer& req, Data onSuccess,
                             api::Failure onFailure);
};
