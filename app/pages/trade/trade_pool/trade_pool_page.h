// Stand-in until the lending pool is built: the trade screen already hosts it.
#pragma once

#include <QWidget>

class TradePoolPage : public QWidget {
 public:
  explicit TradePoolPage(QWidget* parent = nullptr) : QWidget(parent) {}
};
