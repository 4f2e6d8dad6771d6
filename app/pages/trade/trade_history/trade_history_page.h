// Stand-in until the trade history is built: the trade screen already hosts it.
#pragma once

#include <QWidget>

class TradeHistoryPage : public QWidget {
 public:
  explicit TradeHistoryPage(QWidget* parent = nullptr) : QWidget(parent) {}
};
