// Money in and out of the trading account: deposit notices with their
// uploaded voucher pictures, withdrawals with the penalty interest a running
// financing costs, and HKD/CNH exchange. Cash itself lives in the order
// book; this domain keeps what the book does not: notices, uploads,
// withdrawals, and the tallies the asset figures need.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include "account_centre.h"
#include "accounts.h"
#include "api_types.h"
#include "bank_cards.h"
#include "inner_transfers.h"
#include "money.h"
#include "trade_book.h"
#include "uploads.h"

namespace sandbox {

struct DepositNotice {
  qint64 id = 0;
  QString orderNo;        // notice number
  Cents amount = 0;
  QString currency;       // currency remitted
  QString targetCurrency; // account currency to credit
  qint64 bankId = 0;
  QStringList files;      // upload object ids
  QDateTime at;
  int status = 2;         // 1 credited ("入金"), 2 being credited
};

struct Withdrawal {
  qint64 id = 0;
  QString currency;
  Cents amount = 0;       // held until paid out
  Cents penalty = 0;      // penalty interest, deducted from the amount paid out
  qint64 bankId = 0;
  QDateTime at;
};

// What the asset figures of one currency need from this domain.
// A withdrawal asked for is pending, its amount frozen in the book and still
// part of the cash, until it is paid out; only then does it count among the
// withdrawals (the sandbox pays none out).
struct FundsTally {
  Cents deposits = 0;           // all credited deposits, the opening account included
  Cents withdrawals = 0;        // withdrawals paid out
  Cents pendingWithdrawals = 0; // asked for, still frozen in the book
  Cents lastdayPendingWithdrawals = 0;  // of those, the ones asked for before today
  Cents todayDeposits = 0;
  Cents todayWithdrawals = 0;   // paid out today
  Cents transfersIn = 0;        // net currency exchanged in
  Cents todayTransfers = 0;
};

class FundsApi {
 public:
  // Deposit notices name pictures the user sent to `uploads`; withdrawals and
  // notices name the user's own `cards`; the transfer dialog asks the
  // withdrawable amount of the user's institution accounts in `organ`; each
  // accepted movement joins the user's capital flow in `centre`.
  FundsApi(Accounts& accounts, TradeBook& book, const Uploads& uploads, BankCards& cards, InnerTransfers& organ,
           AccountCentre& centre);

  // Back to the seeded state: no notices or withdrawals.
  void reset();

  // The user's account in the book and this domain's records, seeded once.
  void ensureSeeded(qint64 userId);
  FundsTally tally(qint64 userId, const QString& currency) const;
  // The financing level of the user's account (0 without financing) and the
  // penalty rate a withdrawal or transfer costs under it, in thousandths of
  // the amount (and as the fraction the interest query answers). The penalty
  // is deducted from the amount: the whole amount leaves the account, the
  // amount less the penalty is paid out.
  int financingLevel(qint64 userId) const;
  qint64 penaltyPerMille(qint64 userId) const;
  double penaltyRate(qint64 userId) const;
  // The penalty on `amount` for the user: rate x amount, to the nearest cent
  // (a half cent up), as the terminal shows it before the client confirms.
  Cents penaltyOn(qint64 userId, Cents amount) const;
  // Test control: the user's financing level (0 ends the penalty interest).
  void setFinancingLevel(qint64 userId, int level);
  // Test control: the house has checked the user's notices still being
  // credited; they now read as credited (status 1), in the deposit list and
  // in the capital flow. Answers how many changed. Only the notices' state
  // changes: the book's cash stays as it is.
  int creditDeposits(qint64 userId);

  ApiReply pendingDeposits(const ApiRequest& request, Session& session);     // charge/queryExchangeCharge
  ApiReply withdrawalInterest(const ApiRequest& request, Session& session);  // charge/queryWithdrawalInterest
  ApiReply withdraw(const ApiRequest& request, Session& session);            // charge/withdrawal
  ApiReply exchange(const ApiRequest& request, Session& session);            // charge/exchangeCurrency
  ApiReply depositNotice(const ApiRequest& request, Session& session);       // charge/xianxia
  // The user's trading account number.
  QString accountNoOf(qint64 userId) const;

  // HKD per CNH and back, for the exchange: 1.085 HKD per CNH, kept as the
  // exact ratio 1085 / 1000 so that cents convert without drift.
  static constexpr double kHkdPerCnh = 1.0850;
  static constexpr qint64 kHkdPerThousandCnh = 1085;

 private:
  struct UserFunds {
    QList<DepositNotice> notices;
    QList<Withdrawal> withdrawals;
    QHash<QString, FundsTally> tallies;  // by currency
    int financingLevel = 0;
    qint64 financingRecordId = 0;
  };

  UserFunds& fundsOf(qint64 userId);
  Cents available(qint64 userId, const QString& currency) const;

  Accounts& accounts_;
  TradeBook& book_;
  BankCards& cards_;
  InnerTransfers& organ_;
  AccountCentre& centre_;
  QHash<qint64, UserFunds> funds_;
  const Uploads& uploads_;
  qint64 nextNoticeId_ = 1;
  qint64 nextWithdrawalId_ = 1;
};

}  // namespace sandbox
