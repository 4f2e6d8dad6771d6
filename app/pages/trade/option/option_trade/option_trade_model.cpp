#include "pages/trade/option/option_trade/option_trade_model.h"

#include "pages/trade/option/option_common/option_texts.h"

namespace {

using OptionTexts::grouped;

OptionCell operation(const TradeOptionModel& c) {
  QStringList links{QStringLiteral("详情")};
  if (c.isCanNominal == 1) links << QStringLiteral("行权");
  return {.linkKeys = links};
}

}  // namespace

OptionTradeModel::OptionTradeModel(QObject* parent)
    : OptionContractModel(
          {
              {QStringLiteral("合约编号"), 80, 0, Qt::AlignLeft},
              {QStringLiteral("方向"), 60},
              {QStringLiteral("结构"), 60},
              {QStringLiteral("交易账户币种"), 100, 0, Qt::AlignCenter, true},
              {QStringLiteral("标的名称"), 100},
              {QStringLiteral("标的代码"), 80},
              {QStringLiteral("名义本金"), 160},
              {QStringLiteral("可行权名义本金"), 160},
              {QStringLiteral("期初价"), 140},
              {QStringLiteral("现价2"), 100},
              {QStringLiteral("交易日"), 100},
              {QStringLiteral("期限"), 60},
              {QStringLiteral("可行权日"), 100},
              {QStringLiteral("到期日"), 100},
              {QStringLiteral("状态"), 80},
              {QStringLiteral("盈亏"), 160},
              {QStringLiteral("操作"), 120},
          },
          {
              [](const TradeOptionModel& c) { return OptionCell{c.contractNo}; },
              [](const TradeOptionModel& c) { return OptionCell{c.buySelldirection}; },
              [](const TradeOptionModel& c) { return OptionCell{c.structStr}; },
              [](const TradeOptionModel& c) { return OptionCell{c.accountCurrency}; },
              [](const TradeOptionModel& c) { return OptionCell{c.commodity}; },
              [](const TradeOptionModel& c) { return OptionCell{c.code}; },
              [](const TradeOptionModel& c) { return OptionCell{grouped(c.principal, 0, c.principalCny)}; },
              [](const TradeOptionModel& c) {
                return OptionCell{OptionTexts::groupedOrDash(c.canNominalPrincipal, 0, c.principalCny)};
              },
              [](const TradeOptionModel& c) { return OptionCell{grouped(c.openPrice, 4, c.cny)}; },
              [](const TradeOptionModel& c) { return OptionCell{grouped(c.price, 2, c.cny)}; },
              [](const TradeOptionModel& c) { return OptionCell{c.tradeDate}; },
              [](const TradeOptionModel& c) { return OptionCell{c.timeLimit}; },
              [](const TradeOptionModel& c) { return OptionCell{c.canNominalDate}; },
              [](const TradeOptionModel& c) { return OptionCell{c.dueDate}; },
              [](const TradeOptionModel& c) { return OptionCell{c.statusStr}; },
              [](const TradeOptionModel& c) { return OptionCell{OptionTexts::positionProfit(c)}; },
              operation,
          },
          parent) {}
