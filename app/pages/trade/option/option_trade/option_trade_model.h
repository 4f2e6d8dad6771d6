// The option positions' rows: the contracts of the main shell in 17 columns.
#pragma once

#include "pages/trade/option/option_common/option_contract_model.h"

// The positions' 17 columns; the last holds "详情" and, for a contract that
// can be exercised now, "行权".
class OptionTradeModel : public OptionContractModel {
  Q_OBJECT
 public:
  static constexpr int kOperation = 16;
  explicit OptionTradeModel(QObject* parent = nullptr);
};
