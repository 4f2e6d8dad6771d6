// The help panel of the other-bank details, 360 x 410, shown as written in
// every language: the head bar "其他银行详细信息", the line asking for the
// details in English, five rows pairing an English label (200-wide column)
// with its Chinese one, and a small note that commas separate the items.
#pragma once

#include <QWidget>
#include <functional>

class MyOtherDetailPopPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 410;

  explicit MyOtherDetailPopPage(std::function<void()> onClose, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
