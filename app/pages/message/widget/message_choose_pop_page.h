// The message filter pop-up, 100 wide: a row 30 high for each label it is
// handed ("全部", "已读" and "未读"), the current one on a highlighted ground
// with a tick at its right. The labels are translation keys, translated as
// they are drawn. A tap on a row calls the callback with that row's index.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class MessageChoosePopPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 100;
  static constexpr int kRowHeight = 30;

  // `index`: the row shown as chosen.
  MessageChoosePopPage(QStringList labelKeys, int index, std::function<void(int)> onChoose,
                       QWidget* parent = nullptr);

  int index() const { return index_; }
  QRect rowRect(int row) const { return QRect(0, row * kRowHeight, kWidth, kRowHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int rows() const { return int(labelKeys_.size()); }

  QStringList labelKeys_;
  int index_;
  std::function<void(int)> onChoose_;
};
