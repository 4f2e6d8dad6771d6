// The capital-flow entries of the client's own money movements: what a
// withdrawal, an exchange and a deposit notice leave in the lists the
// capital flow reads, and how a credited notice settles its entry.
#pragma once

#include <QDateTime>
#include <QString>

#include "account_centre.h"
#include "money.h"

namespace sandbox {

// A withdrawal of `amount` in `currency`, waiting for the house's review.
FlowEntry withdrawalFlow(const QDateTime& at, const QString& currency, Cents amount);

// An exchange of `given` in `from` for `received` in `to` with the client's
// `remark`, done at once.
FlowEntry exchangeFlow(const QDateTime& at, const QString& from, Cents given, const QString& to, Cents received,
                       const QString& remark);

// A deposit notice `orderNo` of `amount` remitted in `currency` to the
// account's `targetCurrency`, being credited.
FlowEntry depositFlow(const QDateTime& at, const QString& orderNo, const QString& currency, Cents amount,
                      const QString& targetCurrency);

// Settles the entry of the notice `orderNo` as credited at `at`; the amount
// received is the amount remitted when the currencies are the same.
void creditDepositFlow(AccountCentre& centre, qint64 userId, const QString& orderNo, const QDateTime& at,
                       const QString& currency, Cents amount, const QString& targetCurrency);

}  // namespace sandbox
