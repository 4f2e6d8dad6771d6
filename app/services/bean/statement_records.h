// The statement requests: the list of a date range, and the mailing of one
// statement.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct ReqStatement {
  // The stored session token (the envelope writes the same value over it).
  QString token;
  // Dates as the statements page formats them ("2023-03-05").
  QString startDate;
  QString endDate;

  template <class V>
  void fields(V& v) {
    v.text("token", token);
    v.text("startDate", startDate);
    v.text("endDate", endDate);
  }
  JSON_REQUEST_RECORD(ReqStatement)
};

struct ReqSendBill {
  // The statement's date as the list gave it; null for a row without one.
  std::optional<QString> date;

  template <class V>
  void fields(V& v) {
    v.text("date", date);
  }
  JSON_REQUEST_RECORD(ReqSendBill)
};
