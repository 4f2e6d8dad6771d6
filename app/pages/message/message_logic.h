// The message centre's controller, registered by MessagePage for as long as
// the main window lives.
//
// It reloads the list (up to 100 notices of the current filter) each time the
// main shell reports page 5 as the current page, and after every change it
// makes. Only the reply of the latest query is taken: a slow reply for the
// filter left behind never replaces the list of the one chosen since. Marking
// read and deleting send the ticked ids in list order, joined by ","; while
// such a change runs, another is not sent. Every change then refreshes the
// main shell's unread dot.
#pragma once

#include <QString>

#include "pages/message/message_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class QWidget;

class MessageLogic : public platform::Controller {
  Q_OBJECT
 public:
  // The position of the message centre in the main shell's page view.
  static constexpr int kPageIndex = 5;
  static constexpr int kPageSize = 100;
  // The filter pop-up: its place from the window's right edge and top, and
  // its size.
  static constexpr int kPopRightInset = 110;
  static constexpr int kPopTop = 80;
  static constexpr int kPopWidth = 100;
  static constexpr int kPopHeight = 90;

  MessageState& state() { return state_; }
  const MessageState& state() const { return state_; }

  void onInit() override;
  void onClose() override;

  // The translation key of filter `index`.
  static QString filterKey(int index);

  // (Re)loads the list of the current filter, unless the stock trading
  // account is not logged in.
  void _getMessageList();

  void messageSingleSelect(int index);
  void isAllSelect(bool value);

  // Opens the filter pop-up, anchored in the window of `context`.
  void showMessageType(QWidget* context);
  // A row of the filter pop-up: closes it; another filter reloads.
  void chooseMessageType(int index);

  // "标记为已读" (ReqUpdateMessage::kMarkRead) or "删除" (kDelete) of the
  // ticked notices.
  void updateMessage(int state);
  // Marks one notice read (no toast).
  void updateMessage2(const QString& id);
  // Shows the detail dialog of `info`.
  void messageDetail(const MessageInfo& info);
  // A row's open callback: marks the notice read and, without waiting,
  // shows its detail.
  void openMessage(const MessageInfo& info);

  // A change of notices is on its way to the server.
  bool isUpdating() const { return updating_; }

 private:
  void afterChange();

  MessageState state_;
  Subscription streamMessage;
  int querySeq_ = 0;
  bool updating_ = false;
};
