/*
 * Builds the display strings for enquiries, contracts and orders from their records, and keeps no
 * state between calls. Amounts go through AppTool's formatters and get their currency at the end.
 * The line builders append label and value pairs in display order, with the status, the form or
 * the order type deciding which pairs appear. Labels leave here as translation keys, while the few
 * values that are fixed words are translated on the spot because the reader shows values
 * unchanged.
 */
#include "pages/trade/option/option_common/option_texts.h"

#include "common/tool/app_tool.h"
#include "platform/translations.h"

namespace OptionTexts {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The blank comes only with a currency, so an amount without one has no trailing space.
QString withCurrency(const QString& amount, const QString& currency) {
  return currency.isEmpty() ? amount : amount + QLatin1Char(' ') + currency;
}

}  // namespace

QString grouped(const QString& value, int decimals, const QString& currency) {
  return withCurrency(AppTool::formatMoney(value, decimals), currency);
}

QString grouped(double value, int decimals, const QString& currency) {
  return withCurrency(AppTool::formatMoney(value, decimals), currency);
}

// Only an empty text gives the dash. A "0" is still formatted as an amount, unlike in
// orderAmount().
QString groupedOrDash(const QString& value, int decimals, const QString& currency) {
  return value.isEmpty() ? QStringLiteral("--") : grouped(value, decimals, currency);
}

QString orderAmount(const std::optional<QString>& value, int decimals, const std::optional<QString>& currency) {
  const QString cny = currency.value_or(QString());
  // The exercise dialog sends its income as it shows it, grouped
  // ("200,000.00"): the separators go before the amount is read.
  const QString amount = value.value_or(QString()).remove(u',');
  // The suffix brings its own leading blank: "200,000.00" with "CNY" is passed on as "200000.00"
  // and " CNY". An absent value arrives as an empty text, just like an empty one.
  return AppTool::getOptionStr(amount, cny.isEmpty() ? QString() : QLatin1Char(' ') + cny, decimals);
}

// The figure is not divided here: it already counts ten-thousands, so "1000" stands for ten
// million.
QString enquiryPrincipal(const QString& principal, const QString& cny) {
  return AppTool::formatMoney(principal) + QStringLiteral("万") + cny;
}

bool canRefresh(const EnquiryList& enquiry) { return enquiry.status == 1 || enquiry.status == 2; }

QString quoteOrderFlag(const EnquiryList& quote) {
  // Tested before the order state, so a quote without a rate stays blank even when its state is 1
  // or 2.
  if (quote.optionRate.isEmpty()) return {};
  if (quote.orderState == 1) return QStringLiteral("是");
  if (quote.orderState == 2) return QStringLiteral("否");
  return {};
}

DateRange enquiryRange(int timeIndex, const QDate& today) {
  static constexpr int kDaysBack[] = {0, 3, 7, 30};
  // An index outside 0 to 3 falls back to today alone. Index 2 on the 10th gives the 3rd to the
  // 10th. The bound 4 has to match the length of kDaysBack.
  const int back = timeIndex >= 0 && timeIndex < 4 ? kDaysBack[timeIndex] : 0;
  return {today.addDays(-back).toString(kDateFormat), today.toString(kDateFormat)};
}

QString positionProfit(const TradeOptionModel& contract) {
  if (contract.status == 1 || contract.status == kAwaitingUpload) return QStringLiteral("--");
  return AppTool::formatMoney(contract.ykmoney, 2);
}

DateRange historyRange(const QDate& today) {
  // Six days back makes seven calendar days, as both ends count.
  return {today.addDays(-6).toString(kDateFormat), today.toString(kDateFormat)};
}

// daysTo() counts the steps between the days, so the 1st to the 31st is 30 and is still allowed.
bool historySpanAllowed(const QDate& start, const QDate& end) { return start.daysTo(end) <= kHistoryMaxDays; }

// The `status` argument picks the lines; c.status is not read. A running contract opened from the
// positions gets 19 lines, an ended one opened from the history 17. Three currencies are in play:
// principalCny for the notionals, cny for the prices, and accountCurrency for the fee and the
// settlement.
QList<Line> contractLines(const TradeOptionModel& c, int status, DetailForm form) {
  const bool ended = status == kEnded;
  QList<Line> lines{
      {QStringLiteral("合约编号"), c.contractNo},
      {QStringLiteral("交易方向"), c.buySelldirection},
      {QStringLiteral("标的证券"), c.commodity + QLatin1Char(' ') + c.code},
      {QStringLiteral("风格"), c.optionStyleStr},
      {QStringLiteral("类型"), translate(c.mType == 1 ? QStringLiteral("看涨") : QStringLiteral("看跌"))},
      {QStringLiteral("期限"), c.timeLimit},
      {QStringLiteral("合约结构"), c.structStr},
      {QStringLiteral("交易账户币种"), c.accountCurrency},
      {QStringLiteral("名义本金"), grouped(c.principal, 0, c.principalCny)},
  };
  if (!ended) lines.append({QStringLiteral("可行权名义本金"), groupedOrDash(c.canNominalPrincipal, 0, c.principalCny)});
  lines.append({QStringLiteral("期初价"), grouped(c.openPrice, 4, c.cny)});
  // The form alone decides this line, so an ended contract opened from the positions shows it too.
  if (form == DetailForm::Positions)
    lines.append({QStringLiteral("可行权价"), AppTool::getEndResultStr(c.canNominalPrice, c.cny, 4)});
  // The 2 is part of the translation key; without it another key would be looked up.
  if (!ended) lines.append({QStringLiteral("现价2"), grouped(c.price, 2, c.cny)});
  lines.append({QStringLiteral("期权费率"), c.optionRate});
  lines.append({QStringLiteral("期权费"), grouped(c.optionFee, 2, c.accountCurrency)});
  lines.append({QStringLiteral("交易日"), c.tradeDate});
  if (ended) {
    lines.append({QStringLiteral("终止日"), c.stopDate});
  } else {
    lines.append({QStringLiteral("可行权日"), c.canNominalDate});
    lines.append({QStringLiteral("到期日"), c.dueDate});
  }
  lines.append({QStringLiteral("状态"), c.statusStr});
  if (ended) {
    lines.append({QStringLiteral("最终价格"), groupedOrDash(c.lastPrice, 4, c.cny)});
    lines.append({QStringLiteral("结算金额"), grouped(c.settleMoney, 2, c.accountCurrency)});
  }
  return lines;
}

QList<Line> exerciseLines(const OptionExerciseDetail& e) {
  return {{QStringLiteral("行权方式"), e.exerciseStyle},
          {QStringLiteral("行权日期"), e.exerciseDate},
          {QStringLiteral("行权名义本金"), e.nominalPrincipal},
          {QStringLiteral("行权价格"), e.exercisePrice},
          {QStringLiteral("行权结算金额"), e.exerciseClearSum}};
}

// An id of 0 means that no exercise is pending.
bool hasPendingExercise(const TradeOptionModel& contract) { return contract.checkOptionexerciseList.id != 0; }

int contractDetailHeight(const TradeOptionModel& contract, int status) {
  // The upload status wins: such a contract gets 630 even when it has exercise data as well.
  if (status == kAwaitingUpload) return 630;
  return hasPendingExercise(contract) || !contract.optionexerciseList.isEmpty() ? 600 : 550;
}

// Adding 29 before the integer division rounds up: 60 gives 89 / 30 = 2 and 61 gives 90 / 30 = 3.
// The sum is done in 64 bits and narrowed only afterwards.
int pageCount(qint64 count) { return count <= 0 ? 0 : int((count + kOrderPageSize - 1) / kOrderPageSize); }

// Any type other than 1 is treated as an exercise, here and in the labels that depend on it.
bool isOpeningOrder(const UnderlyingListItem& order) { return order.orderType == 1; }

QString orderTypeKey(const UnderlyingListItem& order) {
  return isOpeningOrder(order) ? QStringLiteral("建仓") : QStringLiteral("行权");
}

bool canChange(const UnderlyingListItem& order) { return order.orderState == 3 && order.canUpdate == 1; }

// Both order types come to 18 lines, or 17 when the price line is left out. Principal and prices
// carry cny, the fee and the estimated income accountCurrency.
QList<Line> orderLines(const UnderlyingListItem& o) {
  const bool open = isOpeningOrder(o);
  QList<Line> lines{
      {QStringLiteral("订单编号"), o.orderNo.value_or(QString())},
      {QStringLiteral("订单类型"), translate(orderTypeKey(o))},
      {QStringLiteral("标的"), o.stockName.value_or(QString()) + QLatin1Char(' ') + o.stockCode.value_or(QString())},
      {QStringLiteral("风格"), o.optionStyleStr},
      {QStringLiteral("类型"), o.optionCateStr},
      {QStringLiteral("期限"), o.timeLimit},
      {QStringLiteral("结构"), o.structs},
      {QStringLiteral("交易账户币种"), o.accountCurrency},
      {open ? QStringLiteral("名义本金") : QStringLiteral("行权名义本金"), orderAmount(o.principal, 0, o.cny)},
      {QStringLiteral("成交名义本金"), orderAmount(o.principalDeal, 0, o.cny)},
      {QStringLiteral("成交价"), orderAmount(o.orderPriceDeal, 4, o.cny)},
  };
  if (!open) lines.append({QStringLiteral("方向"), o.optionCateStr});
  lines.append({QStringLiteral("交易日"), o.createDate.value_or(QString())});
  lines.append({QStringLiteral("行权起始日"), o.exerciseDate.value_or(QString())});
  lines.append({QStringLiteral("下单方式"), o.priceTypeStr});
  // Price type 3 has no price line at all, whereas another type with an absent or zero price still
  // shows "--".
  if (o.priceType != 3)
    lines.append({open ? QStringLiteral("下单价格") : QStringLiteral("价格"), orderAmount(o.orderPrice, 2, o.cny)});
  if (open) lines.append({QStringLiteral("期权费率"), o.optionRate.value_or(QString())});
  lines.append(open ? Line{QStringLiteral("预冻结期权费"), orderAmount(o.frozenFee, 2, o.accountCurrency)}
                    : Line{QStringLiteral("预估行权收益"), orderAmount(o.ykMoney, 2, o.accountCurrency)});
  lines.append({QStringLiteral("状态"), o.orderStateStr.value_or(QString())});
  return lines;
}

}  // namespace OptionTexts
