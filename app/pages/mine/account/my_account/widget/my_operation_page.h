// The overview's action row, 65 high, shown only while the trading account
// is logged in: at the left the link "资金字段说明" (blue, underlined, after
// an info mark); at the right the today's-rate image button, then five
// outlined buttons 26 high: deposit (60 wide), withdraw, exchange, internal
// transfer and statement (80 each).
//
// Deposit and withdrawal are off for organisation user type 1; the internal
// transfer is on only for type -1. A button that is off is drawn in dim gold
// and does nothing.
#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;
class TdIconButton;

class MyOperationPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 65;

  struct Actions {
    std::function<void()> deposit;
    std::function<void()> cash;
    std::function<void()> hh;
    std::function<void()> transfer;
    std::function<void()> statement;
    std::function<void()> todayRate;
    std::function<void()> assetDesc;
  };

  MyOperationPage(int loginType, int organUserType, Actions actions, QWidget* parent = nullptr);

  // By object name: "depositButton", "withdrawButton", "exchangeButton",
  // "transferButton", "statementButton".
  QAbstractButton* button(const char* name) const;
  TdIconButton* todayRateButton() const { return todayRate_; }
  QWidget* assetDescLink() const { return assetDesc_; }

 private:
  TdIconButton* todayRate_ = nullptr;
  QWidget* assetDesc_ = nullptr;
};
