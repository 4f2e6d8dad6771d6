// The detail dialog of one notice, 732 x 700: the head bar "公告详情", the
// title (18, bold, at most 2 lines), "发布时间：" with the time, a divider and
// the content rendered as HTML (without scripts, nothing fetched) in a
// scrolling area 30 in from both sides. A tap beside it closes it, as does
// its close icon.
#pragma once

#include "services/bean/message_records.h"
#include "widgets/dialog_frame.h"

class QLabel;
class MessageHtmlBrowser;
class BaseDialogTitleBar;

class MessageDetailPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 732;
  static constexpr int kHeight = 700;

  explicit MessageDetailPage(MessageInfo info, QWidget* parent = nullptr);

  const MessageInfo& info() const { return info_; }
  BaseDialogTitleBar* head() const { return head_; }
  QLabel* title() const { return title_; }
  QLabel* time() const { return time_; }
  MessageHtmlBrowser* content() const { return content_; }

 protected:
  void retranslate() override;

 private:
  MessageInfo info_;
  BaseDialogTitleBar* head_;
  QLabel* title_;
  QLabel* time_;
  MessageHtmlBrowser* content_;
};
