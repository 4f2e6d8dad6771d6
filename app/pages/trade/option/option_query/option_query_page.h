// Stand-in until the enquiry list is built: the trade screen already hosts it.
#pragma once

#include <QWidget>

class OptionQueryPage : public QWidget {
 public:
  explicit OptionQueryPage(QWidget* parent = nullptr) : QWidget(parent) {}
};
