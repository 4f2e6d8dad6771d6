// Stand-in until the option position list is built: the trade screen already hosts it.
#pragma once

#include <QWidget>

class OptionTradePage : public QWidget {
 public:
  explicit OptionTradePage(QWidget* parent = nullptr) : QWidget(parent) {}
};
