// Stand-in until the order-entry box is built: the trade screen already hosts
// it and reads which side it shows.
#pragma once

#include <QWidget>

#include "platform/controller.h"

class TradeNewLogic : public platform::Controller {
 public:
  // Side shown: 0 buy, 1 sell.
  int index() const { return 0; }
};

class TradeNewPage : public QWidget {
 public:
  explicit TradeNewPage(QWidget* parent = nullptr) : QWidget(parent) {}
};
