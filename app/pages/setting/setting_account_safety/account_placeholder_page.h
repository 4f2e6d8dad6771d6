// What the account-safety tab shows instead of its settings while the stock
// trading account is not logged in: a 100 x 100 picture, a line and a button,
// centred in 346 px, in Chinese in every language. Not logged in: "登录交易账户
// 后查看详情" with "登录交易账户", which only notes the press on the console.
// Not opened: "你当前未开通交易账户" with "前往开户", which opens the online
// account-opening page in the system browser.
#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;

class AccountPlaceholderPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 346;

  static AccountPlaceholderPage* unLoginAccountPage(QWidget* parent = nullptr);
  static AccountPlaceholderPage* unopenAccountPage(QWidget* parent = nullptr);

  QString message() const { return message_; }
  QAbstractButton* button() const { return button_; }

 private:
  AccountPlaceholderPage(const QString& image, const QString& message, const QString& buttonTitle,
                         std::function<void()> onPressed, QWidget* parent);

  QString message_;
  QAbstractButton* button_;
};
