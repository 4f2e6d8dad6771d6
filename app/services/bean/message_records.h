// The message centre's records: the list request, the state change of
// messages, and the list reply with its messages.
#pragma once

#include <QList>
#include <QString>

#include "utils/json/json_record.h"

// The message list request.
struct ReqMessage {
  // Filter values of `state`; the message page's filter tabs by position.
  static constexpr int kAll = 0;
  static constexpr int kRead = 1;
  static constexpr int kUnread = 2;

  // First row; the client always starts at 0.
  int start = 0;
  // Rows wanted: 100 for the message page, 1 for the unread check.
  int size = 0;
  int state = kAll;

  template <class V>
  void fields(V& v) {
    v.integer("start", start);
    v.integer("size", size);
    v.integer("state", state);
  }
  JSON_REQUEST_RECORD(ReqMessage)
};

// Changes the state of one or several messages.
struct ReqUpdateMessage {
  static constexpr int kMarkRead = 1;
  static constexpr int kDelete = 2;

  // One id, or several joined by "," in list order.
  QString id;
  int state = kMarkRead;

  // The ids joined by "," (no trailing comma).
  static QString joinIds(const QList<qint64>& ids);

  template <class V>
  void fields(V& v) {
    v.text("id", id);
    v.integer("state", state);
  }
  JSON_REQUEST_RECORD(ReqUpdateMessage)
};

// One system message; every key is required.
struct MessageInfo {
  // The row is ticked in the message list; never read nor written.
  bool isSelect = false;
  qint64 id = 0;
  QString noticeName;
  // HTML, rendered by the message detail.
  QString noticeContent;
  QString createtime;
  int isRead = 0;

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.text("noticeName", noticeName);
    v.text("noticeContent", noticeContent);
    v.text("createtime", createtime);
    v.integer("isRead", isRead);
  }
  JSON_RECORD(MessageInfo)
};

// The message list reply, read from the whole reply.
struct RespMessage {
  QString code;
  // Empty when absent or null.
  QList<MessageInfo> data;
  QString msg;

  template <class V>
  void fields(V& v) {
    v.text("code", code);
    v.list("data", data, {});
    v.text("msg", msg);
  }
  JSON_RECORD(RespMessage)
};
