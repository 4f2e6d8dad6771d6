// The overview's header bar, 32 high: a 4 x 14 gold marker, the title
// "账户详情" (14) and, only while the trading account is logged in (login
// type 2), the refresh image button at the right end.
#pragma once

#include <QWidget>
#include <functional>

class TdIconButton;

class MyRefreshPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 32;

  MyRefreshPage(int loginType, std::function<void()> onRefresh, QWidget* parent = nullptr);

  // nullptr unless logged in.
  TdIconButton* refreshButton() const { return refresh_; }

 private:
  TdIconButton* refresh_ = nullptr;
};
