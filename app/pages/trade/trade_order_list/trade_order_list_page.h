// Stand-in until the order list is built: the trade screen already hosts it.
#pragma once

#include <QWidget>

class TradeOrderListPage : public QWidget {
 public:
  explicit TradeOrderListPage(QWidget* parent = nullptr) : QWidget(parent) {}
};
