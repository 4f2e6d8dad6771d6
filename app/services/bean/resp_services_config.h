// The decrypted services configuration: where this run's servers are.
// Every key is required; types are strict (a numeric `svr_port` fails).
#pragma once

#include <QList>
#include <QString>

#include "utils/json/json_record.h"

struct ServicesConfigInfo {
  // Role of the entry: "tradestock", "hqsocket", "financeappapi", "hqdataapistc".
  QString cnf_name;
  QString svr_name;
  qint64 svr_type = 0;
  // Scheme and host for the HTTP entries; host or address for the sockets.
  QString svr_addr;
  // A decimal integer, sent as text.
  QString svr_port;
  QString svr_user;
  // Unused; never logged.
  QString svr_pwd;
  QString remark;

  template <class V>
  void fields(V& v) {
    v.text("cnf_name", cnf_name);
    v.text("svr_name", svr_name);
    v.integer("svr_type", svr_type);
    v.text("svr_addr", svr_addr);
    v.text("svr_port", svr_port);
    v.text("svr_user", svr_user);
    v.text("svr_pwd", svr_pwd);
    v.text("remark", remark);
  }
  JSON_RECORD(ServicesConfigInfo)
};

struct RespServicesConfig {
  // 0 = success; a JSON number.
  qint64 code = 0;
  // The service's message (`message`, unlike the business replies' `msg`).
  QString message;
  QList<ServicesConfigInfo> data;

  template <class V>
  void fields(V& v) {
    v.integer("code", code);
    v.text("message", message);
    v.list("data", data);
  }
  JSON_RECORD(RespServicesConfig)
};
