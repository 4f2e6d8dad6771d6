// What the account-safety tab shows instead of its settings while the stock
// trading account is not logged in: a 100 x 100 picture, a line and a button,
// centred in 346 px, in Chinese in every language. Not logged in: "登录交易账户
// 后查看详情" with "登录交易账户", which only notes the press on the console.
// Not opened: "你当前未开通交易账户" with "前往开户", which opens the online
// account-opening page in the system browser.
//
// The trade screen's account panel shows the same prompts in a smaller look.
#pragma once

#include <QSize>
#include <QWidget>
#include <functional>

class QAbstractButton;

class AccountPlaceholderPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 346;

  struct Look {
    int height = kHeight;
    QSize buttonSize{120, 30};
    // A gold outlined button rather than a filled one.
    bool outlined = false;
  };

  static AccountPlaceholderPage* unLoginAccountPage(QWidget* parent = nullptr);
  static AccountPlaceholderPage* unopenAccountPage(QWidget* parent = nullptr);
  static AccountPlaceholderPage* unLoginAccountPage(QWidget* parent, const Look& look);
  static AccountPlaceholderPage* unopenAccountPage(QWidget* parent, const Look& look);

  QString message() const { return message_; }
  QAbstractButton* button() const { return button_; }

 private:
  AccountPlaceholderPage(const QString& image, const QString& message, const QString& buttonTitle,
                         std::function<void()> onPressed, const Look& look, QWidget* parent);

  QString message_;
  QAbstractButton* button_;
};
