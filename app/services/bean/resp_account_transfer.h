// The internal transfer between accounts of one institution: its accounts
// ("FinanceAppAPI/organ/queryOrganList") and the transfer's body
// ("FinanceAppAPI/organ/innerTransefer").
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

// One account of the institution. Every field is the text form of whatever
// the server sends, so nothing fails and a missing key reads "null".
struct MyTransferListModel {
  // Sent back as `sourceid` or `targetid`.
  QString id;
  // The pickers show it, two blanks and `name`.
  QString organCode;
  QString name;
  QString money;

  template <class V>
  void fields(V& v) {
    v.anyText("id", id);
    v.anyText("organCode", organCode);
    v.anyText("name", name);
    v.anyText("money", money);
  }
  JSON_RECORD(MyTransferListModel)
};

// An unset field is written as null.
struct ReqAccountTransfer {
  // `MyTransferListModel::id` of the paying and the receiving account.
  std::optional<QString> sourceid;
  std::optional<QString> targetid;
  // A JSON number, never text.
  std::optional<double> money;
  std::optional<QString> mark;
  // "HKD" or "CNH".
  std::optional<QString> currency;

  template <class V>
  void fields(V& v) {
    v.text("sourceid", sourceid);
    v.text("targetid", targetid);
    v.number("money", money);
    v.text("mark", mark);
    v.text("currency", currency);
  }
  JSON_REQUEST_RECORD(ReqAccountTransfer)
};
