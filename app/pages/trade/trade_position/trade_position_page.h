// Stand-in until the position list is built: the trade screen already hosts it.
#pragma once

#include <QWidget>

class TradePositionPage : public QWidget {
 public:
  explicit TradePositionPage(QWidget* parent = nullptr) : QWidget(parent) {}
};
