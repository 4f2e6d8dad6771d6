// The request records of the over-the-counter option calls, as the option
// screens fill them. Unset optional fields are written as null.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "utils/json/json_record.h"

// The option position list.
struct RepTradeOption {
  // "" all, "6" awaiting upload, "1" awaiting review (new), "7" awaiting
  // review (exercise), "2" in force.
  QString status;
  QString contractno;
  QString codeOrName;
  qint64 userid = 0;

  template <class V>
  void fields(V& v) {
    v.text("status", status);
    v.text("contractno", contractno);
    v.text("codeOrName", codeOrName);
    v.integer("userid", userid);
  }
  JSON_REQUEST_RECORD(RepTradeOption)
};

// The option order list.
struct ReqQueryOrderList {
  qint64 userid = 0;
  QString orderNo;
  QString codeOrName;
  QString startTime;
  QString endTime;
  // "0" all, "1" to "7" the order states.
  QString status = QStringLiteral("0");
  // "0" all, "1" opening, "2" exercise.
  QString orderType = QStringLiteral("0");
  int pageNum = 1;
  int pageSize = 10;

  template <class V>
  void fields(V& v) {
    v.integer("userid", userid);
    v.text("orderNo", orderNo);
    v.text("codeOrName", codeOrName);
    v.text("startTime", startTime);
    v.text("endTime", endTime);
    v.text("status", status);
    v.text("orderType", orderType);
    v.integer("pageNum", pageNum);
    v.integer("pageSize", pageSize);
  }
  JSON_REQUEST_RECORD(ReqQueryOrderList)
};

// The enquiry list, or one row of it when `id` is set.
struct ReqEnquiryList {
  qint64 userid = 0;
  std::optional<qint64> id;
  std::optional<QString> startTime;
  std::optional<QString> endTime;
  // 0 all, 1 awaiting reply, 2 replied, 3 ordered, 4 expired.
  std::optional<int> status;
  std::optional<QString> codeOrName;
  // Never set by the client.
  std::optional<int> pageSize;
  std::optional<int> pageNum;

  // The request that reloads one row: the user and the row's id only.
  static ReqEnquiryList singleRow(qint64 userid, qint64 id);

  template <class V>
  void fields(V& v) {
    v.integer("userid", userid);
    v.integer("id", id);
    v.text("startTime", startTime);
    v.text("endTime", endTime);
    v.integer("status", status);
    v.text("codeOrName", codeOrName);
    v.integer("pageSize", pageSize);
    v.integer("pageNum", pageNum);
  }
  JSON_REQUEST_RECORD(ReqEnquiryList)
};

// The expansion rows of one enquiry row.
struct ReqEnquiryListItem {
  qint64 uids = 0;

  template <class V>
  void fields(V& v) {
    v.integer("uids", uids);
  }
  JSON_REQUEST_RECORD(ReqEnquiryListItem)
};

// A price enquiry.
struct ReqEnquiry {
  qint64 userid = 0;
  // The stock's id in decimal, "0" when none is chosen.
  QString commodityId = QStringLiteral("0");
  QString principal;
  // Structures joined by "/", a typed one with "%" after it.
  QString structs;
  // Terms joined by "/", a typed one with "M" after it.
  QString timeLimit;
  QString optionStyle = QStringLiteral("2");
  QString optionCate = QStringLiteral("1");
  // "5" for T+5, "1" for T+1.
  QString exerciseDate;
  QString remark;

  template <class V>
  void fields(V& v) {
    v.integer("userid", userid);
    v.text("commodityId", commodityId);
    v.text("principal", principal);
    v.text("structs", structs);
    v.text("timeLimit", timeLimit);
    v.text("optionStyle", optionStyle);
    v.text("optionCate", optionCate);
    v.text("exerciseDate", exerciseDate);
    v.text("remark", remark);
  }
  JSON_REQUEST_RECORD(ReqEnquiry)
};

// Creates an option order: opening a position from an enquiry reply, or
// exercising a position.
struct ReqEnquiryApply {
  static constexpr int kOpen = 1;
  static constexpr int kExercise = 2;
  static constexpr int kByPrice = 1;
  static constexpr int kByTimeWindow = 2;

  qint64 userid = 0;
  // With kByTimeWindow: "<start>-<end>".
  std::optional<QString> orderTime;
  QString principal;
  int orderType = kOpen;
  // With kByPrice: the price as typed.
  std::optional<QString> orderPrice;
  int priceType = kByPrice;
  // Opening only: the option fee to freeze.
  std::optional<QString> frozenFee;
  // Opening only: the enquiry row's uids and stock id.
  std::optional<qint64> inquiryItemUid;
  std::optional<qint64> commodityId;
  // Exercise only: the position's id.
  std::optional<qint64> id;
  QString cny;
  // Opening only: the enquiry row's rate.
  std::optional<QString> optionRate;
  // Opening only: the enquiry row's principal, quoted in units of 10,000,
  // as a plain amount (see principalEnOf).
  std::optional<QString> principalEn;
  // Exercise only: the profit and loss the exercise form shows.
  std::optional<QString> ykMoney;

  // A principal quoted in units of 10,000 as the amount it stands for, in
  // plain decimal ("1.5" gives "15000", "0.12345" gives "1234.5"); nothing
  // when the text is not a decimal number. The value is multiplied, not
  // extended by "0000", which would turn "1.5" into "1.50000".
  static std::optional<QString> principalEnOf(const QString& principal);

  template <class V>
  void fields(V& v) {
    v.integer("userid", userid);
    v.text("orderTime", orderTime);
    v.text("principal", principal);
    v.integer("orderType", orderType);
    v.text("orderPrice", orderPrice);
    v.integer("priceType", priceType);
    v.text("frozenFee", frozenFee);
    v.integer("inquiryItemUid", inquiryItemUid);
    v.integer("commodityId", commodityId);
    v.integer("id", id);
    v.text("cny", cny);
    v.text("optionRate", optionRate);
    v.text("principalEn", principalEn);
    v.text("ykMoney", ykMoney);
  }
  JSON_REQUEST_RECORD(ReqEnquiryApply)
};

// Modifies an option order.
struct ReqModifyOrder {
  qint64 id = 0;
  QString principal;
  std::optional<QString> orderPrice;
  int priceType = ReqEnquiryApply::kByPrice;
  std::optional<QString> orderTime;
  // The opening-order form only.
  std::optional<QString> frozenFee;
  // Never set: the server works it out.
  std::optional<QString> exerciseIncome;

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.text("principal", principal);
    v.text("orderPrice", orderPrice);
    v.integer("priceType", priceType);
    v.text("orderTime", orderTime);
    v.text("frozenFee", frozenFee);
    v.text("exerciseIncome", exerciseIncome);
  }
  JSON_REQUEST_RECORD(ReqModifyOrder)
};

// Names one option order (detail, revoke).
struct ReqOperateOrder {
  qint64 id = 0;

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
  }
  JSON_REQUEST_RECORD(ReqOperateOrder)
};

// One document attached to a position.
struct AddOptionFileReq {
  // The name the upload returned.
  QString fileName;
  // The upload's object_id.
  QString url;

  template <class V>
  void fields(V& v) {
    v.text("fileName", fileName);
    v.text("url", url);
  }
  JSON_REQUEST_RECORD(AddOptionFileReq)
};

// Attaches uploaded documents to a position.
struct AddOptionFile {
  QList<AddOptionFileReq> file;
  qint64 id = 0;

  template <class V>
  void fields(V& v) {
    v.list("file", file);
    v.integer("id", id);
  }
  JSON_REQUEST_RECORD(AddOptionFile)
};
