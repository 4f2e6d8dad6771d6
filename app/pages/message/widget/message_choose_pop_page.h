// The message filter pop-up, 100 x 90: "全部", "已读" and "未读", 30 high
// each; the current one on a highlighted ground with a tick at its right.
// A tap on a row calls the callback with that row's index.
#pragma once

#include <QWidget>
#include <functional>

class MessageChoosePopPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 100;
  static constexpr int kRowHeight = 30;
  static constexpr int kRows = 3;

  MessageChoosePopPage(int index, std::function<void(int)> onChoose, QWidget* parent = nullptr);

  int index() const { return index_; }
  QRect rowRect(int row) const { return QRect(0, row * kRowHeight, kWidth, kRowHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int index_;
  std::function<void(int)> onChoose_;
};
