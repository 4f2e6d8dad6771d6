// The kinds of capital-flow record: what the drop-down lists, which query
// each sends with which body, and how the list lays its records out.
//
// A kind is named by its untranslated label key everywhere (state, event,
// list), so a language switch never turns one kind's records into another's
// layout.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace flow_kinds {

enum class Kind {
  Deposit,
  Withdrawal,
  Fee,
  ProfitLoss,
  FundTransfer,
  DividendTax,
  Interest,
  OptionPremium,
  OptionIncome,
  InternalTransfer,
  Exchange,
};

enum class Query { CashFlow, TradeSxf, TradeYk, Transfer, CashFlowEquity };

enum class Layout { Deposit, Exchange, General };

// Position of "机构内转记录" in an institution user's list.
constexpr int kOrganPosition = 9;

// The label keys of the drop-down, in order: ten, or eleven with the
// internal transfers at position 9 for an institution user.
QStringList labelKeys(bool institution);
// The kind of a label key; nothing for a key that names none.
std::optional<Kind> kindOf(const QString& labelKey);
QString labelKey(Kind kind);

Query queryOf(Kind kind);
// The `type` the body carries, if any.
std::optional<int> typeCode(Kind kind);
// The dividend-tax query names its dates `dateStart` and `dateEnd`.
bool usesDateStartEnd(Kind kind);
Layout layoutOf(Kind kind);

}  // namespace flow_kinds
