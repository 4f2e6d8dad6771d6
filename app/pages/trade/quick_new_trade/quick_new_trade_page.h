// The quick-order dialog "快速下单": a 600 x 491 box with the buy/sell switch
// over the quick buy form and the quick sell form. The main window's order
// action opens it without a stock, the stock page's order button with the
// stock it shows, which each form loads when it is first built. Its three
// controllers live while the dialog does: closing it, however, removes them.
#pragma once

#include <QPointer>
#include <QStringList>
#include <memory>

#include "platform/controller.h"
#include "widgets/dialog_frame.h"

class MyAlertHeadPage;
class ButtonSwitchPage;
class QStackedWidget;
class StockInfo;

struct QuickNewTradeState {
  const QStringList buttonList{QStringLiteral("买入"), QStringLiteral("卖出")};
  int index = 0;
  // The stock the dialog was opened with, or none.
  std::shared_ptr<StockInfo> stockInfo;
};

class QuickNewTradeLogic : public platform::Controller {
  Q_OBJECT
 public:
  // The update that closes the dialog.
  static inline const QString kClose = QStringLiteral("close");

  QuickNewTradeState& state() { return state_; }
  int index() const { return state_.index; }
  void switchSeg(int index);
  // Closes the dialog; its controllers go with it.
  void closePop();

 private:
  QuickNewTradeState state_;
};

class QuickNewTradePage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 491;

  explicit QuickNewTradePage(std::shared_ptr<StockInfo> stock = nullptr, QWidget* parent = nullptr);
  ~QuickNewTradePage() override;

  // Opens the dialog on the overlay layer; a click beside it does not close it.
  static QuickNewTradePage* open(std::shared_ptr<StockInfo> stock = nullptr);

  ButtonSwitchPage* sideSwitch() const { return switch_; }
  QWidget* page(int index);

  QSize sizeHint() const override { return {kWidth, kHeight}; }

 protected:
  void retranslate() override;

 private:
  void showIndex(int index);

  QuickNewTradeLogic& logic_;
  MyAlertHeadPage* head_;
  ButtonSwitchPage* switch_;
  QStackedWidget* pager_;
  QPointer<QWidget> pages_[2];
};
