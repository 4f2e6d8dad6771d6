#include "utils/database/db_user_trade_account.h"

// The login records live with the other server records in services/bean/;
// the database stores them as they are, so it reaches up a layer for them.
#include "services/bean/mobile_login_info.h"
#include "services/bean/user_account_info.h"

std::optional<qint64> DBUserTradeAccount::decimal(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  qsizetype start = (text->front() == u'-' || text->front() == u'+') ? 1 : 0;
  if (start == text->size()) return std::nullopt;
  for (qsizetype i = start; i < text->size(); ++i) {
    if (text->at(i) < u'0' || text->at(i) > u'9') return std::nullopt;
  }
  bool ok = false;
  const qint64 value = text->toLongLong(&ok, 10);
  if (!ok) return std::nullopt;  // out of range
  return value;
}

std::optional<DBUserTradeAccount> DBUserTradeAccount::fromTradeAccount(const UserAccountInfo& account,
                                                                       const MobileLoginInfo& info) {
  const std::optional<qint64> type = decimal(account.accountType);
  const std::optional<qint64> status = decimal(account.status);
  if (!type || !status) return std::nullopt;
  DBUserTradeAccount row;
  row.userId = info.userId;
  row.accountType = type;
  row.status = status;
  row.accountNo = account.accountNo;
  row.statusStr = account.statusStr;
  return row;
}
