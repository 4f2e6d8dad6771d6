// The option history's state: the trade-date range, the contract-number and
// name-or-code filters, and the ended contracts shown.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "platform/text_controller.h"
#include "services/bean/trade_option_model.h"

struct OptionHistoryState {
  QString startDate;
  QString endDate;
  platform::TextController nameTextController;
  platform::TextController bdController;
  QList<std::shared_ptr<TradeOptionModel>> rows;
};
