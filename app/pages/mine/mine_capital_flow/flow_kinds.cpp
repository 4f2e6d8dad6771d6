/*
 * Answers questions about a kind by linear search in one table, kEntries, which holds its label
 * key, query and type code. Layout and date names are not in the table: layoutOf() and
 * usesDateStartEnd() decide them by comparing kinds, so a new kind needs a row and a look at both.
 */
#include "pages/mine/mine_capital_flow/flow_kinds.h"

namespace flow_kinds {

namespace {

struct Entry {
  Kind kind;
  const char* key;
  Query query;
  int type;  // 0: no `type` in the body
};

// Row order is the drop-down's order. InternalTransfer must stay at index 9 to agree with
// kOrganPosition; Exchange follows at 10, or at 9 when internal transfers are left out.
const Entry kEntries[] = {
    {Kind::Deposit, "入金记录", Query::CashFlow, 3},
    {Kind::Withdrawal, "提现记录", Query::CashFlow, 4},
    {Kind::Fee, "手续费记录", Query::TradeSxf, 0},
    {Kind::ProfitLoss, "盈亏记录", Query::TradeYk, 0},
    {Kind::FundTransfer, "资金划转记录", Query::Transfer, 0},
    {Kind::DividendTax, "红利税费记录", Query::CashFlowEquity, 0},
    {Kind::Interest, "结息记录", Query::CashFlow, 9},
    {Kind::OptionPremium, "期权费记录", Query::CashFlow, 26},
    {Kind::OptionIncome, "期权收益记录", Query::CashFlow, 25},
    {Kind::InternalTransfer, "机构内转记录", Query::Transfer, 27},
    {Kind::Exchange, "换汇记录", Query::Transfer, 28},
};

const Entry& entryOf(Kind kind) {
  for (const Entry& entry : kEntries)
    if (entry.kind == kind) return entry;
  // Each enumerator has a row, so this serves only a value outside the enum.
  return kEntries[0];
}

}  // namespace

QStringList labelKeys(bool institution) {
  QStringList keys;
  for (const Entry& entry : kEntries)
    if (entry.kind != Kind::InternalTransfer || institution) keys.append(QString::fromUtf8(entry.key));
  return keys;
}

std::optional<Kind> kindOf(const QString& key) {
  for (const Entry& entry : kEntries)
    if (key == QString::fromUtf8(entry.key)) return entry.kind;
  return std::nullopt;
}

QString labelKey(Kind kind) { return QString::fromUtf8(entryOf(kind).key); }

Query queryOf(Kind kind) { return entryOf(kind).query; }

// FundTransfer holds 0 and gives nothing, while InternalTransfer and Exchange share its query and
// give 27 and 28.
std::optional<int> typeCode(Kind kind) {
  const int type = entryOf(kind).type;
  return type ? std::optional<int>(type) : std::nullopt;
}

bool usesDateStartEnd(Kind kind) { return kind == Kind::DividendTax; }

Layout layoutOf(Kind kind) {
  if (kind == Kind::Deposit) return Layout::Deposit;
  if (kind == Kind::Exchange) return Layout::Exchange;
  return Layout::General;
}

}  // namespace flow_kinds
