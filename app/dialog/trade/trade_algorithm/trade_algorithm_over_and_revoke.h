// The question before an algorithmic order is stopped and its unfilled child
// orders cancelled (see AlgorithmStopDialog).
#pragma once

#include "dialog/trade/trade_algorithm/trade_algorithm_over.h"

class TradeOverAndRevocation : public AlgorithmStopDialog {
  Q_OBJECT
 public:
  explicit TradeOverAndRevocation(std::function<void()> onConfirm, QWidget* parent = nullptr);
};
