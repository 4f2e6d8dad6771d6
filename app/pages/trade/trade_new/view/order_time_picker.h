// The time picker of an algorithmic order's window: hour and minute in a
// small dialog titled "请选择时间", with "取消" and "确定". "确定" hands the
// time to the form; cancelling changes nothing. A click beside it closes it.
#pragma once

#include <QTime>
#include <functional>

#include "widgets/dialog_frame.h"

class QTimeEdit;
class BaseDialogTitleBar;

class OrderTimePicker : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 300;

  OrderTimePicker(const QTime& initial, std::function<void(const QTime&)> onPicked, QWidget* parent = nullptr);

  static OrderTimePicker* open(const QTime& initial, std::function<void(const QTime&)> onPicked);

  QTimeEdit* timeEdit() const { return edit_; }

 protected:
  void retranslate() override;

 private:
  std::function<void(const QTime&)> onPicked_;
  BaseDialogTitleBar* head_;
  QTimeEdit* edit_;
};
