// The message centre's state: the filter, the notices shown and the
// selection.
#pragma once

#include <QList>

#include "services/bean/message_records.h"

struct MessageState {
  // The filter, sent as the query's `state`: 0 all ("全部"), 1 read ("已读"),
  // 2 unread ("未读").
  int index = ReqMessage::kAll;
  // The notices shown, in the server's order; `isSelect` is the row's tick.
  QList<MessageInfo> messageList;
  // The filter pop-up is open (the arrow points up).
  bool dropDown = false;
  // Every notice of the list is ticked.
  bool isAll = false;
  // Counts the replacements of messageList, so a view rebuilds its rows only
  // when the list itself changed.
  int listVersion = 0;
};
