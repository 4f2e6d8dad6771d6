// One row of the message centre: the tick and the title (16, medium) with
// the "已读"/"未读" badge; the preview (the body's text, at most 2 lines,
// cut with an ellipsis); the time; a divider at the bottom.
//
// A tap on the tick or the title calls the select callback with the row's
// index; a tap anywhere else calls the open callback with the notice.
#pragma once

#include <QWidget>
#include <functional>

#include "services/bean/message_records.h"

class QLabel;

class MessageListPage : public QWidget {
  Q_OBJECT
 public:
  MessageListPage(int index, MessageInfo info, std::function<void(int)> onSelect,
                  std::function<void(const MessageInfo&)> onOpen, QString preview, QWidget* parent = nullptr);

  int index() const { return index_; }
  const MessageInfo& info() const { return info_; }
  // The tick after a selection change, without rebuilding the row.
  void setSelected(bool selected);
  // Retitles the badge after a language switch.
  void retranslate();

  // Where a tap selects (tick and title), in row coordinates.
  QRect selectArea() const;
  QWidget* check() const { return check_; }
  QLabel* title() const { return title_; }
  QLabel* badge() const { return badge_; }
  QWidget* preview() const { return preview_; }
  QString previewText() const;
  QLabel* time() const { return time_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const int index_;
  MessageInfo info_;
  std::function<void(int)> onSelect_;
  std::function<void(const MessageInfo&)> onOpen_;
  QWidget* check_;
  QLabel* title_;
  QLabel* badge_;
  QWidget* preview_;
  QLabel* time_;
};
