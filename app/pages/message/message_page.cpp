/*
 * Builds the message page from an action bar, a divider and a scrolling column of rows, and keeps
 * them in step with the controller's state. The user's actions go to the controller through
 * callbacks; its updates come back to redraw(), which compares list versions to choose between
 * rebuilding the rows and re-ticking them. The callbacks hold a guarded pointer, so one that runs
 * after the controller is gone does nothing.
 */
#include "pages/message/message_page.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "pages/message/widget/message_button_page.h"
#include "pages/message/widget/message_list_page.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/divider_line.h"

MessagePage::MessagePage(QWidget* parent) : QWidget(parent), logic_(&platform::Get::put<MessageLogic>()) {
  setObjectName(QStringLiteral("messagePage"));
  const TdColorConfig colors;
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colors.COLOR_1E1F22_FFFFFF);
  setPalette(palette);

  QPointer<MessageLogic> logic = logic_;
  const MessageState& s = logic_->state();
  buttons_ = new MessageButtonPage(
      s.isAll, s.dropDown, translate(MessageLogic::filterKey(s.index)),
      {.onRead =
           [logic] {
             if (logic) logic->updateMessage(ReqUpdateMessage::kMarkRead);
           },
       .onDelete =
           [logic] {
             if (logic) logic->updateMessage(ReqUpdateMessage::kDelete);
           },
       .onFilter =
           [logic](QWidget* anchor) {
             if (logic) logic->showMessageType(anchor);
           },
       .onSelectAll =
           [logic](bool value) {
             if (logic) logic->isAllSelect(value);
           }},
      this);

  listBox_ = new QWidget;
  listBox_->setObjectName(QStringLiteral("messageList"));
  listColumn_ = new QVBoxLayout(listBox_);
  listColumn_->setContentsMargins(0, 0, 0, 0);
  listColumn_->setSpacing(0);
  // Takes up the spare height below the rows, so that a short list stays at the top.
  listColumn_->addStretch(1);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("messageScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidget(listBox_);
  scroll_->viewport()->setAutoFillBackground(false);
  listBox_->setAutoFillBackground(false);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buttons_);
  column->addWidget(DividerLine::horizontal(this));
  column->addWidget(scroll_, 1);

  logic_->watch(this, {}, [this] { redraw(); });
  // Fills the page for the first time. The shown version starts at -1, so a list version of 0
  // already counts as new.
  redraw();
}

MessagePage::~MessagePage() {
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

void MessagePage::redraw() {
  if (!logic_) return;
  const MessageState& s = logic_->state();
  buttons_->setValues(s.isAll, s.dropDown, translate(MessageLogic::filterKey(s.index)));
  if (listShown_ != s.listVersion) {
    listShown_ = s.listVersion;
    rebuildRows();
    return;
  }
  // Rows and notices are matched by position; the double bound stops at the shorter of the two.
  for (int i = 0; i < rows_.size() && i < s.messageList.size(); ++i) rows_[i]->setSelected(s.messageList[i].isSelect);
}

void MessagePage::rebuildRows() {
  const MessageState& s = logic_->state();
  // A row's own tap may have led here: the old rows go in a later turn.
  for (MessageListPage* row : rows_) {
    listColumn_->removeWidget(row);
    // The row lives on until the event loop deletes it and has already left the layout, so unless
    // hidden it would stay visible among the new rows.
    row->hide();
    row->deleteLater();
  }
  rows_.clear();
  QList<qint64> ids;
  ids.reserve(s.messageList.size());
  QPointer<MessageLogic> logic = logic_;
  for (int i = 0; i < s.messageList.size(); ++i) {
    const MessageInfo& info = s.messageList[i];
    ids.append(info.id);
    auto* row = new MessageListPage(
        i, info,
        [logic](int index) {
          if (logic) logic->messageSingleSelect(index);
        },
        [logic](const MessageInfo& message) {
          if (logic) logic->openMessage(message);
        },
        previews_.preview(info.id, info.noticeContent), listBox_);
    // Only the stretch is left in the column when the loop starts, so inserting at i keeps list
    // order and pushes it down: three rows take places 0 to 2 and the stretch 3.
    listColumn_->insertWidget(i, row);
    rows_.append(row);
  }
  // Comes after the loop because it needs the ids of the whole new list.
  previews_.keepOnly(ids);
}

void MessagePage::changeEvent(QEvent* event) {
  // The constructor's setPalette() already sends a change event while the buttons are not yet set,
  // so nothing outside this test may touch them.
  if (event->type() == QEvent::LanguageChange) {
    buttons_->retranslate();
    for (MessageListPage* row : rows_) row->retranslate();
    // The filter's label is translated by this page and not by the button bar, so it has to be
    // handed over again.
    redraw();
  }
  QWidget::changeEvent(event);
}
