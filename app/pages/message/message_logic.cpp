/*
 * Loads the notices, tracks which of them are ticked and sends read and delete changes, keeping
 * the results in one state object that is changed first and then announced with update(). The
 * page-change event, a new filter and a successful change all lead into the same query, whose
 * sequence number decides which reply may touch the state.
 */
#include "pages/message/message_logic.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "pages/main/main_logic.h"
#include "pages/message/widget/message_choose_pop_page.h"
#include "pages/message/widget/message_detail_page.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/message_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

// Does nothing while no MainLogic is registered.
void refreshUnreadDot() {
  if (MainLogic* main = platform::Get::tryFind<MainLogic>()) main->getMessageList();
}

}  // namespace

void MessageLogic::onInit() {
  streamMessage = eventbus().on<EventPageViewChange>(this, [this](const EventPageViewChange& event) {
    if (event.page == kPageIndex) _getMessageList();
  });
}

void MessageLogic::onClose() { streamMessage.cancel(); }

QString MessageLogic::filterKey(int index) {
  switch (index) {
    case ReqMessage::kRead: return QStringLiteral("已读");
    case ReqMessage::kUnread: return QStringLiteral("未读");
    default: return QStringLiteral("全部");
  }
}

void MessageLogic::_getMessageList() {
  // Returns before the counter moves, so the present list stays and the reply to a query already
  // sent is still accepted.
  if (!DBManager::getInstance().isStockLogin()) return;
  ReqMessage request;
  request.start = 0;
  request.size = kPageSize;
  request.state = state_.index;
  // Each query remembers its own number. If queries 4 and 5 are both out, the reply to 4 finds the
  // counter at 5 and is dropped, and so is its error toast.
  const int seq = ++querySeq_;
  MessageApi::getMessageList(
      this, request,
      [this, seq](const RespMessage& reply) {
        if (seq != querySeq_) return;
        state_.messageList = reply.data.mid(0, kPageSize);
        for (MessageInfo& message : state_.messageList) message.isSelect = false;
        state_.isAll = false;
        // The page rebuilds its rows only when this number has changed, so it must grow before
        // update() announces the new list.
        ++state_.listVersion;
        update();
      },
      [this, seq](const BaseResponse& reply) {
        if (seq != querySeq_) return;
        platform::Toaster::toast(reply.msg);
      });
}

void MessageLogic::messageSingleSelect(int index) {
  if (index < 0 || index >= state_.messageList.size()) return;
  MessageInfo& message = state_.messageList[index];
  message.isSelect = !message.isSelect;
  // Unticking one notice also clears the select-all mark, and ticking the last one sets it. The
  // index check above rules out an empty list, for which all_of would answer true.
  state_.isAll = std::all_of(state_.messageList.cbegin(), state_.messageList.cend(),
                             [](const MessageInfo& m) { return m.isSelect; });
  update();
}

void MessageLogic::isAllSelect(bool value) {
  state_.isAll = value;
  for (MessageInfo& message : state_.messageList) message.isSelect = value;
  update();
}

void MessageLogic::showMessageType(QWidget* context) {
  if (!context) return;
  state_.dropDown = true;
  update();
  // The pop-up's callbacks may run after this controller is gone; the guarded pointer then reads
  // null and they do nothing.
  QPointer<MessageLogic> self(this);
  const QStringList labels{filterKey(ReqMessage::kAll), filterKey(ReqMessage::kRead), filterKey(ReqMessage::kUnread)};
  auto* pop = new MessageChoosePopPage(labels, state_.index, [self](int index) {
    if (self) self->chooseMessageType(index);
  });
  PopToastManager::instance().buildUI(pop, context, context->window()->width() - kPopRightInset, kPopTop, kPopHeight,
                                      0, 0, kPopWidth, [self] {
                                        if (!self) return;
                                        self->state_.dropDown = false;
                                        self->update();
                                      });
}

void MessageLogic::chooseMessageType(int index) {
  PopToastManager::instance().dissmiss();
  state_.dropDown = false;
  // Choosing the current filter again only closes the pop-up. A new index must be stored before
  // the reload, because the query reads it from the state.
  const bool changed = index != state_.index;
  if (changed) state_.index = index;
  update();
  if (changed) _getMessageList();
}

void MessageLogic::updateMessage(int state) {
  if (updating_) return;
  QList<qint64> ids;
  for (const MessageInfo& message : state_.messageList)
    if (message.isSelect) ids.append(message.id);
  if (ids.isEmpty()) {
    platform::Toaster::toast(translate(QStringLiteral("请先选择一条消息")));
    return;
  }
  ReqUpdateMessage request;
  request.id = ReqUpdateMessage::joinIds(ids);
  request.state = state;
  // Set only once a request really goes out. Both replies have to clear it, or each later call
  // would return at the top.
  updating_ = true;
  MessageApi::updateMessage(
      this, request,
      [this](const BaseResponse&) {
        updating_ = false;
        platform::Toaster::toast(translate(QStringLiteral("操作成功")));
        afterChange();
      },
      [this](const BaseResponse& reply) {
        updating_ = false;
        platform::Toaster::toast(reply.msg);
      });
}

// Neither checks nor sets the updating flag, so a notice can be opened while a change of the
// ticked ones is still running.
void MessageLogic::updateMessage2(const QString& id) {
  ReqUpdateMessage request;
  request.id = id;
  request.state = ReqUpdateMessage::kMarkRead;
  MessageApi::updateMessage(
      this, request, [this](const BaseResponse&) { afterChange(); },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}

void MessageLogic::messageDetail(const MessageInfo& info) {
  TdDialogLayer::open(new MessageDetailPage(info), /*barrierDismissible=*/true);
}

void MessageLogic::openMessage(const MessageInfo& info) {
  updateMessage2(QString::number(info.id));
  messageDetail(info);
}

void MessageLogic::afterChange() {
  _getMessageList();
  refreshUnreadDot();
}
