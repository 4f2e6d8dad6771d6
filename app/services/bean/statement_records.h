// The statement requests: the list of a date range, and the mailing of one
// statement.
#pragma once

#include <QString>
#include <optional>

#include "utils/json/json_record.h"

struct ReqStatement {
  // The session's token (the envelope writes the same value over it). The
  // HTTP log masks it like the envelope's.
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

// One statement of the list reply: the date the server keeps it under (sent
// back unchanged to have it mailed) and its name, which the dialog does not
// show.
struct RespStatement {
  std::optional<QString> date;
  std::optional<QString> name;

  template <class V>
  void fields(V& v) {
    v.text("date", date);
    v.text("name", name);
  }
  JSON_RECORD(RespStatement)
};
