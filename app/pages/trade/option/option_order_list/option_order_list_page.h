// Stand-in until the option order list is built: the trade screen already hosts it.
#pragma once

#include <QWidget>

class OptionOrderListPage : public QWidget {
 public:
  explicit OptionOrderListPage(QWidget* parent = nullptr) : QWidget(parent) {}
};
