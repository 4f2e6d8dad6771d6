// The accounts of each institution user and the internal transfers between
// them, in memory for the run. The cash moved here stays in this domain; each
// transfer is also written to the user's capital flow.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "account_centre.h"
#include "accounts.h"
#include "api_types.h"
#include "money.h"

namespace sandbox {

struct OrganAccount {
  qint64 id = 0;
  QString organCode;
  QString nameZh;
  QString nameEn;
  Cents hkd = 0;
  Cents cnh = 0;
};

class InnerTransfers {
 public:
  InnerTransfers(Accounts& accounts, AccountCentre& centre);

  void reset();
  // The penalty a transfer of `amount` costs the user under a running
  // financing; it is deducted from what the target account receives. None
  // when unset.
  void setPenalty(std::function<Cents(qint64 userId, Cents amount)> penalty);

  ApiReply list(const ApiRequest& request, Session& session);
  ApiReply transfer(const ApiRequest& request, Session& session);

  // The account ids a user owns (seeding them when needed), for tests.
  Json ownedIds(qint64 userId);
  // The balance in `currency` ("HKD" or "CNH") of the user's own account
  // `decimalId`; nothing when the user holds no such account.
  std::optional<Cents> balance(qint64 userId, const QString& decimalId, const QString& currency);

 private:
  QList<OrganAccount>& accountsOf(qint64 userId);
  OrganAccount* account(qint64 userId, const QString& decimalId);

  Accounts& accounts_;
  AccountCentre& centre_;
  QHash<qint64, QList<OrganAccount>> organ_;
  std::function<Cents(qint64, Cents)> penalty_;
  qint64 nextId_ = 301;
  qint64 nextTransferNo_ = 900001;
};

}  // namespace sandbox
