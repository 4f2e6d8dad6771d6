// Bodies of the bank-card calls. Every field is a text; a field the caller
// leaves unset is written as null. Card changes carry the code mailed by
// "FinanceAppAPI/util/sendEmailOrMsg".
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

// "FinanceAppAPI/user/queryUsersBank": "1" from the card list and the
// deposit notice, "2" from the withdrawal dialog.
struct ReqBankList {
  std::optional<QString> type;

  template <class V>
  void fields(V& v) {
    v.text("type", type);
  }
  JSON_REQUEST_RECORD(ReqBankList)
};

// "Customer/user/queryAreaList": the regions of one country, by its decimal id.
struct ReqProvinceCity {
  std::optional<QString> id;

  template <class V>
  void fields(V& v) {
    v.text("id", id);
  }
  JSON_REQUEST_RECORD(ReqProvinceCity)
};

// "FinanceAppAPI/util/sendEmailOrMsg": a code for a bank-card change, mailed
// to the signed-in user's address.
struct ReqSendVefCode {
  std::optional<QString> email;
  std::optional<QString> type = QStringLiteral("2");

  template <class V>
  void fields(V& v) {
    v.text("email", email);
    v.text("type", type);
  }
  JSON_REQUEST_RECORD(ReqSendVefCode)
};

// "FinanceAppAPI/user/unbundUserBank".
struct ReqDeleteBankCard {
  // The card's id in decimal.
  std::optional<QString> id;
  std::optional<QString> code;

  template <class V>
  void fields(V& v) {
    v.text("id", id);
    v.text("code", code);
  }
  JSON_REQUEST_RECORD(ReqDeleteBankCard)
};

// "FinanceAppAPI/user/saveUserBank": adds a personal card, or changes the
// card named by `id`.
struct ReqAddBankCard {
  // The card's id in decimal when a card is changed; unset (null) to add one.
  std::optional<QString> id;
  std::optional<QString> cardNo;
  // "QTYH" for a bank that is not in the list.
  std::optional<QString> bankCode;
  // The opening branch, or the bank details for an unlisted bank.
  std::optional<QString> branchName;
  // Decimal ids of the chosen country, province and city; unset for an
  // unlisted bank.
  std::optional<QString> country;
  std::optional<QString> province;
  std::optional<QString> city;
  std::optional<QString> code;

  template <class V>
  void fields(V& v) {
    v.text("id", id);
    v.text("cardNo", cardNo);
    v.text("bankCode", bankCode);
    v.text("branchName", branchName);
    v.text("country", country);
    v.text("province", province);
    v.text("city", city);
    v.text("code", code);
  }
  JSON_REQUEST_RECORD(ReqAddBankCard)
};

// "FinanceAppAPI/user/saveOrganBank": adds an institutional bank account, or
// changes the one named by `id`.
struct ReqAddOrganBankCard {
  std::optional<QString> id;
  std::optional<QString> bankUser;
  std::optional<QString> bankAccount;
  std::optional<QString> bankName;
  std::optional<QString> swiftCode;
  // The remittance route number.
  std::optional<QString> pathCode;
  std::optional<QString> bankAddress;
  std::optional<QString> code;

  template <class V>
  void fields(V& v) {
    v.text("id", id);
    v.text("bankUser", bankUser);
    v.text("bankAccount", bankAccount);
    v.text("bankName", bankName);
    v.text("swiftCode", swiftCode);
    v.text("pathCode", pathCode);
    v.text("bankAddress", bankAddress);
    v.text("code", code);
  }
  JSON_REQUEST_RECORD(ReqAddOrganBankCard)
};
