// The order-entry box of the trade screen's stock mode: a buy/sell switch
// over the full buy form and the full sell form. The box's controller lives
// as long as the trade screen; a box built again (the trade screen rebuilds
// its stock mode) takes the registered controller and opens on the side it
// had. The sell form is built when first switched to.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "platform/controller.h"
#include "platform/page_controller.h"
#include "utils/eventbus/event_bus.h"

class ButtonSwitchPage;
class QStackedWidget;

struct TradeNewState {
  const QStringList buttonList{QStringLiteral("买入"), QStringLiteral("卖出")};
  // Side shown: 0 buy, 1 sell.
  int index = 0;
  platform::PageController pageController{0};
};

class TradeNewLogic : public platform::Controller {
  Q_OBJECT
 public:
  TradeNewState& state() { return state_; }
  // Side shown: 0 buy, 1 sell.
  int index() const { return state_.index; }

  void switchSeg(int index);

  void onInit() override;
  void onClose() override;

 private:
  TradeNewState state_;
  Subscription streamTrade_;
};

class TradeNewPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 594;

  explicit TradeNewPage(QWidget* parent = nullptr);

  ButtonSwitchPage* sideSwitch() const { return switch_; }
  QStackedWidget* pager() const { return pager_; }
  // The page of `index`, built on first use.
  QWidget* page(int index);

 private:
  void showIndex(int index);

  TradeNewLogic& logic_;
  ButtonSwitchPage* switch_;
  QStackedWidget* pager_;
  QPointer<QWidget> pages_[2];
};
