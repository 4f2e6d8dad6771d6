// Stand-in until the exercise-order change dialog is built: the option lists already open it.
#pragma once

#include <QWidget>

#include "services/bean/trade_option_model.h"
#include "services/bean/underlying_list_item.h"

class ExerciseModifyPage : public QWidget {
 public:
  ExerciseModifyPage(const UnderlyingListItem& order, const TradeOptionModel& contract, QWidget* parent = nullptr)
      : QWidget(parent) {}
};
