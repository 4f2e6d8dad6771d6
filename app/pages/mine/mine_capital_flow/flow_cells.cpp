/*
 * Maps a record, its kind and a column number to a text and a colour, keeping no state. cell()
 * takes the layout from the kind and hands over to depositCell(), exchangeCell() or generalCell();
 * the last one uses amount() and remark() for what varies by kind. The case numbers in these
 * functions must follow the order of the titles in columns(), as only the position ties a title to
 * its value. A column number outside the layout gives an empty cell.
 */
#include "pages/mine/mine_capital_flow/flow_cells.h"

#include "common/tool/app_tool.h"
#include "common/tool/td_utils.h"

namespace flow_cells {

using flow_kinds::Kind;
using flow_kinds::Layout;

namespace {

// A missing value becomes an empty string, so the checks below treat missing and empty alike.
QString text(const std::optional<QString>& value) { return value.value_or(QString()); }

// Fixed to 2 decimals and grouped; missing or empty gives "0.00".
QString fixedGrouped(const std::optional<QString>& value) { return AppTool::formatMoney(text(value), 2); }

// To 2 decimals (empty when not a number), then grouped.
QString twoDecimalsGrouped(const QString& value) { return AppTool::formatMoney(TdUtils::stringByValueString(value)); }

TradeListColumn column(const char* key, int weight) {
  return TradeListColumn{.titleKey = QString::fromUtf8(key), .weight = weight};
}

TradeListCell plain(const QString& value) { return TradeListCell{.text = value}; }

TradeListCell status(const FundDetailsInfo& r) {
  return TradeListCell{.text = text(r.statusStr), .color = statusColour(r.status)};
}

TradeListCell depositCell(const FundDetailsInfo& r, int column) {
  switch (column) {
    case 0: return plain(text(r.currency));
    case 1: return plain(fixedGrouped(r.money));
    case 2: return plain(text(r.targetCurrency));
    case 3: return plain(fixedGrouped(r.targetMoney));
    case 4: return plain(text(r.typestr));
    case 5: return status(r);
    case 6: return plain(text(r.createDate));
    case 7: return plain(text(r.checkdate));
    default: return {};
  }
}

TradeListCell exchangeCell(const FundDetailsInfo& r, int column) {
  switch (column) {
    case 0: return plain(text(r.currency));
    case 1: return plain(fixedGrouped(r.money));
    case 2: return plain(text(r.targetCurrency));
    // Unlike the deposit layout, which shows "0.00", a target amount that is missing stays blank
    // here.
    case 3: return plain(text(r.targetMoney).isEmpty() ? QString() : fixedGrouped(r.targetMoney));
    case 4: return plain(text(r.mark));
    case 5: return status(r);
    case 6: return plain(text(r.createDate));
    case 7: return plain(text(r.checkdate));
    default: return {};
  }
}

// The kinds whose currency is read from the target side. amount() reads targetMoney for the same
// four, so a change to one must be made in the other, or a sum would stand beside the wrong
// currency.
bool usesTarget(Kind kind) {
  return kind == Kind::DividendTax || kind == Kind::Interest || kind == Kind::OptionPremium ||
         kind == Kind::OptionIncome;
}

// The source field, the sign and the colour depend on the kind. An empty amount shows as "--",
// except for the two option kinds, which pass it to getOptionStr() as it is.
TradeListCell amount(const FundDetailsInfo& r, Kind kind) {
  const QString money = text(r.money);
  const QString target = text(r.targetMoney);
  switch (kind) {
    case Kind::ProfitLoss: {
      if (money.isEmpty()) return plain(QStringLiteral("--"));
      const double value = QString(money).remove(QLatin1Char(',')).toDouble();
      // A gain of 12.5 becomes "+12.50" in red. A loss brings its own minus and turns green, and
      // zero keeps the list's text colour.
      if (value > 0) return {.text = QLatin1Char('+') + twoDecimalsGrouped(money), .color = QColor::fromRgba(kRed)};
      return {.text = twoDecimalsGrouped(money), .color = value < 0 ? QColor::fromRgba(kLossGreen) : QColor()};
    }
    case Kind::FundTransfer:
    case Kind::InternalTransfer:
      if (money.isEmpty()) return plain(QStringLiteral("--"));
      // Direction 2 puts a minus before the amount, so 500 shows as "-500.00"; any other value
      // adds no sign.
      return plain((r.direction == 2 ? QStringLiteral("-") : QString()) + twoDecimalsGrouped(money));
    case Kind::DividendTax:
    case Kind::Interest:
      if (target.isEmpty()) return plain(QStringLiteral("--"));
      return {.text = twoDecimalsGrouped(target), .color = QColor::fromRgba(kRed)};
    case Kind::OptionPremium:
    case Kind::OptionIncome: return plain(AppTool::getOptionStr(target));
    default: return plain(money.isEmpty() ? QStringLiteral("--") : twoDecimalsGrouped(money));
  }
}

// The last column's text. For withdrawals and dividend taxes it is the same typestr that column 2
// shows.
QString remark(const FundDetailsInfo& r, Kind kind) {
  switch (kind) {
    case Kind::Fee:
    case Kind::ProfitLoss: return text(r.stockName) + text(r.stockCode);
    case Kind::FundTransfer:
    case Kind::InternalTransfer:
      return QStringLiteral("转出账户：") + text(r.sourceAccount) + QStringLiteral("，转入账户：") +
             text(r.targetAccount);
    case Kind::Interest:
    case Kind::OptionPremium:
    case Kind::OptionIncome: return text(r.mark);
    default: return text(r.typestr);  // withdrawals, dividend taxes
  }
}

TradeListCell generalCell(const FundDetailsInfo& r, Kind kind, int column) {
  switch (column) {
    case 0: return plain(text(usesTarget(kind) ? r.targetCurrency : r.currency));
    case 1: return amount(r, kind);
    case 2: return plain(text(r.typestr));
    case 3: return status(r);
    // Fees and profit or loss are dated by tradeTime, the other kinds of this layout by
    // createDate.
    case 4: return plain(text(kind == Kind::Fee || kind == Kind::ProfitLoss ? r.tradeTime : r.createDate));
    case 5: return plain(remark(r, kind));
    default: return {};
  }
}

}  // namespace

// Weights are relative to their layout's sum. Deposit and exchange add up to 18, so a time column
// gets 3/18 of the width; general adds up to 15, and its remark gets 4/15.
QList<TradeListColumn> columns(Layout layout) {
  switch (layout) {
    case Layout::Deposit:
      return {column("发起币种", 2), column("发起金额", 2), column("到账币种", 2), column("到账金额", 2),
              column("类型", 2),     column("状态", 2),     column("发起时间", 3), column("审核时间", 3)};
    case Layout::Exchange:
      return {column("换出币种", 2), column("换汇换出", 2), column("换入币种", 2), column("换汇换入", 2),
              column("备注", 2),     column("状态", 2),     column("申请时间", 3), column("审核时间", 3)};
    case Layout::General:
      return {column("币种2", 2), column("金额", 2),     column("类型", 2),
              column("状态", 2),  column("发起时间", 3), column("备注", 4)};
  }
  return {};
}

TradeListCell cell(const FundDetailsInfo& record, Kind kind, int column) {
  switch (flow_kinds::layoutOf(kind)) {
    case Layout::Deposit: return depositCell(record, column);
    case Layout::Exchange: return exchangeCell(record, column);
    case Layout::General: return generalCell(record, kind, column);
  }
  return {};
}

QColor statusColour(std::optional<int> status) {
  // A missing status counts as done and so gets the normal colour.
  switch (status.value_or(kDone)) {
    case kWaiting: return QColor::fromRgba(kAmber);
    case kCrediting: return QColor::fromRgba(kBlue);
    case kFailed: return QColor::fromRgba(kRed);
    default: return {};
  }
}

// These are the positions of "备注" in columns() and must move with it. The deposit layout has no
// such column, and -1 matches no valid index.
int remarkColumn(Layout layout) {
  switch (layout) {
    case Layout::Exchange: return 4;
    case Layout::General: return 5;
    default: return -1;
  }
}

}  // namespace flow_cells
