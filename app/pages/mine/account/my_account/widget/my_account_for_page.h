// The overview's account card, 20 from the left edge.
//
// No trading account (login type 0): a 402 x 118 box with the logo, "您当前未
// 开通交易账户" and the gold link "立即开户" (both shown as written), which opens
// the online account-opening page.
//
// Otherwise a 70-high box as wide as its content: the logo, then the real
// name (16, bold) with the gender icon (man when `male` is "1" or there is
// no user row), and under it the user id, the securities account (with
// " (未登录)" in grey while not logged in) and the total principal, 50 apart.
// The principal follows the unit assets (setPrincipal); the rest is built
// again when the user or the login type changes.
#pragma once

#include <QWidget>
#include <functional>

struct MainState;
class QLabel;

class MyAccountForPage : public QWidget {
  Q_OBJECT
 public:
  MyAccountForPage(int loginType, std::function<void()> onOpenAccount, const MainState& main,
                   QWidget* parent = nullptr);

  // The total principal text ("1,234.00 HKD" or "--"); nothing without the
  // card of an opened account.
  void setPrincipal(const QString& text);

  QLabel* principal() const { return principal_; }

 private:
  QLabel* principal_ = nullptr;
};
