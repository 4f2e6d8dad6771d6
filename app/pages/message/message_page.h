// The message centre, page 5 of the main shell (reached by the title bar's
// message button): the action bar, a divider and the notices, one row each,
// scrolling.
//
// Constructing the page registers its controller, which lives as long as the
// page (the main shell keeps the page built). The rows are rebuilt only when
// the list is replaced; a change of selection re-ticks them in place. The
// previews are parsed once per notice and content.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "pages/message/message_logic.h"
#include "pages/message/widget/message_html.h"

class MessageButtonPage;
class MessageListPage;
class QScrollArea;
class QVBoxLayout;

class MessagePage : public QWidget {
  Q_OBJECT
 public:
  explicit MessagePage(QWidget* parent = nullptr);
  ~MessagePage() override;

  MessageLogic& logic() { return *logic_; }
  MessageButtonPage* buttons() const { return buttons_; }
  QScrollArea* scroll() const { return scroll_; }
  const QList<MessageListPage*>& rows() const { return rows_; }
  const MessagePreviews& previews() const { return previews_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void redraw();
  void rebuildRows();

  QPointer<MessageLogic> logic_;
  MessageButtonPage* buttons_;
  QScrollArea* scroll_;
  QWidget* listBox_;
  QVBoxLayout* listColumn_;
  QList<MessageListPage*> rows_;
  MessagePreviews previews_;
  int listShown_ = -1;
};
