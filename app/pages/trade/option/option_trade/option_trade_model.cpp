/*
 * Puts together the positions' column list when a model is built and hands it to the base model. A
 * column pairs its heading and width with a function that makes the cell from a contract. The
 * order matters beyond looks: the page recognises clicks in the last column by its fixed index.
 */
#include "pages/trade/option/option_trade/option_trade_model.h"

#include "pages/trade/option/option_common/option_texts.h"

namespace {

QList<OptionContractModel::Column> positionColumns() {
  using Column = OptionContractModel::Column;
  // Ten columns are appended to the leading ones, so kOperation = 16 holds only while
  // leadingColumns() gives seven.
  QList<Column> columns = OptionContractModel::leadingColumns();
  columns << Column{{QStringLiteral("可行权名义本金"), 160},
                    [](const TradeOptionModel& c) {
                      return OptionCell{OptionTexts::groupedOrDash(c.canNominalPrincipal, 0, c.principalCny)};
                    }}
          << OptionContractModel::openPriceColumn()
          << Column{{QStringLiteral("现价2"), 100},
                    [](const TradeOptionModel& c) { return OptionCell{OptionTexts::grouped(c.price, 2, c.cny)}; }}
          << OptionContractModel::textColumn(QStringLiteral("交易日"), 100, &TradeOptionModel::tradeDate)
          << OptionContractModel::textColumn(QStringLiteral("期限"), 60, &TradeOptionModel::timeLimit)
          << OptionContractModel::textColumn(QStringLiteral("可行权日"), 100, &TradeOptionModel::canNominalDate)
          << OptionContractModel::textColumn(QStringLiteral("到期日"), 100, &TradeOptionModel::dueDate)
          << OptionContractModel::statusColumn()
          << Column{{QStringLiteral("盈亏"), 160},
                    [](const TradeOptionModel& c) { return OptionCell{OptionTexts::positionProfit(c)}; }}
          << Column{{QStringLiteral("操作"), 120}, [](const TradeOptionModel& c) {
                      // The page tells the links apart by position, 0 for "详情" and 1 for "行权", so
                      // "详情" must stay first.
                      QStringList links{QStringLiteral("详情")};
                      if (c.isCanNominal == 1) links << QStringLiteral("行权");
                      return OptionCell{.linkKeys = links};
                    }};
  return columns;
}

}  // namespace

OptionTradeModel::OptionTradeModel(QObject* parent) : OptionContractModel(positionColumns(), parent) {}
