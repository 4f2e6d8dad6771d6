// Price enquiries: one enquiry (a row of the enquiry list, or one of its
// expansion rows) and the reply of the list and of a row's expansion.
#pragma once

#include <QList>
#include <QString>

#include "utils/json/json_record.h"

// Every key has a default (0 or ""). The writer gives the read keys in the
// same order without innerCode.
struct EnquiryList {
  qint64 id = 0;
  qint64 uids = 0;
  qint64 inquiryUid = 0;
  qint64 userId = 0;
  qint64 stockId = 0;
  QString principal;
  QString structs;
  QString timeLimit;
  int optionStyle = 0;
  int optionCate = 0;
  QString remark;
  QString exerciseDate;
  QString createDate;
  QString replyDate;
  // 1 awaiting reply, 2 replied, 3 ordered, 4 expired.
  int status = 0;
  QString stockName;
  QString stockCode;
  // The key into the start-up stock map.
  QString innerCode;
  QString statusStr;
  QString optionStyleStr;
  QString optionCateStr;
  QString targetName;
  QString optionRate;
  QString userName;
  QString account;
  QString cny;
  int orderState = 0;
  int isOrder = 0;
  QString orderStateStr;

  // Screen state, never read nor written: the row shows its expansion rows,
  // which the screen fills from the expansion call.
  bool isExpanded = false;
  QList<EnquiryList> itemList;

  template <class V>
  void fields(V& v) {
    v.integer("id", id, 0);
    v.integer("uids", uids, 0);
    v.integer("inquiryUid", inquiryUid, 0);
    v.integer("userId", userId, 0);
    v.integer("stockId", stockId, 0);
    v.text("principal", principal, "");
    v.text("structs", structs, "");
    v.text("timeLimit", timeLimit, "");
    v.integer("optionStyle", optionStyle, 0);
    v.integer("optionCate", optionCate, 0);
    v.text("remark", remark, "");
    v.text("exerciseDate", exerciseDate, "");
    v.text("createDate", createDate, "");
    v.text("replyDate", replyDate, "");
    v.integer("status", status, 0);
    v.text("stockName", stockName, "");
    v.text("stockCode", stockCode, "");
    v.text(Json::readOnly("innerCode"), innerCode, "");
    v.text("statusStr", statusStr, "");
    v.text("optionStyleStr", optionStyleStr, "");
    v.text("optionCateStr", optionCateStr, "");
    v.text("targetName", targetName, "");
    v.text("optionRate", optionRate, "");
    v.text("userName", userName, "");
    v.text("account", account, "");
    v.text("cny", cny, "");
    v.integer("orderState", orderState, 0);
    v.integer("isOrder", isOrder, 0);
    v.text("orderStateStr", orderStateStr, "");
  }
  JSON_RECORD(EnquiryList)
};

// The enquiry list reply (and a row's expansion), read from the whole reply.
struct RespOptionalQuery {
  QString code;
  QList<EnquiryList> data;
  QString msg;
  // All enquiries the filter matches.
  qint64 count = 0;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.list("data", data, {});
    v.text("msg", msg);
    v.integer("count", count);
  }
  JSON_RECORD(RespOptionalQuery)
};
