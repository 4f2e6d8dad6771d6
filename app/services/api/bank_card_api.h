// Server calls of the bank cards: the user's cards, the region lists of the
// card form, the mailed code every card change needs, adding or changing a
// personal card or an institutional bank account, and removing a card.
// None shows the loading indicator.
//
// Every method is static and hands its outcome to exactly one callback (or
// none: a reply that does not read, a session code, a failure without a
// failure callback). Callbacks die with `context`.
#pragma once

#include <QObject>
#include <functional>

#include "services/api/api_support.h"
#include "services/bean/req_bank_card.h"

class BankCardApi {
 public:
  using Data = std::function<void(const api::JsonValue& data)>;
  using Message = std::function<void(const QString& msg)>;

  // "FinanceAppAPI/user/queryUsersBank". Success: the reply's `data`, a list
  // of card objects the caller reads as BankCardListModel.
  static void getBankCardList(QObject* context, const ReqBankList& req, Data onSuccess, api::Failure onFailure);
  // "Customer/user/queryAreaList". The reply may come as JSON text or as a
  // JSON object; text is decoded first. Success: the reply's `data` (the
  // provinces, read as ProvinceModel); failure: the reply's `msg`.
  static void getProvinceCityList(QObject* context, const ReqProvinceCity& req, Data onSuccess,
                                  api::MessageFailure onFailure);
  // "FinanceAppAPI/util/sendEmailOrMsg": mails the code of a card change.
  // Either callback gets the reply's `msg`.
  static void sendEmailCode(QObject* context, const ReqSendVefCode& req, Message onSuccess,
                            api::MessageFailure onFailure);
  // "FinanceAppAPI/user/saveUserBank": adds a personal card, or changes the
  // one named by `id`. Success: the reply's `data`; failure: its `msg`.
  static void addBankCard(QObject* context, const ReqAddBankCard& req, Data onSuccess, api::MessageFailure onFailure);
  // "FinanceAppAPI/user/saveOrganBank": the same for an institutional account.
  static void addOrganBankCard(QObject* context, const ReqAddOrganBankCard& req, Data onSuccess,
                               api::MessageFailure onFailure);
  // "FinanceAppAPI/user/unbundUserBank". Either callback gets the reply's `msg`.
  static void deleteBankCard(QObject* context, const ReqDeleteBankCard& req, Message onSuccess,
                             api::MessageFailure onFailure);
};
