// Stand-in until the option history is built: the trade screen already hosts it.
#pragma once

#include <QWidget>

class OptionHistoryPage : public QWidget {
 public:
  explicit OptionHistoryPage(QWidget* parent = nullptr) : QWidget(parent) {}
};
