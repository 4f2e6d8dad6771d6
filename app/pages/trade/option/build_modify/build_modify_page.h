// Stand-in until the open-order change dialog is built: the option lists already open it.
#pragma once

#include <QWidget>

#include "services/bean/underlying_list_item.h"

class BuildModifyPage : public QWidget {
 public:
  explicit BuildModifyPage(const UnderlyingListItem& order, QWidget* parent = nullptr) : QWidget(parent) {}
};
