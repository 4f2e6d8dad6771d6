// Stand-in until the exercise dialog is built: the option lists already open it.
#pragma once

#include <QWidget>

#include "services/bean/trade_option_model.h"

class ExerciseOrderPage : public QWidget {
 public:
  explicit ExerciseOrderPage(const TradeOptionModel& contract, QWidget* parent = nullptr) : QWidget(parent) {}
};
