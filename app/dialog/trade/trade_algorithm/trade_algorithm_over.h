// The two questions before an algorithmic order is stopped, 350 px wide:
// the head with its title, the message, and "关闭" (closes, sends nothing)
// beside "确认" (runs the confirm action, then closes). "终止" stops placing
// new child orders and leaves the open ones; "终止并撤单" also cancels the
// child orders not yet filled. Their texts read the same in every language;
// a click beside them does not close them.
#pragma once

#include <functional>

#include "widgets/dialog_frame.h"

class QLabel;

class AlgorithmStopDialog : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350;

  QLabel* message() const { return message_; }

 protected:
  AlgorithmStopDialog(const QString& objectName, const QString& title, const QString& message,
                      std::function<void()> onConfirm, QWidget* parent);

 private:
  QLabel* message_;
};

class TradeAlgorithmOver : public AlgorithmStopDialog {
  Q_OBJECT
 public:
  explicit TradeAlgorithmOver(std::function<void()> onConfirm, QWidget* parent = nullptr);
};
